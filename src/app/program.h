#pragma once
// The running program: the shared state, the platform, the windows and the parts that work on
// them. Each part gets this object; nothing is reached through globals.

#include <QString>
#include <memory>

#include "app/paths.h"
#include "app/state.h"

class Platform;
class Form0;
class Form1;
class Form2;
class Form3;
class FormDot;
class Slide;
class StartUp;
class Placeholders;
class SettingsStore;
class SettingsFiles;
class ExitHandler;
class MousePoller;
class KeyInput;
class EdgeTracker;

class Program {
 public:
  // launchFolder: the folder the program was started from (the executable's folder).
  Program(Platform& platform, Paths paths, QString launchFolder);
  ~Program();

  State state;
  Platform& platform;
  const Paths paths;
  const QString launchFolder;

  std::unique_ptr<Form1> form1;
  std::unique_ptr<Form0> form0;
  std::unique_ptr<FormDot> formDot;
  std::unique_ptr<Form2> form2;
  std::unique_ptr<Form3> form3;

  std::unique_ptr<Slide> slide;
  std::unique_ptr<StartUp> startup;
  std::unique_ptr<Placeholders> later;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<SettingsFiles> files;
  std::unique_ptr<ExitHandler> exit;
  std::unique_ptr<MousePoller> poller;
  std::unique_ptr<KeyInput> keys;
  std::unique_ptr<EdgeTracker> edges;

  // Closes the windows in order FormDot, Form2, Form3, Form0, Form1.
  void UnloadAllForms();
  bool anyWindowOpen() const;

 private:
  struct SettingsHooks settingsHooks();
  void connectEvents();
  // Stops the timers and cuts the windows' signals, before they go.
  void SilenceWindows();
};

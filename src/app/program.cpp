#include "app/program.h"

#include "app/form1.h"
#include "platform/colourvalue.h"
#include "app/placeholders.h"
#include "app/startup.h"
#include "dialogs/form2.h"
#include "dialogs/form3.h"
#include "input/formdot.h"
#include "platform/platform.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/slide.h"
#include "thumbnails/form0.h"

Program::Program(Platform& platform, Paths paths, QString launchFolder)
    : platform(platform), paths(std::move(paths)), launchFolder(std::move(launchFolder)) {
  form1 = std::make_unique<Form1>();
  form0 = std::make_unique<Form0>();
  formDot = std::make_unique<FormDot>();
  form2 = std::make_unique<Form2>();
  form3 = std::make_unique<Form3>();
  slide = std::make_unique<Slide>(*this);
  startup = std::make_unique<StartUp>(*this);
  later = std::make_unique<Placeholders>(*this);
  store = std::make_unique<SettingsStore>(state, platform, this->paths);
  files = std::make_unique<SettingsFiles>(state, this->paths, settingsHooks());
  exit = std::make_unique<ExitHandler>(state, platform, this->paths, [this] { UnloadAllForms(); });

  slide->SetFocusFormTopmost = [this] {
    if (!formDot) return;
    formDot->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (formDot->isVisible()) formDot->raise();
  };
}

Program::~Program() = default;

// What the settings readers change on the windows.
SettingsHooks Program::settingsHooks() {
  SettingsHooks hooks;
  hooks.BorderColourApplied = [this](int colour) {
    form1->setBackColour(colourFromValue(colour));
    form1->Picture1->setBackColour(colourFromValue(colour));
  };
  hooks.CaptionCleared = [this] { form1->Picture1->clear(); };
  return hooks;
}

void Program::UnloadAllForms() {
  formDot.reset();
  form2.reset();
  form3.reset();
  form0.reset();
  form1.reset();
}

bool Program::anyWindowOpen() const {
  for (const QWidget* w : {static_cast<const QWidget*>(form1.get()), static_cast<const QWidget*>(form0.get())})
    if (w && w->isVisible()) return true;
  return false;
}

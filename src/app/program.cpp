#include "app/program.h"

#include "app/form1.h"
#include "platform/colourvalue.h"
#include "app/placeholders.h"
#include "app/startup.h"
#include "dialogs/form2.h"
#include "dialogs/form3.h"
#include "input/edges.h"
#include "input/formdot.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/poller.h"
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

  poller = std::make_unique<MousePoller>(*this);
  keys = std::make_unique<KeyInput>(*this);
  edges = std::make_unique<EdgeTracker>(*this);
  slide->SetFocusFormTopmost = [this] { keys->SetFocusFormTopmost(); };
  connectEvents();
}

Program::~Program() {
  // The windows go first, and quietly: their last events must not reach the parts.
  SilenceWindows();
  formDot.reset();
  form2.reset();
  form3.reset();
  form0.reset();
  form1.reset();
}

// What the settings readers change on the windows.
SettingsHooks Program::settingsHooks() {
  SettingsHooks hooks;
  hooks.BorderColourApplied = [this](int colour) {
    form1->setBackColour(colourFromValue(colour));
    form1->Picture1->setBackColour(colourFromValue(colour));
  };
  hooks.CaptionCleared = [this] { form1->Picture1->clear(); };
  hooks.ComputeSlideInterval = [this] { poller->ComputeSlideInterval(); };
  return hooks;
}

// Every window event has one handler.
void Program::connectEvents() {
  Form1* f = form1.get();
  QObject::connect(&f->TimerMouse1, &QTimer::timeout, [this] { poller->TimerMouse1Tick(); });
  QObject::connect(&f->TimerForTransitions, &QTimer::timeout,
                   [this] { poller->TimerForTransitionsTick(); });
  QObject::connect(f, &Form1::keyDown, [this](int key) { keys->Form1KeyDown(key); });
  QObject::connect(formDot.get(), &FormDot::keyDown, [this](int key) { keys->FormDotKeyDown(key); });
  QObject::connect(formDot.get(), &FormDot::focusLost, [this] { keys->FormDotLostFocus(); });
  QObject::connect(f, &Form1::mouseMovedTwips, [this](int x, int y) { edges->Form1MouseMove(x, y); });
  QObject::connect(f->Picture1, &CaptionStrip::mouseMoved, [this] { edges->CaptionMouseMove(); });
  for (FlapPanel* panel : {f->Picture2, f->Picture3, f->Picture4})
    QObject::connect(panel, &FlapPanel::mousePressed, [this] { edges->PanelMouseDown(); });
  QObject::connect(f->Picture4, &FlapPanel::mouseMoved, [this] { edges->OptionsPanelMouseMove(); });
  QObject::connect(form0.get(), &Form0::mouseReleased, [this] { later->CloseThumbnailIndex(); });
  QObject::connect(form0.get(), &Form0::keyDown, [this](int key) { later->ThumbnailIndexKeyDown(key); });
  QObject::connect(f->PictureTimingWarning, &FlapPanel::mouseMoved,
                   [this] { edges->TimingWarningMouseMove(); });
}

namespace {
// Closes a window and lets it go once the event that asked for it is handled: the request
// may come from inside one of the window's own handlers.
template <typename Form>
void unload(std::unique_ptr<Form>& form) {
  if (!form) return;
  form->close();
  form.release()->deleteLater();
}
}  // namespace

void Program::SilenceWindows() {
  if (form1) {
    form1->TimerMouse1.stop();
    form1->TimerForTransitions.stop();
  }
  for (QObject* form : {static_cast<QObject*>(formDot.get()), static_cast<QObject*>(form2.get()),
                        static_cast<QObject*>(form3.get()), static_cast<QObject*>(form0.get()),
                        static_cast<QObject*>(form1.get())})
    if (form) QObject::disconnect(form, nullptr, nullptr, nullptr);
}

void Program::UnloadAllForms() {
  SilenceWindows();  // nothing of a closing window reaches us again
  unload(formDot);
  unload(form2);
  unload(form3);
  unload(form0);
  unload(form1);
}

bool Program::anyWindowOpen() const {
  for (const QWidget* w : {static_cast<const QWidget*>(form1.get()), static_cast<const QWidget*>(form0.get())})
    if (w && w->isVisible()) return true;
  return false;
}

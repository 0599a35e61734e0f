#include "app/startup.h"

#include <QApplication>

#include "app/form1.h"
#include "app/placeholders.h"
#include "app/program.h"
#include "dialogs/form2.h"
#include "input/formdot.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/slide.h"
#include "thumbnails/form0.h"

namespace {

const QString kTitle = QStringLiteral("Quorvex Rerivaded Screensaver");
const QString kUnusualScreenQuestion = QStringLiteral(
    "Although you can work to some degree with resolutions other than the standard ones of "
    "640x480, 800x600 or 1024x768 pixels, it is not generally recommended. Do you want to exit "
    "the program and change to a standard resolution?");

constexpr int kThumbPageWidth = 9600;  // twips
constexpr int kThumbPageHeight = 7200;
constexpr int kThumbScrollHeight = 6840;

}  // namespace

bool isStandardScreenWidth(int twips) { return twips == 9600 || twips == 12000 || twips == 15360; }

QString trimProgramFolder(QString folder) {
  for (int i = 0; i < 2 && folder.endsWith('/'); ++i) folder.chop(1);
  return folder;
}

bool StartUp::LoadForm1() {
  State& s = p_.state;
  QApplication::setOverrideCursor(Qt::WaitCursor);          // 1
  s.Loading = 1;                                            // 2
  s.ClickArmed = 1;
  p_.form1->TimerMouse1.start();
  p_.platform.yield(1);                                     // 3
  p_.formDot->resize(1, 1);                                 // 4
  MeasureScreen();                                          // 5, 6
  SizeSlideArea();                                          // 7
  ApplyThumbnailWindowGeometry();                           // 8
  AdjustLayoutForScreen();                                  // 9
  if (!AskAboutUnusualScreen()) {                           // 10
    QApplication::restoreOverrideCursor();
    p_.platform.endProcess();
    return false;
  }
  PlaceSlideArea();                                         // 11
  p_.form1->PictureHourGlass->move(twipsToPixels(s.MarginX + 50), twipsToPixels(s.MarginY + 30));  // 12
  SetProgramFolder();                                       // 13
  PrepareSettings();                                        // 14 to 24
  ShowFirstSlide();                                         // 25 to 29
  ShowMainWindow();                                         // 30
  BuildPanels();                                            // 31, 32
  WaitForReminder();                                        // 33
  HandKeyboardToFocusForm();                                // 34
  if (s.ReminderShown == 0 && !(p_.form2 && p_.form2->isVisible())) {  // 35
    s.Loading = 0;
    p_.platform.yield(1);
  }
  QApplication::restoreOverrideCursor();                    // 36
  return true;
}

void StartUp::MeasureScreen() {
  const QSize screen = p_.platform.screenPixels();
  p_.form1->setGeometry(0, 0, screen.width(), screen.height());
  p_.state.ScreenWidth = pixelsToTwips(screen.width());
  p_.state.ScreenHeight = pixelsToTwips(screen.height());
}

void StartUp::SizeSlideArea() {
  State& s = p_.state;
  s.MarginX = 180;
  s.MarginY = 210;
  p_.form1->WebBrowserMain->resize(twipSizeToPixels(s.ScreenWidth - 2 * s.MarginX),
                                   twipSizeToPixels(s.ScreenHeight - 2 * s.MarginY));
}

void StartUp::ApplyThumbnailWindowGeometry() {
  const State& s = p_.state;
  Form0& f = *p_.form0;
  f.setGeometry(0, 0, twipSizeToPixels(s.ScreenWidth), twipSizeToPixels(s.ScreenHeight));
  f.Picture1->resize(twipSizeToPixels(kThumbPageWidth), twipSizeToPixels(kThumbPageHeight));
  f.VScroll1->move(f.Picture1->width() - f.VScroll1->width() - twipsToPixels(50), f.VScroll1->y());
  f.VScroll1->resize(f.VScroll1->width(), twipSizeToPixels(kThumbScrollHeight));
  f.Picture1->move(twipsToPixels((s.ScreenWidth - kThumbPageWidth) / 2),
                   twipsToPixels((s.ScreenHeight - kThumbPageHeight) / 2));
  f.PictureRotateBack->resize(f.Picture1->width(), f.PictureRotateBack->height());
  f.PictureRotateBack->move(f.Picture1->x(), f.Picture1->y() + f.Picture1->height());
}

void StartUp::AdjustLayoutForScreen() {
  const int w = p_.state.ScreenWidth;
  if (w == 9600) p_.later->AdjustLayoutFor640();
  if (w == 12000) p_.later->AdjustLayoutFor800();
  if (w == 15360) p_.later->AdjustLayoutFor1024();
}

// True to go on; false when the user answers Yes to leaving.
bool StartUp::AskAboutUnusualScreen() {
  if (isStandardScreenWidth(p_.state.ScreenWidth)) return true;
  return !p_.platform.askYesNo(kTitle, kUnusualScreenQuestion);
}

void StartUp::PlaceSlideArea() {
  const State& s = p_.state;
  Form1& f = *p_.form1;
  const int left = twipsToPixels(s.MarginX), top = twipsToPixels(s.MarginY);
  f.WebBrowserMain->move(left, top);
  const int bw = f.WebBrowserMain->width(), bh = f.WebBrowserMain->height();
  f.Picture1->setGeometry(left, top + bh, bw, twipSizeToPixels(s.MarginY));
  f.Picture2->setGeometry(left, top + bh - f.Picture2->height(), bw, f.Picture2->height());
  f.Picture3->setGeometry(left + bw - f.Picture3->width(), top, f.Picture3->width(), bh);
  f.Picture4->setGeometry(left, top, f.Picture4->width(), bh);
}

void StartUp::SetProgramFolder() {
  p_.state.ProgramFolder = trimProgramFolder(p_.launchFolder);
  p_.state.PictureFolder = p_.state.ProgramFolder;
}

void StartUp::PrepareSettings() {
  State& s = p_.state;
  SettingsStore& store = *p_.store;
  SettingsFiles& files = *p_.files;
  store.CreateDataFolders();                                 // 14
  p_.slide->ShowBlankPage();                                 // 15
  store.ChooseSettingsLocation();                            // 16
  s.DefaultSettingsFolder = p_.paths.defaultSettings();      // 17
  store.BackUpSettings();                                    // 18
  store.WriteFactoryDefaults();
  store.ApplyGlobalDefaults();
  files.ReadStartupFolderFile();                             // 19
  files.ApplyStartupFolderChoice();                          // 20, 21
  files.ReadNoStretchFile();                                 // 22
  p_.slide->WriteStartPage();                                // 23
  files.ReadSurroundColourFile();                            // 24
  files.ReadBorderColourFile();
}

void StartUp::ShowFirstSlide() {
  State& s = p_.state;
  Slide& slide = *p_.slide;
  slide.ListPictures();                                      // 25
  s.PictureCount = int(slide.File1.size());
  if (slide.File1.isEmpty())                                 // 26
    slide.ShowBlankPage();
  else
    slide.ShowFirstPicture();
  p_.form0->show();                                          // 27
  slide.DrawPathCaption();                                   // 28
  p_.files->ReadHidePathFile();
  p_.form1->WebBrowserMain->show();                          // 29
  p_.form1->WebBrowserMain->raise();
  p_.form1->PictureHourGlass->raise();
}

void StartUp::ShowMainWindow() {
  p_.form1->showFullScreen();
  p_.form1->raise();
  p_.platform.yield(1000);
}

void StartUp::BuildPanels() {
  Placeholders& later = *p_.later;
  p_.files->ReadTransOptionsFile();                          // 31
  p_.files->ReadExitOptionsFile();
  later.PrepareThumbnailFolder();
  later.BuildThumbnailIndex();
  later.BuildTransitionChecks();
  later.LayoutPanelsForResolution();
  later.WriteBasePreviewPage();
  later.ShowBasePreview();
  p_.form1->PictureHourGlass->hide();                        // 32
  p_.platform.yield(1000);
  for (int panel = 0; panel < 3; ++panel) later.FramePanel();
}

void StartUp::WaitForReminder() {
  State& s = p_.state;
  s.ReminderPending = 1;
  p_.platform.yield(1);
  p_.later->ShowReminderIfDue();
  while (s.ReminderPending == 1) p_.platform.yield(1);
}

void StartUp::HandKeyboardToFocusForm() {
  FormDot& dot = *p_.formDot;
  dot.show();
  p_.keys->SetFocusFormTopmost();
  p_.keys->FocusTheFocusForm();
}

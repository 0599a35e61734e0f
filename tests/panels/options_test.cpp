// The options panel's choices: each writes its file and sets its state, but only while
// Loading is clear; the stretching choice shows the same picture again behind the panel.
#include <gtest/gtest.h>

#include "panels/optionsform.h"
#include "slide/slide.h"
#include "support/enumnames.h"
#include "support/panelfixture.h"

namespace {

// Both the flap and the OptionsPanelOpen flag are set, because the stretching tests below check
// that clicking a choice leaves the panel open and visible.
void openOptions(PanelFixture& f) {
  f.window().showFlap(Flap::Options);
  f.state().OptionsPanelOpen = true;
}

}  // namespace

TEST(Options, EachButtonWritesItsFileOnlyWhenNotLoading) {
  using B = OptionButton;
  struct Case {
    B button;
    // Selecting this first leaves `button` unchecked, so that its click moves the group's
    // selection instead of landing on a button that is already checked.
    B other;  // another button of its group, selected first
    const char* file;
    // The exact bytes expected in the file, with CRLF line ends; e.g. in transoptions.txt each
    // button of that group sets a different one of the four lines to True.
    QByteArray written;
  };
  const Case cases[] = {
      {B::OptionLastFolderUsed, B::OptionProgramFolder, "startupfolder.txt",
       "False\r\nTrue\r\n 1 \r\n"},
      {B::OptionProgramFolder, B::OptionLastFolderUsed, "startupfolder.txt",
       "True\r\nFalse\r\n 1 \r\n"},
      {B::OptionStretchNo, B::OptionStretchYes, "nostretch.txt", ""},
      {B::OptionTransBoth, B::OptionTransNone, "transoptions.txt",
       "False\r\nTrue\r\nFalse\r\nFalse\r\n"},
      {B::OptionTransNone, B::OptionTransBoth, "transoptions.txt",
       "False\r\nFalse\r\nFalse\r\nTrue\r\n"},
      {B::OptionTransSlidesOnly, B::OptionTransNone, "transoptions.txt",
       "False\r\nFalse\r\nTrue\r\nFalse\r\n"},
      {B::OptionTransScreensaverOnly, B::OptionTransNone, "transoptions.txt",
       "True\r\nFalse\r\nFalse\r\nFalse\r\n"},
      {B::OptionRestorePrevious, B::OptionLeave, "exitoptions.txt", "False\r\nTrue\r\nFalse\r\n"},
      {B::OptionClear, B::OptionLeave, "exitoptions.txt", "False\r\nFalse\r\nTrue\r\n"},
      {B::OptionLeave, B::OptionClear, "exitoptions.txt", "True\r\nFalse\r\nFalse\r\n"},
  };
  PanelFixture f;
  State& s = f.state();
  OptionsForm& form = f.options();
  for (const Case& c : cases) {
    SCOPED_TRACE(form.option(c.button)->objectName().toStdString());
    // First pass, with Loading set: the button still becomes checked, but no file appears and none
    // of the four State fields copied into `before` change.
    s.Loading = true;
    form.option(c.other)->click();
    // The file is removed so that its existence afterwards can only come from this click.
    QFile::remove(f.settingsFile(c.file));
    const State before = s;
    form.option(c.button)->click();
    EXPECT_TRUE(form.option(c.button)->isChecked());
    EXPECT_FALSE(QFile::exists(f.settingsFile(c.file))) << "nothing written while loading";
    EXPECT_EQ(s.TransitionMode, before.TransitionMode);
    EXPECT_EQ(s.ExitOption, before.ExitOption);
    EXPECT_EQ(s.StretchPictures, before.StretchPictures);
    EXPECT_EQ(s.ClearThumbsOnStart, before.ClearThumbsOnStart);

    // This runs while Loading is still set, so reselecting `other` writes nothing and the next
    // click is the only writer of the file.
    form.option(c.other)->click();
    s.Loading = false;
    // Armed here so the check below shows that the handler clears ClickArmed after writing.
    s.ClickArmed = true;
    form.option(c.button)->click();
    EXPECT_EQ(f.settingsBytes(c.file), c.written);
    EXPECT_FALSE(s.ClickArmed);
  }
  // Each group now holds the choice of its last case in the table, since every case ends with its
  // own button selected.
  EXPECT_EQ(s.TransitionMode, TransitionPolicy::ScreensaverOnly);
  EXPECT_EQ(s.ExitOption, ExitChoice::Leave);
  EXPECT_FALSE(s.StretchPictures);
  EXPECT_EQ(s.ClearThumbsOnStart, 1);
}

TEST(Options, StretchYesRemovesTheFlagFile) {
  PanelFixture f;
  f.options().OptionStretchNo->click();
  ASSERT_TRUE(QFile::exists(f.settingsFile("nostretch.txt")));
  f.options().OptionStretchYes->click();
  EXPECT_FALSE(QFile::exists(f.settingsFile("nostretch.txt")));
  EXPECT_TRUE(f.state().StretchPictures);
}

TEST(Options, SetAsGlobalDefaultWorksEvenWhileLoading) {
  PanelFixture f;
  State& s = f.state();
  s.SlideSeconds = 9;
  // A known timing.txt is written before the click, so the copy in the default settings folder can
  // be compared byte for byte.
  f.program->files->WriteTimingFile();
  // Loading and ClickArmed are both set to show that this button, unlike the choices, acts
  // regardless of Loading and then disarms the click.
  s.Loading = true;
  s.ClickArmed = true;
  f.options().CommandSetUniversal->click();
  EXPECT_EQ(fixtures::readAll(f.program->paths.defaultSettings() + "/timing.txt"),
            f.settingsBytes("timing.txt"));
  EXPECT_EQ(f.platform.beeps, 1);
  EXPECT_FALSE(s.ClickArmed);
}

TEST(Options, DoNotStretchOnTheLastPictureShowsThatPictureBehindThePanel) {
  PanelFixture f;
  State& s = f.state();
  s.TransitionMode = TransitionPolicy::None;
  s.PictureIndex = 2;
  s.CurrentPicturePath = f.programFolder + "/pic2.jpg";
  openOptions(f);
  // The frame before the click, so the check below can see that the slide was composed again
  // rather than left as it was.
  const QImage stretched = f.window().slideView->currentFrame();
  f.options().OptionStretchNo->click();
  EXPECT_EQ(s.PictureIndex, 2);
  EXPECT_EQ(s.CurrentPicturePath, f.programFolder + "/pic2.jpg");
  EXPECT_NE(f.window().slideView->currentFrame(), stretched) << "composed anew";
  f.program->slide->WriteSlideFiles();  // as the program's end leaves it
  EXPECT_EQ(fixtures::readImage(f.program->paths.slidePicture()).size(), QSize(776, 572))
      << "the picture at its own size on the slide area";
  EXPECT_TRUE(s.OptionsPanelOpen);
  EXPECT_TRUE(f.window().optionsPanel->isVisible());
}

TEST(Options, StretchingChoiceWithAnEmptyFolderShowsTheBlankPage) {
  PanelFixture f(QSize(800, 600), 0);
  openOptions(f);
  // The slide page is shown first, so that ending on the blank page can only be the click's doing.
  f.window().slideView->Navigate(f.program->paths.slidePage());
  f.options().OptionStretchNo->click();
  EXPECT_EQ(f.window().slideView->currentPage(), f.program->paths.blankPage());
  EXPECT_TRUE(f.state().OptionsPanelOpen);
}

// The buttons are where the saved choices live: start-up selects them while Loading is set,
// so selecting them writes nothing and the files stay as they were.
TEST(Options, StartUpSelectsTheSavedChoiceInEachGroup) {
  fixtures::ProgramFixture f;
  const QString settings = f.programFolder + "/settings/";
  const std::pair<const char*, QByteArray> saved[] = {
      {"startupfolder.txt", "False\r\nTrue\r\n 0 \r\n"},
      {"nostretch.txt", ""},
      {"transoptions.txt", "False\r\nFalse\r\nTrue\r\nFalse\r\n"},
      {"exitoptions.txt", "False\r\nTrue\r\nFalse\r\n"},
  };
  QDir().mkpath(settings);
  for (const auto& [name, bytes] : saved) fixtures::writeAll(settings + name, bytes);
  // The dirInUse file names the program folder, CRLF-terminated, so start-up reads the settings
  // written above from there.
  fixtures::writeAll(Paths(f.dataHome).dirInUse(), f.programFolder.toUtf8() + "\r\n");
  f.make();
  // LoadMainWindow selects each saved choice while Loading is set.
  f.program->startup->LoadMainWindow();

  const OptionsForm& form = *f.program->mainWindow->optionsForm;
  for (const QRadioButton* chosen : {form.OptionLastFolderUsed, form.OptionStretchNo,
                                     form.OptionTransSlidesOnly, form.OptionRestorePrevious})
    EXPECT_TRUE(chosen->isChecked()) << chosen->objectName().toStdString();
  const State& s = f.state();
  EXPECT_FALSE(s.StretchPictures);
  EXPECT_EQ(s.TransitionMode, TransitionPolicy::SlidesOnly);
  EXPECT_EQ(s.ExitOption, ExitChoice::RestorePrevious);
  // Files that match their saved bytes show that selecting the buttons during start-up wrote
  // nothing back.
  for (const auto& [name, bytes] : saved)
    EXPECT_EQ(fixtures::readAll(settings + name), bytes) << name;
}

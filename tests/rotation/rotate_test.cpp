// Turning pictures from the index over a whole program: the pixels, the names, the quality and
// scan mode written, the slide and the page shown again, and rotate mode itself.
#include <QBuffer>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

#include "gif.h"
#include "rotation/picturerotation.h"
#include "rotationfixture.h"
#include "slide/slide.h"

using fixtures::colourBlocks;
using fixtures::largestDifference;
using fixtures::RotationFixture;
using fixtures::turnedByHand;

namespace {
// What quality 100 leaves of a picture (a grey level or two at the blocks' edges); a turned
// picture off by a row or a column is far beyond it.
constexpr int kJpegTolerance = 8;

// Whether the slide shows a portrait picture: fitted into the landscape slide, it leaves a wide
// band of the white surround on either side (a 4:3 picture leaves a few columns).
bool portrait(const QImage& slide) {
  const int middle = slide.height() / 2, band = slide.width() / 8;
  return !slide.isNull() && slide.pixelColor(band, middle) == Qt::white &&
         slide.pixelColor(slide.width() - band, middle) == Qt::white &&
         slide.pixelColor(slide.width() / 2, middle) != Qt::white;
}
}  // namespace

TEST(Rotation, TurnsBothWaysPixelByPixelAndLandscapeBecomesPortrait) {
  for (const bool clockwise : {true, false}) {
    RotationFixture f;
    const QImage blocks = colourBlocks({800, 600});
    ASSERT_TRUE(fixtures::saveJpeg(f.path("blocks.jpg"), blocks));
    const QImage before = loadFullPicture(f.path("blocks.jpg"));
    Program& p = f.start();
    ASSERT_FALSE(portrait(f.slide()));
    f.rotateMode(true);
    f.strip().OptionAnticlockwise->setChecked(!clockwise);
    f.clickThumbnail(1);

    const QImage after = loadFullPicture(f.path("blocks.jpg"));
    ASSERT_EQ(after.size(), QSize(600, 800)) << clockwise;
    EXPECT_LE(largestDifference(after, turnedByHand(before, clockwise)), kJpegTolerance);
    EXPECT_LE(largestDifference(after, turnedByHand(blocks, clockwise)), 2 * kJpegTolerance);
    EXPECT_EQ(fixtures::filesIn(f.programFolder), QStringList{"blocks.jpg"});
    EXPECT_TRUE(portrait(f.slide())) << "the slide is shown again, turned";
    EXPECT_TRUE(f.index().isVisible()) << "the index stays open in rotate mode";
    EXPECT_TRUE(f.index().CheckRotate->isChecked());
    EXPECT_TRUE(f.platform.messages.empty());
    EXPECT_FALSE(p.state.RebuildThumbnails);
  }
}

TEST(Rotation, PhotoGifBecomesPhotoJpgAndTheSlideFollowsIt) {
  RotationFixture f;
  const QImage blocks = colourBlocks({400, 300});  // large enough for a cached thumbnail
  ASSERT_TRUE(fixtures::saveGif(f.path("Photo.GIF"), blocks));
  fixtures::savePicture(f.programFolder, "zebra.jpg", {320, 240}, Qt::red);
  Program& p = f.start();
  ASSERT_EQ(p.state.CurrentPicturePath, f.path("Photo.GIF"));
  f.rotateMode(true);
  f.clickThumbnail(1);

  EXPECT_EQ(fixtures::filesIn(f.programFolder), (QStringList{"photo.jpg", "zebra.jpg"}));
  EXPECT_EQ(p.slide->pictureFiles, (QStringList{"photo.jpg", "zebra.jpg"}));
  EXPECT_EQ(p.state.CurrentPicturePath, f.path("photo.jpg"));
  EXPECT_LE(largestDifference(loadFullPicture(f.path("photo.jpg")), turnedByHand(blocks, true)),
            2 * kJpegTolerance);
  EXPECT_TRUE(portrait(f.slide()));
  // The page is made again from the pictures: the slot shows a portrait picture, white on
  // either side, under the new name.
  EXPECT_EQ(f.index().thumbnailCaptions[0]->text(), "photo.jpg");
  const QImage thumbnail = f.index().thumbnailImages[0]->image();
  const int middle = thumbnail.height() / 2;
  EXPECT_EQ(thumbnail.pixelColor(3, middle), QColor(Qt::white));
  EXPECT_EQ(thumbnail.pixelColor(thumbnail.width() - 4, middle), QColor(Qt::white));
  EXPECT_NE(thumbnail.pixelColor(thumbnail.width() / 2, middle), QColor(Qt::white));
}

TEST(Rotation, AJpegKeepsItsNameAndFourTurnsGiveThePictureBack) {
  RotationFixture f;
  ASSERT_TRUE(fixtures::saveJpeg(f.path("IMG_0001.JPG"), colourBlocks({800, 600})));
  const QImage before = loadFullPicture(f.path("IMG_0001.JPG"));
  f.start();
  f.rotateMode(true);
  f.strip().OptionAnticlockwise->setChecked(true);
  for (int turn = 1; turn <= 4; ++turn) {
    f.clickThumbnail(1);
    EXPECT_EQ(fixtures::filesIn(f.programFolder), QStringList{"IMG_0001.JPG"}) << turn;
    EXPECT_EQ(portrait(f.slide()), turn % 2 == 1) << turn;
    // The thumbnail is made again from the turned file, at once.
    EXPECT_EQ(portrait(f.index().thumbnailImages[0]->image()), turn % 2 == 1) << turn;
  }
  EXPECT_LE(largestDifference(loadFullPicture(f.path("IMG_0001.JPG")), before), kJpegTolerance);
}

// Untouched, the slider shows 100 (what a BMP or GIF is written at) and a JPEG keeps its own
// quantisers; once moved, the number shown is the quality written.
TEST(Rotation, QualityShownIsTheQualityWrittenAndProgressiveWhenTicked) {
  RotationFixture f;
  ASSERT_TRUE(fixtures::saveJpeg(f.path("a.jpg"), colourBlocks({320, 240}), 60));
  f.start();
  f.rotateMode(true);
  RotateStrip& strip = f.strip();
  EXPECT_EQ(strip.sliJPGQuality->value(), 100);
  EXPECT_EQ(strip.labJPGQuality->text(), "100");

  struct Case {
    int slider;  // 0: left where it is
    bool progressive;
    int firstQuantiser;  // 13: the file's own quality 60
  };
  for (const Case& c :
       {Case{0, false, 13}, Case{0, true, 13}, Case{75, false, 8}, Case{0, true, 8}}) {
    if (c.slider) strip.sliJPGQuality->setValue(c.slider);
    strip.chkProgressive->setChecked(c.progressive);
    f.clickThumbnail(1);
    const fixtures::JpegFacts facts = fixtures::jpegFacts(f.path("a.jpg"));
    EXPECT_EQ(facts.firstQuantiser, c.firstQuantiser) << c.slider << c.progressive;
    EXPECT_EQ(facts.progressive, c.progressive);
    EXPECT_EQ(strip.labJPGQuality->text(), QString::number(c.slider ? c.slider : strip.quality()));
  }
  EXPECT_EQ(strip.labJPGQuality->text(), "75");
  EXPECT_EQ(strip.txtQuality, "75");
}

// A camera photo stored sideways, with an orientation tag and a comment: the turn starts from
// the picture as shown, and the new file keeps the photo's segments, its orientation upright.
TEST(Rotation, TurnsThePictureAsShownAndKeepsItsSegmentsUpright) {
  RotationFixture f;
  const QImage stored = colourBlocks({320, 240});
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeJpeg(buffer, stored, {100, false}));
  }
  bytes = fixtures::withExifOrientation(bytes, 6);  // shown turned a quarter clockwise
  bytes.insert(2, QByteArray("\xFF\xFE\x00\x07hello", 9));
  fixtures::writeAll(f.path("camera.jpg"), bytes);
  ASSERT_TRUE(fixtures::jpegFacts(f.path("camera.jpg")).app1);
  f.start();
  f.rotateMode(true);
  f.clickThumbnail(1);

  const fixtures::JpegFacts facts = fixtures::jpegFacts(f.path("camera.jpg"));
  EXPECT_TRUE(facts.app1);
  EXPECT_TRUE(facts.comment) << "the photo's own comment";
  const QImage turned = turnedByHand(turnedByHand(stored, true), true);
  EXPECT_LE(largestDifference(QImage(f.path("camera.jpg")), turned), 2 * kJpegTolerance);
  EXPECT_EQ(loadFullPicture(f.path("camera.jpg")).size(), QSize(320, 240)) << "no tag turns it";
}

TEST(RotateMode, RedWithItsOptionsAndPointerUntilTheIndexCloses) {
  RotationFixture f;
  fixtures::savePicture(f.programFolder, "a.jpg", {320, 240}, Qt::red);
  f.start();
  ThumbnailIndexWindow& index = f.index();
  RotateStrip& strip = f.strip();
  const QList<QWidget*> options{strip.OptionClockwise, strip.OptionAnticlockwise,
                                strip.qualityLabel,    strip.sliJPGQuality,
                                strip.labJPGQuality,   strip.chkProgressive};
  const QList<QWidget*> painted{&index,
                                index.PictureRotateBack,
                                index.CheckRotate,
                                strip.OptionClockwise,
                                strip.OptionAnticlockwise,
                                strip.labJPGQuality,
                                strip.chkProgressive};
  auto expectMode = [&](bool on) {
    for (QWidget* option : options) EXPECT_EQ(option->isVisible(), on) << on;
    for (QWidget* widget : painted) {  // what fills it: a button's own role would stay grey
      EXPECT_TRUE(widget->autoFillBackground());
      EXPECT_EQ(widget->palette().color(widget->backgroundRole()),
                on ? QColor(Qt::red) : QColor(Qt::black))
          << on << " " << widget->metaObject()->className();
    }
    for (ThumbnailSlot* image : index.thumbnailImages)
      EXPECT_EQ(image->cursor().shape(), on ? Qt::BitmapCursor : Qt::ArrowCursor) << on;
  };
  EXPECT_TRUE(strip.OptionClockwise->isChecked());
  EXPECT_FALSE(strip.chkProgressive->isChecked());
  for (QWidget* option : options) EXPECT_FALSE(option->isVisible());

  f.rotateMode(true);
  expectMode(true);
  strip.OptionAnticlockwise->setChecked(true);
  strip.sliJPGQuality->setValue(75);
  strip.chkProgressive->setChecked(true);

  emit index.mouseReleased();  // a click on the window's background closes it
  EXPECT_FALSE(index.isVisible());
  EXPECT_FALSE(index.CheckRotate->isChecked());
  expectMode(false);

  // The choices last the run, also while hidden.
  f.program->thumbnailIndex->ShowThumbnailIndex();
  f.rotateMode(true);
  expectMode(true);
  EXPECT_TRUE(strip.OptionAnticlockwise->isChecked());
  EXPECT_EQ(strip.txtQuality, "75");
  EXPECT_TRUE(strip.chkProgressive->isChecked());
}

TEST(RotateMode, ACaptionClickShowsThePictureInstead) {
  RotationFixture f;
  fixtures::savePicture(f.programFolder, "a.jpg", {320, 240}, Qt::red);
  fixtures::savePicture(f.programFolder, "b.jpg", {320, 240}, Qt::blue);
  const auto before = fixtures::folderContents(f.programFolder);
  Program& p = f.start();
  f.rotateMode(true);
  f.click(f.index().thumbnailCaptions[1]);
  EXPECT_EQ(p.state.CurrentPicturePath, f.path("b.jpg"));
  EXPECT_FALSE(f.index().isVisible());
  EXPECT_EQ(fixtures::folderContents(f.programFolder), before);
}

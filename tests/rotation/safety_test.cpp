// A turn never costs the user a picture: a folder that cannot be written, a write that fails
// half-way, a picture that cannot be read and a JPEG already bearing the new name all leave
// the folder as it was; a turned picture keeps its permissions.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QBuffer>
#include <csignal>
#include <random>

#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "files/filenames.h"
#include "files/wholefile.h"
#include "gif.h"
#include "rotation/picturerotation.h"
#include "rotationfixture.h"
#include "slide/slide.h"
#include "writers/jpegencode.h"

using fixtures::RotationFixture;
using Message = ScriptedPlatform::Message;

namespace {

// A folder in which no file can be made while this lives. Root passes over permission bits,
// so for root the folder is made immutable, which binds root too; anyone else loses the write
// permission.
class LockedFolder {
 public:
  explicit LockedFolder(QString path) : path_(std::move(path)), root_(geteuid() == 0) {
    if (root_)
      setImmutable(true);
    else
      QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
  }
  ~LockedFolder() {
    if (root_)
      setImmutable(false);
    else
      QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  // Whether making a file there fails now, as tried.
  bool locked() const {
    QFile probe(path_ + "/probe");
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.remove();
    return false;
  }

 private:
  void setImmutable(bool on) {
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }

  QString path_;
  bool root_;
};

// Files cannot grow past a size while this lives: a write beyond it fails, as on a full disk,
// root included.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// Noise, which no encoder can make small.
QImage noise(QSize size) {
  std::mt19937 random(7);
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) row[x] = random() | 0xFF000000u;
  }
  return image;
}

void savePicture(const QString& path, const QImage& image) {
  if (path.endsWith(".jpg"))
    ASSERT_TRUE(fixtures::saveJpeg(path, image));
  else if (path.endsWith(".gif"))
    ASSERT_TRUE(fixtures::saveGif(path, image));
  else
    ASSERT_TRUE(image.save(path, "BMP"));
}

}  // namespace

TEST(RotationSafety, AFolderThatCannotBeWrittenSaysSoAndKeepsThePicture) {
  for (const QString name : {"a.jpg", "b.bmp"}) {
    RotationFixture f;
    savePicture(f.path(name), fixtures::colourBlocks({320, 240}));
    Program& p = f.start();
    const auto before = fixtures::folderContents(f.programFolder);
    const LockedFolder lock(f.programFolder);
    if (!lock.locked()) GTEST_SKIP() << "this file system cannot lock a folder against us";
    f.rotateMode(true);
    f.clickThumbnail(1);
    EXPECT_EQ(f.platform.messages,
              (std::vector<Message>{
                  {MessageIcon::Error, "ISOpenFileDest Failed", "Unable to create the file."}}))
        << qPrintable(name);
    EXPECT_EQ(fixtures::folderContents(f.programFolder), before) << qPrintable(name);
    EXPECT_EQ(p.state.CurrentPicturePath, f.path(name));
  }
}

TEST(RotationSafety, AWriteFailingHalfWayLeavesTheOriginalAndNoTemporaryFile) {
  for (const QString name : {"a.jpg", "b.bmp"}) {
    RotationFixture f;
    savePicture(f.path(name), noise({1200, 900}));  // some megabytes as a JPEG
    Program& p = f.start();
    const auto before = fixtures::folderContents(f.programFolder);
    f.rotateMode(true);
    {
      const FileSizeLimit fullAfter(1'500'000);  // room for the slide, not for the picture
      f.clickThumbnail(1);
    }
    EXPECT_EQ(f.platform.messages,
              (std::vector<Message>{{MessageIcon::Information, "ISWriteJPG Failed",
                                     "There was an error saving this file."}}))
        << qPrintable(name);
    EXPECT_EQ(fixtures::folderContents(f.programFolder), before) << qPrintable(name);
    EXPECT_EQ(p.state.CurrentPicturePath, f.path(name));
  }
}

TEST(RotationSafety, APictureThatCannotBeTurnedSaysWhyAndLeavesEverythingAsItWas) {
  RotationFixture f;
  fixtures::writeAll(f.path("a-broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 16));
  fixtures::writeAll(f.path("b-empty.gif"), QByteArray());
  QByteArray photo;
  {
    QBuffer buffer(&photo);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeJpeg(buffer, noise({96, 64}), {90, false}));
  }
  fixtures::writeAll(f.path("c-cut.jpg"), photo.left(photo.size() * 3 / 8));
  fixtures::writeAll(f.path("d-moving.gif"), corpus::gifBytes({32, 24}, qRgb(200, 0, 0), 3));
  fixtures::writeAll(f.path("d-moving.png"),
                     corpus::apngBytes({fixtures::colourBlocks({32, 24}),
                                        corpus::markedPicture({32, 24}, qRgb(200, 0, 0))}));
  savePicture(f.path("e-locked.bmp"), fixtures::colourBlocks({64, 48}));
  ASSERT_TRUE(QFile::setPermissions(f.path("e-locked.bmp"), QFile::ReadOwner));
  savePicture(f.path("f.jpg"), fixtures::colourBlocks({320, 240}));
  Program& p = f.start();
  const auto before = fixtures::folderContents(f.programFolder);
  const QString shown = p.state.CurrentPicturePath;
  f.rotateMode(true);
  for (int slot = 1; slot <= 6; ++slot) f.clickThumbnail(slot);
  EXPECT_EQ(fixtures::folderContents(f.programFolder), before);
  EXPECT_EQ(
      f.platform.messages,
      (std::vector<Message>{
          {MessageIcon::Warning, "Picture Damaged",
           "a-broken.jpg is damaged or incomplete, so it was not rotated."},
          {MessageIcon::Warning, "Cannot Read Picture",
           "b-empty.gif cannot be read as a picture, so it was not rotated."},
          {MessageIcon::Warning, "Picture Damaged",
           "c-cut.jpg is damaged or incomplete, so it was not rotated."},
          {MessageIcon::Warning, "Animated Picture",
           "d-moving.gif is animated; rotating it would lose its animation, so it was left as it "
           "was."},
          {MessageIcon::Warning, "Animated Picture",
           "d-moving.png is animated; rotating it would lose its animation, so it was left as it "
           "was."},
          {MessageIcon::Warning, "File Is Read-Only",
           "e-locked.bmp is read-only, so it was not rotated."},
      }));
  EXPECT_EQ(p.state.CurrentPicturePath, shown);
  EXPECT_TRUE(f.index().isVisible());
  QFile::setPermissions(f.path("e-locked.bmp"), QFile::ReadOwner | QFile::WriteOwner);
}

// The kinds Kavel shows but does not write are left byte for byte as they were, and the user
// is told why: turning them would mean a loss of quality or another format.
TEST(RotationSafety, KindsThatAreNotWrittenAreLeftAsTheyWere) {
  RotationFixture f;
  const QImage picture = corpus::markedPicture({96, 64}, qRgb(30, 160, 90));
  fixtures::writeAll(f.path("a-phone.heic"), corpus::heifBytes(picture, corpus::HeifCodec::Hevc));
  fixtures::writeAll(f.path("b-still.avif"), corpus::heifBytes(picture, corpus::HeifCodec::Av1));
  fixtures::writeAll(f.path("c-modern.jxl"), corpus::jxlBytes(picture));
  fixtures::writeAll(f.path("d-web.webp"), corpus::webpBytes(picture));
  // Animated as well: the kind says it first.
  const QList<QImage> frames = {picture, corpus::markedPicture({96, 64}, qRgb(200, 0, 0))};
  fixtures::writeAll(f.path("e-moving.webp"), corpus::webpAnimation(frames));
  fixtures::writeAll(f.path("f-sequence.avif"), corpus::avifSequence(frames));
  Program& p = f.start();
  const auto before = fixtures::folderContents(f.programFolder);
  const QString shown = p.state.CurrentPicturePath;
  f.rotateMode(true);
  for (int slot = 1; slot <= 6; ++slot) f.clickThumbnail(slot);
  EXPECT_EQ(fixtures::folderContents(f.programFolder), before);
  auto told = [](const char* name, const char* kind) {
    return Message{MessageIcon::Information, "Cannot Rotate",
                   QString("Kavel can turn JPEG, PNG, TIFF, BMP and GIF pictures; %1 is %2 "
                           "picture and was left as it was.")
                       .arg(name, kind)};
  };
  EXPECT_EQ(
      f.platform.messages,
      (std::vector<Message>{told("a-phone.heic", "a HEIC"), told("b-still.avif", "an AVIF"),
                            told("c-modern.jxl", "a JPEG XL"), told("d-web.webp", "a WebP"),
                            told("e-moving.webp", "a WebP"), told("f-sequence.avif", "an AVIF")}));
  EXPECT_EQ(p.state.CurrentPicturePath, shown);
}

TEST(RotationSafety, AJpegAlreadyBearingTheNewNameIsNeverOverwritten) {
  RotationFixture f;
  savePicture(f.path("Photo.gif"), fixtures::colourBlocks({160, 120}));
  fixtures::savePicture(f.programFolder, "photo.jpg", {320, 240}, Qt::red);
  Program& p = f.start();
  const auto before = fixtures::folderContents(f.programFolder);
  f.rotateMode(true);
  f.clickThumbnail(1);  // Photo.gif comes first
  EXPECT_EQ(f.platform.messages,
            (std::vector<Message>{
                {MessageIcon::Warning, "File Already Exists",
                 "There is already a file named photo.jpg in this folder, so Photo.gif was not "
                 "rotated."}}));
  EXPECT_EQ(fixtures::folderContents(f.programFolder), before);
  EXPECT_EQ(p.state.CurrentPicturePath, f.path("Photo.gif"));
}

// The name is taken at the very moment the JPEG is complete: a file or link given that name
// while the picture was being encoded stays as it is, and no temporary file is left.
TEST(RotationSafety, ANewJpegNameTakenDuringTheWriteIsLeftAsItWas) {
  const QImage picture = fixtures::colourBlocks({64, 48});
  for (const bool link : {false, true}) {
    QTemporaryDir dir;
    const QString gif = dir.path() + "/Photo.gif", jpeg = dir.path() + "/photo.jpg";
    savePicture(gif, picture);
    if (link)
      ASSERT_TRUE(QFile::link(dir.path() + "/nowhere", jpeg));
    else
      fixtures::writeAll(jpeg, "another program's");
    const auto before = fixtures::folderContents(dir.path());
    const ContentWriter turned = [&](QIODevice& out) { return writeJpeg(out, picture, {}); };
    const WholeFileRules mustBeNew{gif, true};
    EXPECT_EQ(writeWholeFile(jpeg, turned, mustBeNew), WholeFileOutcome::NameTaken) << link;
    EXPECT_EQ(fixtures::folderContents(dir.path()), before) << link;
    EXPECT_EQ(QFileInfo(jpeg).isSymLink(), link);

    ASSERT_TRUE(QFile::remove(jpeg));
    EXPECT_EQ(writeWholeFile(jpeg, turned, mustBeNew), WholeFileOutcome::Written);
    EXPECT_EQ(fixtures::filesIn(dir.path()), (QStringList{"Photo.gif", "photo.jpg"}));
    EXPECT_EQ(QImage(jpeg).size(), picture.size());
  }
}

TEST(RotationSafety, ATurnedPictureKeepsItsPermissions) {
  RotationFixture f;
  savePicture(f.path("a.jpg"), fixtures::colourBlocks({320, 240}));
  savePicture(f.path("b.gif"), fixtures::colourBlocks({160, 120}));
  const auto ownerReadWriteGroupRead = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  const auto everyoneReads = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(f.path("a.jpg"), ownerReadWriteGroupRead));
  ASSERT_TRUE(QFile::setPermissions(f.path("b.gif"), everyoneReads));
  f.start();
  f.rotateMode(true);
  f.clickThumbnail(1);
  f.clickThumbnail(2);
  ASSERT_EQ(fixtures::filesIn(f.programFolder), (QStringList{"a.jpg", "b.jpg"}));
  auto permissions = [&](const QString& name) {
    return QFile::permissions(f.path(name)) & ~(QFile::ReadUser | QFile::WriteUser);
  };
  EXPECT_EQ(permissions("a.jpg"), ownerReadWriteGroupRead);
  EXPECT_EQ(permissions("b.jpg"), everyoneReads);
  EXPECT_EQ(QImage(f.path("b.jpg")).size(), QSize(120, 160));
}

namespace {
// Every file of a folder by its own bytes, names that are not UTF-8 included.
QMap<QByteArray, QByteArray> rawContents(const QString& folder) {
  QMap<QByteArray, QByteArray> contents;
  const QByteArray base = QFile::encodeName(folder);
  DIR* dir = opendir(base.constData());
  while (dirent* entry = dir ? readdir(dir) : nullptr) {
    const QByteArray name(entry->d_name);
    if (entry->d_type != DT_REG) continue;
    QByteArray bytes;
    if (FILE* file = fopen((base + "/" + name).constData(), "rb")) {
      char block[4096];
      for (size_t got; (got = fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, qsizetype(got));
      fclose(file);
    }
    contents[name] = bytes;
  }
  if (dir) closedir(dir);
  return contents;
}

void removeRaw(const QString& folder) {
  for (const QByteArray& name : rawContents(folder).keys())
    ::unlink((QFile::encodeName(folder) + "/" + name).constData());
}
}  // namespace

// Names of 241 and 255 bytes, the most a name may have: the turn's temporary still fits beside
// the picture, and the picture keeps its whole name.
TEST(RotationSafety, PicturesWithTheLongestNamesTurn) {
  RotationFixture f;
  const QList<corpus::Entry> entries = corpus::addDeceivingNames(f.programFolder, 0);
  Program& p = f.start();
  f.rotateMode(true);
  int turned = 0;
  for (const corpus::Entry& entry : entries) {
    if (!entry.name.startsWith("long-")) continue;
    SCOPED_TRACE(entry.name.size());
    const QString name = decodedFileName(entry.name);
    const qsizetype at = p.slide->pictureFiles.indexOf(name);
    ASSERT_GE(at, 0);
    f.clickThumbnail(int(at) + 1);
    EXPECT_TRUE(f.platform.messages.empty());
    EXPECT_EQ(QImage(f.path(name)).size(), QSize(240, 320));
    ++turned;
  }
  EXPECT_EQ(turned, 2);
  EXPECT_EQ(fixtures::folderContents(f.programFolder).size(), entries.size()) << "nothing beside";
}

// Names from old cameras and USB sticks, in Latin-1: each picture turns under its own name (a
// BMP or GIF into its lower-cased JPEG name), and the photo whose UTF-8 name Qt would have
// confused with one of them is left alone.
TEST(RotationSafety, NamesThatAreNotUtf8TurnInPlaceAndTouchNoOtherFile) {
  RotationFixture f;
  const QImage blocks = fixtures::colourBlocks({320, 240});
  QByteArray jpeg, yellow;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeJpeg(buffer, blocks, {90, false}));
  }
  {
    QBuffer buffer(&yellow);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeJpeg(buffer, fixtures::flatPicture({320, 240}, Qt::yellow), {90, false}));
  }
  QByteArray bmp, gif;
  {
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(blocks.save(&buffer, "BMP"));
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(fixtures::saveGif(scratch.path() + "/g.gif", blocks));
  gif = fixtures::readAll(scratch.path() + "/g.gif");
  const QString folder = f.programFolder;
  ASSERT_TRUE(corpus::writeRaw(folder, "caf\xe9.jpg", jpeg));
  ASSERT_TRUE(corpus::writeRaw(folder, "caf\xef\xbf\xbd.jpg", yellow));
  ASSERT_TRUE(corpus::writeRaw(folder, "B\xe4r.BMP", bmp));
  ASSERT_TRUE(corpus::writeRaw(folder, "\xe9t\xe9.gif", gif));
  Program& p = f.start();
  f.rotateMode(true);
  for (const QByteArray& name :
       {QByteArray("caf\xe9.jpg"), QByteArray("B\xe4r.BMP"), QByteArray("\xe9t\xe9.gif")}) {
    const qsizetype at = p.slide->pictureFiles.indexOf(decodedFileName(name));
    ASSERT_GE(at, 0) << name.toHex().constData();
    f.clickThumbnail(int(at) + 1);
  }
  EXPECT_TRUE(f.platform.messages.empty());
  const QMap<QByteArray, QByteArray> after = rawContents(folder);
  EXPECT_EQ(after.keys(), (QList<QByteArray>{"b\xe4r.jpg", "caf\xe9.jpg", "caf\xef\xbf\xbd.jpg",
                                             "\xe9t\xe9.jpg"}));
  EXPECT_EQ(after.value("caf\xef\xbf\xbd.jpg"), yellow) << "the other photo is untouched";
  for (const QByteArray& name :
       {QByteArray("b\xe4r.jpg"), QByteArray("caf\xe9.jpg"), QByteArray("\xe9t\xe9.jpg")}) {
    const QImage turned = QImage::fromData(after.value(name));
    EXPECT_EQ(turned.size(), QSize(240, 320)) << name.toHex().constData();
    EXPECT_LE(fixtures::largestDifference(turned, fixtures::turnedByHand(blocks, true)), 16);
  }
  removeRaw(folder);
}

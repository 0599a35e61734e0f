// The two corpus folders: the hostile one and ordinary photos.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "corpus/profiles.h"

namespace corpus {
namespace {

// Gives the folder in the file system's encoding, so that a name's raw bytes can be joined to it
// and reach the system calls unchanged, whether or not they are valid UTF-8.
QByteArray nativeFolder(const QString& folder) {
  return QFile::encodeName(folder);
}

QByteArray rawPath(const QString& folder, const QByteArray& name) {
  return nativeFolder(folder) + '/' + name;
}

// The target is stored as given and never checked, so a link may point outside the folder, at a
// device, or at nothing at all.
bool makeLink(const QString& folder, const QByteArray& name, const QByteArray& target) {
  return ::symlink(target.constData(), rawPath(folder, name).constData()) == 0;
}

// Fails when anything already has that path, for example on a second run into the same folders,
// and the entry is then not recorded.
bool makeFifo(const QByteArray& path) {
  return ::mkfifo(path.constData(), 0600) == 0;
}

// A listening socket left behind as a file-system entry.
bool makeSocket(const QByteArray& path) {
  sockaddr_un address{};
  // The address is zeroed first and the path must be shorter than sun_path, so at least one
  // terminating zero byte is left after it; longer paths return false before any socket is opened.
  if (size_t(path.size()) >= sizeof(address.sun_path)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  // Binding creates the socket's entry in the folder; closing the descriptor does not remove that
  // entry, so the file outlives the socket.
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return bound;
}

// Collects entries while writing them.
class Writer {
 public:
  // Records an entry only after its file was really written or made, so the returned list never
  // names a file that is not on disk.
  explicit Writer(QString folder) : folder_(std::move(folder)) {}

  void shows(const QByteArray& name, const QByteArray& bytes, QRgb colour) {
    add(name, bytes, Expect::Shows, colour);
  }
  void unreadable(const QByteArray& name, const QByteArray& bytes) {
    add(name, bytes, Expect::Unreadable, 0);
  }
  // One written already.
  void unreadable(const QByteArray& name, std::nullopt_t) {
    // Used for the sparse file, which writeSparse writes itself.
    entries_.append({name, Expect::Unreadable, 0});
  }
  void partial(const QByteArray& name, const QByteArray& bytes) {
    add(name, bytes, Expect::Partial, 0);
  }
  void unlisted(const QByteArray& name, bool made) {
    // Special files the system refused to make (made false) leave no entry behind.
    if (made) entries_.append({name, Expect::Unlisted, 0});
  }
  // Each call takes the next palette index, so the order of the add functions in makeHostile
  // decides which colour each picture gets.
  QRgb next() { return paletteColour(colour_++); }
  const QString& folder() const { return folder_; }
  QList<Entry> entries() const { return entries_; }

 private:
  void add(const QByteArray& name, const QByteArray& bytes, Expect expect, QRgb colour) {
    // A failed write drops the entry, and with it any half-written file's claim to a colour.
    if (writeRaw(folder_, name, bytes)) entries_.append({name, expect, colour});
  }
  QString folder_;
  QList<Entry> entries_;
  int colour_ = 0;
};

// BmpForm is filled in field order: bits per pixel, top-down, run-length, core header; {8, false,
// true} is RLE8, and {24, false, false, true} has the 12-byte header.
void addBitmaps(Writer& w) {
  const QSize small(320, 240);
  QRgb c = w.next();
  w.shows("top-down.bmp", bmpBytes(small, c, {24, true}), c);
  c = w.next();
  w.shows("one-bit.bmp", bmpBytes(small, c, {1}), c);
  c = w.next();
  w.shows("run-length.bmp", bmpBytes(small, c, {8, false, true}), c);
  c = w.next();
  w.shows("sixteen-bit.bmp", bmpBytes(small, c, {16}), c);
  c = w.next();
  w.shows("thirty-two-bit.bmp", bmpBytes(small, c, {32}), c);
  c = w.next();
  w.shows("old-header.bmp", bmpBytes(small, c, {24, false, false, true}), c);
  c = w.next();
  w.shows("animated.gif", gifBytes(QSize(160, 120), c, 2), c);
  c = w.next();
  w.shows("Upper Case.JPG", jpegBytes(QSize(640, 480), c, false), c);
  c = w.next();
  // Written with one component and a grey drawn from no palette index, because a grey picture can
  // show only grey; the c taken above is left unused.
  w.shows("grey.jpeg", jpegBytes(QSize(400, 300), qRgb(0x60, 0x60, 0x60), false, 1),
          qRgb(0x60, 0x60, 0x60));
  // Reuses the last colour taken, but as Partial it records none, so nothing is expected of its
  // colour.
  w.partial("cmyk.jpg", jpegBytes(QSize(400, 300), c, false, 4));
}

void addMislabelled(Writer& w) {
  QRgb c = w.next();
  w.shows("png-named.gif", pngBytes(QSize(300, 200), c), c);
  c = w.next();
  w.shows("bmp-named.jpg", bmpBytes(QSize(300, 200), c), c);
  c = w.next();
  w.shows("jpeg-named.bmp", jpegBytes(QSize(300, 200), c, true), c);
  c = w.next();
  w.shows("gif-named.jpeg", gifBytes(QSize(120, 90), c), c);
  // Text under a picture extension: listed by name, but no reader accepts it.
  w.unreadable("text-named.jpg", "This is not a picture.\n");
  w.unreadable("html-named.gif", "<html><body>not a picture</body></html>\n");
}

void addDamaged(Writer& w) {
  // Palette indices are given here directly rather than through the Writer, because no damaged
  // file is expected to show a colour.
  const QByteArray whole = jpegBytes(QSize(640, 480), paletteColour(50), false);
  const QByteArray progressive = jpegBytes(QSize(640, 480), paletteColour(51), true);
  w.unreadable("empty.jpg", {});
  w.unreadable("empty.gif", {});
  w.unreadable("empty.bmp", {});
  // Two bytes are only the JPEG start-of-image marker, and 120 bytes end inside the headers, so
  // neither has any pixels to decode.
  w.unreadable("cut-at-2.jpg", whole.left(2));
  w.unreadable("cut-in-header.jpg", whole.left(120));
  // Halving the file keeps the headers and part of the scan, so a decoder can draw the top rows
  // before the data runs out.
  w.partial("cut-at-half.jpg", whole.left(whole.size() / 2));
  w.partial("cut-near-end.jpg", whole.left(whole.size() - 40));
  w.partial("cut-progressive.jpg", progressive.left(progressive.size() * 2 / 3));
  // A frame header with a width of zero describes no pixels at all.
  QByteArray zeroWidth = jpegClaiming(QSize(0, 100), false);
  w.unreadable("zero-width.jpg", zeroWidth);
  QByteArray badBits = bmpBytes(QSize(64, 64), paletteColour(52));
  badBits[28] = char(77);  // bits per pixel
  w.unreadable("bad-bits.bmp", badBits);
  QByteArray badOffset = bmpBytes(QSize(64, 64), paletteColour(53));
  // Bytes 10 to 12 of a BMP file header are the low bytes of the pixel-data offset, which now
  // points megabytes past the end of a 64 by 64 file.
  badOffset[10] = char(0xF0), badOffset[11] = char(0xFF), badOffset[12] = char(0x7F);
  w.partial("offset-past-end.bmp", badOffset);
  const QByteArray gif = gifBytes(QSize(200, 150), paletteColour(54));
  w.partial("broken.gif", gif.left(gif.size() / 2));
  QByteArray garbage(4096, '\0');
  // The bytes follow a fixed formula, each below 251, so every run writes the same garbage.
  for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);
  w.unreadable("garbage.gif", garbage);
  // The two bytes are a JPEG start marker, so the file passes a first look at its header before
  // the garbage begins.
  w.unreadable("garbage-after-jpeg-start.jpg", QByteArray("\xFF\xD8", 2) + garbage);
}

// Colour profiles that are damaged, of the wrong kind or larger than any real one: ignored,
// the picture shown in the colours it stores.
void addBadProfiles(Writer& w) {
  const QSize small(320, 240);
  const QByteArray damaged = profileBytes(Profile::Damaged);
  QRgb c = w.next();
  w.shows("damaged-profile.jpg", jpegWithProfile(small, c, damaged, 200), c);
  c = w.next();
  w.shows("printer-profile.jpg", jpegWithProfile(small, c, profileBytes(Profile::Cmyk)), c);
  c = w.next();
  // 40 << 20 is 41,943,040 zero bytes, a profile far larger than any real one.
  w.shows("profile-bomb.png", pngWithProfile(markedPicture(small, c), QByteArray(40 << 20, 0)), c);
  c = w.next();
  // 999 bytes that all have the value 7, which no real profile holds.
  w.shows("garbage-profile.tif", tiffWithProfile(markedPicture(small, c), QByteArray(999, 7)), c);
  c = w.next();
  w.shows("damaged-profile.webp", webpWithProfile(markedPicture(small, c), damaged), c);
}

// The kinds a Linux folder holds beside BMP, JPEG and GIF, as phones, cameras, scanners and
// the web make them; their damaged, cut and mislabelled forms, and their bombs.
void addOtherKinds(Writer& w) {
  const QSize small(320, 240);
  QRgb c = w.next();
  w.shows("screenshot.png", pngWithOrientation(markedPicture(small, c), 1), c);
  c = w.next();
  // Stored turned back with EXIF orientation 6, so it is the right colour only when the reader
  // turns it upright.
  w.shows("camera-turned.png", pngWithOrientation(markedPicture(small, c), 6), c);
  c = w.next();
  w.shows("download.webp", webpBytes(markedPicture(small, c), false), c);
  c = w.next();
  w.shows("scan.tiff", tiffBytes(markedPicture(small, c), 8), c);
  c = w.next();
  w.shows("IMG_0001.HEIC", heifBytes(markedPicture(small, c), HeifCodec::Hevc, 6), c);
  c = w.next();
  w.shows("still.avif", heifBytes(markedPicture(small, c), HeifCodec::Av1), c);
  c = w.next();
  w.shows("modern.jxl", jxlBytes(markedPicture(small, c), 3), c);
  c = w.next();
  w.shows("heic-named.jpg", heifBytes(markedPicture(small, c), HeifCodec::Hevc), c);
  c = w.next();
  w.shows("jxl-named.png", jxlBytes(markedPicture(small, c)), c);

  // Animations show their first frame; the second is of a colour no picture here has.
  auto frames = [&](QRgb first) {
    // 250 and 8 are not among the palette's levels, so a screen showing this red proves the second
    // frame was drawn.
    return QList<QImage>{markedPicture(small, first), markedPicture(small, qRgb(250, 8, 8))};
  };
  c = w.next();
  w.shows("animated.png", apngBytes(frames(c)), c);
  c = w.next();
  w.shows("animated.webp", webpAnimation(frames(c)), c);
  c = w.next();
  w.shows("sequence.avif", avifSequence(frames(c), 6), c);
  c = w.next();
  w.shows("sequence-with-still.avif", avifSequence(frames(c), 1, true), c);

  const QImage damaged = markedPicture(QSize(640, 480), paletteColour(55));
  // Every one of these files is whole here; the loop below keeps only the first half of each.
  const std::pair<const char*, QByteArray> cut[] = {
      {"cut.heic", heifBytes(damaged, HeifCodec::Hevc)},
      {"cut.avif", heifBytes(damaged, HeifCodec::Av1)},
      {"cut.jxl", jxlBytes(damaged)},
      {"cut.webp", webpBytes(damaged, false)},
      {"cut.tif", tiffBytes(damaged)},
  };
  for (const auto& [name, bytes] : cut) w.partial(name, bytes.left(bytes.size() / 2));
  const QByteArray sequence = avifSequence({damaged, markedPicture(QSize(640, 480), 0xFA0808)});
  // Three quarters of the file keeps the first frame more often than a half would.
  w.partial("cut-sequence.avif", sequence.left(sequence.size() * 3 / 4));
  QByteArray badBox = heifBytes(damaged, HeifCodec::Hevc);
  // In an ISO base media box the four bytes before the type are its size; 0xFFFFFFF0 claims
  // 4,294,967,280 bytes, far beyond the file's end.
  badBox.replace(badBox.indexOf("meta") - 4, 4, QByteArray("\xFF\xFF\xFF\xF0", 4));
  w.unreadable("bad-meta-box.heic", badBox);
  w.unreadable("text-named.heic", "This is not a picture either.\n");

  // 19999 by 12000 is 239,988,000 pixels, while 9000 by 7000 claims 63,000,000.
  w.unreadable("bomb.heic", heifClaiming(QSize(19999, 12000), HeifCodec::Hevc));
  w.unreadable("bomb-budget.avif", heifClaiming(QSize(9000, 7000), HeifCodec::Av1));
  w.unreadable("bomb-sequence.avif", avifSequenceClaiming(QSize(19999, 12000)));
  w.unreadable("bomb-budget-sequence.avif", avifSequenceClaiming(QSize(9000, 7000)));
  // Frames larger than the track says, which the memory was decided from.
  w.unreadable("understated-sequence.avif", avifSequenceClaiming(QSize(32, 24)));
  w.unreadable("bomb.jxl", jxlClaiming(QSize(19999, 12000)));
  w.unreadable("bomb-budget.jxl", jxlClaiming(QSize(9000, 7000)));
  // 16384 is the most webpClaiming accepts on a side.
  w.unreadable("bomb.webp", webpClaiming(QSize(16384, 16384)));
  w.unreadable("bomb.tif", tiffClaiming(QSize(19999, 12000)));
}

void addBombs(Writer& w) {
  w.unreadable("bomb-screen.gif", gifClaiming(QSize(19999, 12000)));
  w.unreadable("bomb-png-named.jpg", pngBomb(QSize(19999, 12000)));
  // 19999 by 12499 is 249,967,501 pixels, just under 250 megapixels; the baseline form of the same
  // size, below, is expected to be Partial.
  w.unreadable("bomb-progressive.jpg", jpegClaiming(QSize(19999, 12499), true));
  w.unreadable("bomb-progressive-16000.jpg", jpegClaiming(QSize(16000, 12000), true));
  w.unreadable("bomb-header.bmp", bmpClaiming(QSize(19999, 12000)));
  w.unreadable("bomb-run-length.bmp", bmpClaiming(QSize(19999, 12000), {8, false, true}));
  w.unreadable("bomb-too-wide.gif", gifClaiming(QSize(20001, 1)));
  // 65535 is the largest size a JPEG frame header's 16-bit fields can hold.
  w.unreadable("bomb-65535.jpg", jpegClaiming(QSize(65535, 65535), false));
  // Legal sizes of nothing: a baseline JPEG decodes at a reduced scale, a smaller progressive
  // one fits the budget; both show grey where the data ends.
  w.partial("claims-250mp-baseline.jpg", jpegClaiming(QSize(19999, 12499), false));
  w.partial("claims-48mp-progressive.jpg", jpegClaiming(QSize(8000, 6000), true));
}

// Files that would keep a reader busy for minutes: thousands of empty scans, and 50 GB of
// nothing after a JPEG's first marker.
void addStalls(Writer& w) {
  // Without a first scan of the first coefficients, a reduced-scale decode cannot stop early and
  // must work through all 20,000 scans.
  w.unreadable("scan-bomb.jpg", jpegScanBomb(QSize(8000, 8000), 20000));
  // Shown reduced to an eighth it needs its first scan only, a grey nothing.
  w.partial("scan-bomb-dc-first.jpg", jpegScanBomb(QSize(8000, 8000), 20000, true));
  // The LL keeps the product in 64 bits; 50 GiB is 53,687,091,200 bytes.
  constexpr qint64 kSparseBytes = 50LL * 1024 * 1024 * 1024;
  // Only the three head bytes take disk space; the rest is a hole that reads as zeros.
  if (writeSparse(w.folder(), "sparse-50gb.jpg", QByteArray("\xFF\xD8\xFF", 3), kSparseBytes))
    w.unreadable("sparse-50gb.jpg", std::nullopt);
}

void addNames(Writer& w) {
  // These names hold quotes, percent signs, control characters, shell wildcards, a leading dash
  // and bytes that are not UTF-8; the last two are marked as such.
  const QByteArray names[] = {
      "with space.jpg",       "quote\"d.jpg",  "it's.jpg",
      "hash#1.jpg",           "100%.jpg",      "%20encoded.jpg",
      "back\\slash.gif",      "tab\tname.bmp", "new\nline.jpg",
      "ümlaut 日本語.jpg",    "-dash.jpg",     "star*question?.jpg",
      "latin1-\xE9t\xE9.jpg",  // not UTF-8
      "\xFF\xFE.gif",          // not UTF-8
  };
  for (const QByteArray& name : names) {
    const QRgb c = w.next();
    // The extension chooses the format; every other name is written as a baseline JPEG.
    if (name.endsWith(".gif"))
      w.shows(name, gifBytes(QSize(160, 120), c), c);
    else if (name.endsWith(".bmp"))
      w.shows(name, bmpBytes(QSize(160, 120), c), c);
    else
      w.shows(name, jpegBytes(QSize(320, 240), c, false), c);
  }
  // A dot-prefixed name is expected to stay out of the list; it is recorded only when the write
  // worked.
  w.unlisted(".hidden.jpg", writeRaw(w.folder(), ".hidden.jpg", jpegBytes({32, 32}, 0, false)));
}

void addSpecialFiles(Writer& w, const QString& outside) {
  // The FIFO itself lives outside the picture folder, and only a link inside points to it.
  const QByteArray fifo = nativeFolder(outside) + "/fifo";
  const QString& f = w.folder();
  // && short-circuits, so no link is made when the FIFO could not be.
  w.unlisted("link-to-fifo.jpg", makeFifo(fifo) && makeLink(f, "link-to-fifo.jpg", fifo));
  w.unlisted("fifo.jpg", makeFifo(rawPath(f, "fifo.jpg")));
  w.unlisted("zero-device.jpg", makeLink(f, "zero-device.jpg", "/dev/zero"));
  w.unlisted("random-device.gif", makeLink(f, "random-device.gif", "/dev/urandom"));
  w.unlisted("null-device.bmp", makeLink(f, "null-device.bmp", "/dev/null"));
  w.unlisted("dangling.jpg", makeLink(f, "dangling.jpg", "/nonexistent/picture.jpg"));
  // A directory carrying a picture's name.
  w.unlisted("folder.jpg", QDir().mkdir(f + "/folder.jpg"));
  // A link to the root directory.
  w.unlisted("link-to-folder.gif", makeLink(f, "link-to-folder.gif", "/"));
  w.unlisted("socket.jpg", makeSocket(rawPath(f, "socket.jpg")));
}

}  // namespace

// Four levels a channel give 64 colours; the four greys where r, g and b are equal are dropped,
// leaving 60.
QRgb paletteColour(int index) {
  // Four levels a channel, at least 0x40 apart; black, white and the greys are skipped.
  static const int kLevels[] = {0x20, 0x60, 0xA0, 0xE0};
  QList<QRgb> colours;
  for (int r : kLevels)
    for (int g : kLevels)
      for (int b : kLevels)
        if (!(r == g && g == b)) colours.append(qRgb(r, g, b));
  // The index wraps modulo 60: index 0 gives (0x20, 0x20, 0x60), because (0x20, 0x20, 0x20) was
  // skipped, and index 60 gives the same colour again.
  return colours[index % colours.size()];
}

bool writeRaw(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
  const QByteArray path = rawPath(folder, name);
  // A plain open on the raw path, so a name that is not valid UTF-8 reaches the file system byte
  // for byte; O_TRUNC overwrites a file left from an earlier run.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  qsizetype done = 0;
  // write may store fewer bytes than asked, so the loop keeps going from where it stopped; a zero
  // or an error ends it.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n <= 0) break;
    done += n;
  }
  // True only when every byte was written and the close succeeded; an empty array writes nothing
  // and still succeeds.
  return ::close(fd) == 0 && done == bytes.size();
}

// truncate extends the file written with head to size, leaving a hole after it.
bool writeSparse(const QString& folder, const QByteArray& name, const QByteArray& head,
                 qint64 size) {
  return writeRaw(folder, name, head) &&
         ::truncate(rawPath(folder, name).constData(), off_t(size)) == 0;
}

QList<Entry> addMarkupNames(const QString& folder, int firstColour) {
  // x.bmp, written below, is the file the img names refer to, so a caption read as markup would
  // show that picture.
  const QByteArray names[] = {"<b>bold & <i>it.jpg", "<img src=x.bmp>.jpg",
                              "<img src=x.bmp width=9999>.jpg", "&amp; &lt;b&gt;.jpg"};
  QList<Entry> entries;
  int index = firstColour;
  for (const QByteArray& name : names) {
    const QRgb colour = paletteColour(index++);
    if (writeRaw(folder, name, jpegBytes(QSize(320, 240), colour, false)))
      entries.append({name, Expect::Shows, colour});
  }
  // Takes the index after the four names: firstColour + 4.
  const QRgb colour = paletteColour(index);
  if (writeRaw(folder, "x.bmp", bmpBytes(QSize(64, 64), colour)))
    entries.append({"x.bmp", Expect::Shows, colour});
  return entries;
}

QList<Entry> addDeceivingNames(const QString& folder, int firstColour) {
  // 26 W and ".jpg" make 30 characters; "long-241-" is 9 bytes, so 9 + 228 + 4 is 241, and 9 + 242
  // + 4 is 255.
  const QByteArray names[] = {
      "invoice\xE2\x80\xAE"
      "fdp.jpg",                                            // U+202E
      "\xE2\x81\xA7isolated\xE2\x81\xA9 name.jpg",          // U+2067, U+2069
      "zero\xE2\x80\x8Bwidth\xE2\x80\x8D\xEF\xBB\xBF.jpg",  // U+200B, U+200D, U+FEFF
      QByteArray(26, 'W') + ".jpg",                         // 30 wide characters
      "long-241-" + QByteArray(228, 'n') + ".jpg",          // 241 bytes
      "long-255-" + QByteArray(242, 'n') + ".jpg",          // 255 bytes
  };
  QList<Entry> entries;
  int index = firstColour;
  for (const QByteArray& name : names) {
    const QRgb colour = paletteColour(index++);
    if (writeRaw(folder, name, jpegBytes(QSize(320, 240), colour, false)))
      entries.append({name, Expect::Shows, colour});
  }
  return entries;
}

QList<Entry> makeHostile(const QString& folder, const QString& outside) {
  QDir().mkpath(folder);
  QDir().mkpath(outside);
  // The Writer's counter starts at 0, so the colours below follow from the call order.
  Writer w(folder);
  addBitmaps(w);
  addMislabelled(w);
  addDamaged(w);
  addBombs(w);
  addOtherKinds(w);
  addBadProfiles(w);
  addStalls(w);
  addNames(w);
  addSpecialFiles(w, outside);
  // The name lists are written straight into the folder, with their colours starting from indices
  // 40 and 52.
  return w.entries() + addMarkupNames(folder, 40) + addDeceivingNames(folder, 52);
}

// Each photo takes the next palette index from firstColour and is recorded only when writePhoto
// reports success.
QList<Entry> makeNormal(const QString& folder, bool big, int firstColour) {
  QDir().mkpath(folder);
  struct Photo {
    const char* name;
    QSize size;
    bool progressive;
  };
  QList<Photo> photos = {{"photo-12mp.jpg", {4000, 3000}, false},
                         {"photo-12mp-progressive.jpg", {4000, 3000}, true},
                         {"photo-portrait.jpg", {1200, 1600}, false},
                         {"photo-small.jpg", {640, 480}, true}};
  // 12500 by 8000 is 100,000,000 pixels; 8000 by 6000 is 48,000,000.
  if (big)
    photos += {{"photo-48mp.jpg", {8000, 6000}, false},
               {"photo-48mp-progressive.jpg", {8000, 6000}, true},
               {"photo-100mp.jpg", {12500, 8000}, false}};
  QList<Entry> entries;
  int index = firstColour;
  for (const Photo& p : photos) {
    const QRgb colour = paletteColour(index++);
    if (writePhoto(folder + "/" + p.name, p.size, colour, p.progressive))
      entries.append({p.name, Expect::Shows, colour});
  }
  return entries;
}

}  // namespace corpus

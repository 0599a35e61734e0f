// Makes the picture corpus that the program is tried on: kavel-corpus FOLDER [--normal] [--big]
// writes the hostile files (or, with --normal, ordinary photos; --big adds 48- and
// 100-megapixel ones) into FOLDER and prints one line per entry: what the program should
// make of it, its colour and its name in hex (names need not be valid UTF-8).
// kavel-corpus --seeds FOLDER writes the fuzzing seeds (fuzz/seeds/ in the repository);
// kavel-corpus --colours FOLDER a colour chart in every colour space a photo comes in.
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QtEndian>
#include <cstdio>

#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "corpus/profiles.h"
#include "settings/factorydefaults.h"
#include "settings/linefmt.h"
#include "slide/pagetemplates.h"

namespace {

// Fills three seed folders: page HTML from the page templates, settings files, and small pictures
// in each format, some built by the corpus claiming, bomb and profile helpers.
void writeSeeds(const QString& folder) {
  const QString pages = folder + "/page", settings = folder + "/settings",
                pictures = folder + "/picture";
  // mkpath creates each folder along with its parents before writeRaw writes into it.
  for (const QString& f : {pages, settings, pictures}) QDir().mkpath(f);
  // One bitmap path is shared by the first four pages, so they differ only in their transition
  // part.
  const QString bitmap = "/home/ann/.local/share/quorvex/kavel/basemainpicture.bmp";
  corpus::writeRaw(pages, "plain.html", pageText({}, bitmap).toUtf8());
  corpus::writeRaw(pages, "reveal.html", pageText(slideTransitionPart(7, 5), bitmap).toUtf8());
  corpus::writeRaw(pages, "blend.html", pageText(slideTransitionPart(24, 2), bitmap).toUtf8());
  corpus::writeRaw(pages, "preview.html", pageText(previewTransitionPart(13), bitmap).toUtf8());
  // Puts quotation marks inside the path, so the seed tests how the page text carries such a path.
  corpus::writeRaw(pages, "quote.html",
                   pageText({}, "/data/say \"cheese\"/basemainpicture.bmp").toUtf8());
  corpus::writeRaw(pages, "blank.html", blankPageText().toUtf8());

  // Every factory default file under its own name, followed by files built line by line with the
  // linefmt helpers.
  for (const auto& [name, bytes] : factoryDefaultFiles())
    corpus::writeRaw(settings, name.toUtf8(), bytes);
  corpus::writeRaw(settings, "startupfolder.txt", wordLine(false) + wordLine(true) + numberLine(1));
  corpus::writeRaw(settings, "colour.txt", numberLine(16777215));
  corpus::writeRaw(settings, "DirInUse.txt", textLine("/home/ann/my pictures, 2024"));
  // An odd line layout: a three-byte prefix, stray spaces, a lone carriage return, a blank line,
  // mixed line endings, a padded word and a number too large for 32 bits.
  corpus::writeRaw(settings, "odd-lines.txt", "\xEF\xBB\xBF 5\r 7 \n\n True \r\n99999999999");

  // small is the 24 x 16 base for most image-built seeds. clear is its ARGB copy with one fully
  // clear pixel at (3, 3), so formats with alpha carry some transparency.
  const QImage small = corpus::markedPicture({24, 16}, corpus::paletteColour(10));
  QImage clear = small.convertToFormat(QImage::Format_ARGB32);
  clear.setPixel(3, 3, qRgba(0, 0, 0, 0));
  // A WebP whose RIFF header claims 4 GB, as a sparse file of gigabytes behind it would.
  QByteArray riffClaims = corpus::webpBytes(small, false);
  // Bytes 4 to 7 of a RIFF file hold its size, little endian; only that field is overwritten.
  qToLittleEndian(quint32(0xFFFFFFF0), riffClaims.data() + 4);
  using corpus::Profile;
  // Each profile is built once and reused by several seeds.
  const QByteArray p3 = corpus::profileBytes(Profile::P3);
  const QByteArray swapped = corpus::profileBytes(Profile::Swapped);
  const QByteArray damaged = corpus::profileBytes(Profile::Damaged);
  // Each pair is a file name and the full bytes written under it. All go into one folder, so a
  // repeated name would overwrite the earlier file.
  const std::pair<const char*, QByteArray> seeds[] = {
      {"baseline.jpg", corpus::jpegBytes({24, 16}, corpus::paletteColour(0), false)},
      {"progressive.jpg", corpus::jpegBytes({24, 16}, corpus::paletteColour(1), true)},
      {"grey.jpg", corpus::jpegBytes({16, 16}, 0x606060, false, 1)},
      {"cmyk.jpg", corpus::jpegBytes({16, 16}, corpus::paletteColour(2), false, 4)},
      {"claims-huge.jpg", corpus::jpegClaiming({19999, 12499}, true)},
      {"scan-bomb.jpg", corpus::jpegScanBomb({512, 512}, 120)},
      {"small.gif", corpus::gifBytes({12, 8}, corpus::paletteColour(3), 2)},
      {"claims-huge.gif", corpus::gifClaiming({19999, 12000})},
      {"small.png", corpus::pngBytes({12, 8}, corpus::paletteColour(4))},
      {"top-down.bmp", corpus::bmpBytes({12, 8}, corpus::paletteColour(5), {24, true})},
      {"one-bit.bmp", corpus::bmpBytes({12, 8}, corpus::paletteColour(6), {1})},
      {"run-length.bmp", corpus::bmpBytes({12, 8}, corpus::paletteColour(7), {8, false, true})},
      {"sixteen.bmp", corpus::bmpBytes({12, 8}, corpus::paletteColour(8), {16})},
      {"old-header.bmp", corpus::bmpBytes({12, 8}, corpus::paletteColour(9), {24, 0, 0, true})},
      {"claims-huge.bmp", corpus::bmpClaiming({19999, 12000}, {8, false, true})},
      {"small.heic", corpus::heifBytes(small, corpus::HeifCodec::Hevc, 6)},
      {"clear.heic", corpus::heifBytes(clear, corpus::HeifCodec::Hevc)},
      {"small.avif", corpus::heifBytes(small, corpus::HeifCodec::Av1, 3)},
      {"claims-huge.heic", corpus::heifClaiming({19999, 12000}, corpus::HeifCodec::Hevc)},
      {"claims-budget.avif", corpus::heifClaiming({9000, 7000}, corpus::HeifCodec::Av1)},
      {"small.jxl", corpus::jxlBytes(small, 8)},
      {"clear.jxl", corpus::jxlBytes(clear)},
      {"claims-huge.jxl", corpus::jxlClaiming({19999, 12000})},
      {"lossless.webp", corpus::webpBytes(clear)},
      {"lossy-exif.webp", corpus::webpWithOrientation(small, 6)},
      {"moving.webp", corpus::webpAnimation({clear, small})},
      {"moving.png", corpus::apngBytes({small, clear})},
      {"sequence.avif", corpus::avifSequence({small, clear}, 7)},
      {"claims-budget-sequence.avif", corpus::avifSequenceClaiming({9000, 7000})},
      {"claims-huge.webp", corpus::webpClaiming({16000, 16000})},
      {"small.tif", corpus::tiffBytes(small, 5)},
      {"claims-huge.tif", corpus::tiffClaiming({19999, 12000})},
      {"exif.png", corpus::pngWithOrientation(small, 6)},
      {"deep.png", corpus::pngOf(clear.convertToFormat(QImage::Format_RGBA64))},
      {"empty-chunks.png", corpus::pngWithEmptyChunks({12, 8}, corpus::paletteColour(11), 40)},
      {"riff-claims.webp", riffClaims},
      {"strip-claims.tif", corpus::tiffClaiming({64, 64}, 1'300'000'000)},
      // Colour profiles of every kind that carries one, and damaged ones.
      {"p3.jpg", corpus::jpegWithProfile({24, 16}, corpus::paletteColour(11), p3)},
      {"cmyk-profile.jpg", corpus::cmykJpegWithProfile({16, 16}, corpus::paletteColour(2),
                                                       corpus::profileBytes(Profile::Cmyk))},
      {"damaged-profile.jpg",
       corpus::jpegWithProfile({24, 16}, corpus::paletteColour(12), damaged, 300)},
      {"swapped.png", corpus::pngWithProfile(small, swapped)},
      {"gamma.png", corpus::pngWithGamma(small, 100000, nullptr)},
      {"damaged-profile.png", corpus::pngWithProfile(small, damaged)},
      {"p3.webp", corpus::webpWithProfile(clear, p3)},
      {"swapped.tif", corpus::tiffWithProfile(small, swapped)},
      {"profile-v5.bmp", corpus::bmpWithProfile(small, p3)},
      {"p3-nclx.heic", corpus::heifBytes(small, corpus::HeifCodec::Hevc, 1, {{}, 12, 13})},
      {"pq.avif", corpus::heifBytes(small, corpus::HeifCodec::Av1, 1, {{}, 9, 16})},
      {"swapped.avif", corpus::heifBytes(small, corpus::HeifCodec::Av1, 1, {swapped})},
      {"swapped.jxl", corpus::jxlBytes(small, 1, true, swapped)},
  };
  for (const auto& [name, bytes] : seeds) corpus::writeRaw(pictures, name, bytes);
}

// Gives the first word of each printed entry line. The final return covers a value outside the
// four enumerators, which an enum class can still hold.
const char* expectWord(corpus::Expect e) {
  switch (e) {
    case corpus::Expect::Shows:
      return "shows";
    case corpus::Expect::Unreadable:
      return "unreadable";
    case corpus::Expect::Partial:
      return "partial";
    case corpus::Expect::Unlisted:
      return "unlisted";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  // --seeds and --colours count only as the first of exactly two arguments; anywhere else they are
  // taken as a folder name.
  if (args.size() == 2 && args[0] == "--seeds") {
    writeSeeds(args[1]);
    return 0;
  }
  if (args.size() == 2 && args[0] == "--colours") return corpus::writeColourFolder(args[1]) ? 0 : 1;
  // The flags may appear anywhere and more than once; removeAll strips every copy, leaving only
  // the folder.
  const bool normal = args.removeAll("--normal") > 0;
  const bool big = args.removeAll("--big") > 0;
  if (args.size() != 1) {
    std::fprintf(
        stderr,
        "usage: kavel-corpus FOLDER [--normal] [--big] | --seeds FOLDER | --colours FOLDER\n");
    return 2;
  }
  const QString folder = args.first();
  // The hostile set also gets a sibling folder named FOLDER.outside.
  const QList<corpus::Entry> entries = normal ? corpus::makeNormal(folder, big, 60)
                                              : corpus::makeHostile(folder, folder + ".outside");
  for (const corpus::Entry& e : entries)
    std::printf("%s\t%06x\t%s\n", expectWord(e.expect), unsigned(e.colour & 0xFFFFFF),
                e.name.toHex().constData());
  return 0;
}

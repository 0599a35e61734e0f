// Draws the program's artwork into a folder (assets/): one PNG per piece and scale, the program
// icon in the freedesktop icon tree with an SVG beside it, and kavel.qrc listing the PNGs.
// With --sheet FILE it also lays every piece out on one picture, to judge them side by side.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

#include "kavel-artwork/drawing.h"
#include "kavel-artwork/icon.h"
#include "kavel-artwork/sheet.h"
#include "look/artwork.h"

namespace {

// Each piece maps to one drawing. The help, about, preview and cursor drawings ignore box and
// paint at fixed logical coordinates, while the drive and folder drawings fill box. HelpDrive
// reuses the hard-disk picture.
void drawPiece(Art art, QPainter& p, const QRectF& box) {
  switch (art) {
    case Art::HelpDiagram:
      return drawHelpDiagram(p);
    case Art::HelpMouse:
      return drawHelpMouse(p);
    case Art::HelpArrowKeys:
      return drawHelpArrowKeys(p);
    case Art::HelpTips:
      return drawHelpTips(p);
    case Art::HelpDrive:
      return drawHardDisk(p, box);
    case Art::About:
      return drawAbout(p);
    case Art::PreviewStart:
      return drawPreviewStart(p);
    case Art::PreviewEnd:
      return drawPreviewEnd(p);
    case Art::RotateCursor:
      return drawRotateCursor(p);
    case Art::DriveHardDisk:
      return drawHardDisk(p, box);
    case Art::DriveRemovable:
      return drawRemovable(p, box);
    case Art::DriveOptical:
      return drawOptical(p, box);
    case Art::DriveNetwork:
      return drawNetwork(p, box);
    case Art::DriveHome:
      return drawHome(p, box);
    case Art::FolderClosed:
      return drawFolder(p, box, false);
    case Art::FolderOpen:
      return drawFolder(p, box, true);
  }
}

// The photographs and the about picture fill their whole box; the rest sit on whatever
// background their control has.
bool opaque(Art art) {
  return art == Art::About || art == Art::PreviewStart || art == Art::PreviewEnd;
}

// The image is the piece's logical size times scale, and the painter is scaled by the same factor,
// so each drawing paints in logical pixels. For example, a 16×16 piece at scale 2 becomes a 32×32
// image.
QImage renderPiece(const ArtPiece& piece, int scale) {
  QImage image(piece.size * scale, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before anything is painted on it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(scale, scale);
  drawPiece(piece.art, p, QRectF(QPointF(0, 0), QSizeF(piece.size)));
  // The painter is ended before the image is converted or returned, so that all painting has
  // landed in it.
  p.end();
  // Opaque pieces lose their alpha channel here. The rest keep it, so they show their control's
  // background.
  return opaque(piece.art) ? image.convertToFormat(QImage::Format_RGB32) : image;
}

// Unlike the pieces, the icon is not scaled: programIconShapes is asked for shapes at the pixel
// size itself.
QImage renderIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, programIconShapes(size), size);
  p.end();
  return image;
}

bool writeText(const QString& path, const QString& text) {
  // QSaveFile writes to a temporary file and replaces path only on a successful commit, so a
  // failed write leaves any earlier file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

// The file name may contain folders (as in the icon tree), so they are made first. Only a
// successful write appends the relative name to listed, and listed later becomes kavel.qrc.
bool save(const QImage& image, const QString& folder, const QString& file, QStringList& listed) {
  const QString path = folder + "/" + file;
  QDir().mkpath(QFileInfo(path).path());
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  listed << file;
  return true;
}

QString qrcText(const QStringList& files) {
  QString text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/art\">\n";
  // Each entry is the name relative to the qrc file, so under prefix /art the piece "x.png" loads
  // as ":/art/x.png".
  for (const QString& file : files) text += "  <file>" + file + "</file>\n";
  return text + "</qresource>\n</RCC>\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the tool run without a display, unless the caller chose a
  // platform. A QGuiApplication is still needed for fonts and painting.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  // The only accepted forms are "FOLDER" and "FOLDER --sheet FILE". A usage error exits with 2,
  // and every write failure exits with 1.
  if (args.size() != 1 && !(args.size() == 3 && args[1] == "--sheet")) {
    std::fprintf(stderr, "usage: kavel-artwork OUTPUT-FOLDER [--sheet CONTACT-SHEET.png]\n");
    return 2;
  }
  const QString folder = args[0];
  QStringList listed;
  ContactSheet sheet;
  for (const ArtPiece& piece : artPieces()) {
    for (const int scale : artworkScales(piece)) {
      const QImage image = renderPiece(piece, scale);
      const QString suffix = scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString();
      // The first failed write stops the run, so a partial folder gets no kavel.qrc.
      if (!save(image, folder, QLatin1String(piece.name) + suffix + ".png", listed)) return 1;
      sheet.add(QLatin1String(piece.name) + suffix, image);
    }
  }
  for (int size : programIconSizes()) {
    const QImage image = renderIcon(size);
    if (!save(image, folder, programIconFile(size), listed)) return 1;
    sheet.add(QStringLiteral("icon %1").arg(size), image);
  }
  const QString svgPath = folder + "/" + programIconSvgFile();
  QDir().mkpath(QFileInfo(svgPath).path());
  // The SVG is built from the same shapes as the 256-pixel PNG. Both text files are written only
  // after every PNG succeeded.
  if (!writeText(svgPath, iconSvg(programIconShapes(256))) ||
      !writeText(folder + "/kavel.qrc", qrcText(listed))) {
    std::fprintf(stderr, "cannot write into %s\n", qPrintable(folder));
    return 1;
  }
  // The sheet is filled on every run but rendered and saved only when --sheet was given.
  if (args.size() == 3 && !sheet.render().save(args[2], "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}

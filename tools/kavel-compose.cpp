// kavel-compose PICTURE WxH OUT.bmp: composes one picture as the fitted composer does for a
// screen of W x H pixels and writes the bitmap, so the composer can be timed from outside.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "core/twips.h"
#include "slide/composition.h"
#include "slide/slideimage.h"
#include "writers/bmpwriter.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QRegularExpression sizeForm("^(\\d{2,5})x(\\d{2,5})$");
  const auto m = args.size() == 4 ? sizeForm.match(args[2]) : QRegularExpressionMatch();
  if (!m.hasMatch()) {
    std::fprintf(stderr, "usage: kavel-compose PICTURE WxH OUT.bmp\n");
    return 2;
  }
  const ScreenGeometry screen{pixelsToTwips(m.captured(1).toInt()),
                              pixelsToTwips(m.captured(2).toInt()), 180, 210};
  const QSize canvasTwips = fittedCanvasTwips(screen);
  if (canvasTwips.isEmpty()) {
    std::fprintf(stderr, "kavel-compose: screen too small\n");
    return 2;
  }
  PictureFile picture(args[1]);
  const PictureInfo info = picture.info();
  if (!info.readable)
    std::fprintf(stderr, "kavel-compose: cannot read %s; writing the surround colour\n", argv[1]);
  const QImage canvas = composeFittedImage(picture, canvasTwips, Qt::white);
  QFile out(args[3]);
  if (!out.open(QIODevice::WriteOnly) || !writeBmp(out, canvas)) {
    std::fprintf(stderr, "kavel-compose: cannot write %s\n", argv[3]);
    return 1;
  }
  return info.readable ? 0 : 1;
}

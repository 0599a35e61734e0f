// kavel-effects OLD NEW OUT.png: a contact sheet of every page-enter effect. One row per effect,
// labelled with its number and name; columns at progress 0, 0.25, 0.5, 0.75 and 1. Each cell is
// a whole frame made at the cell's size from the two pictures, fitted to fill it.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "pageview/effects.h"
#include "picture/pictureloader.h"

namespace {

constexpr int kCellWidth = 200, kCellHeight = 150;
constexpr int kGap = 6, kLabelWidth = 150, kHeaderHeight = 28;
constexpr double kProgress[] = {0.0, 0.25, 0.5, 0.75, 1.0};
constexpr quint32 kSeed = 2024u;

// The picture scaled to cover the cell and cropped to it, as one page.
QImage cellPage(const QString& path) {
  const PictureInfo info = probePicture(path);
  if (!info.readable) return QImage();
  const QImage picture = loadPicture(path);
  if (picture.isNull()) return QImage();
  const QImage covered = picture.scaled(kCellWidth, kCellHeight, Qt::KeepAspectRatioByExpanding,
                                        Qt::SmoothTransformation);
  return covered
      .copy((covered.width() - kCellWidth) / 2, (covered.height() - kCellHeight) / 2, kCellWidth,
            kCellHeight)
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: kavel-effects OLD NEW OUT.png\n");
    return 2;
  }
  const QImage from = cellPage(QString::fromLocal8Bit(argv[1]));
  const QImage to = cellPage(QString::fromLocal8Bit(argv[2]));
  if (from.isNull() || to.isNull()) {
    std::fprintf(stderr, "kavel-effects: cannot read %s\n", from.isNull() ? argv[1] : argv[2]);
    return 1;
  }

  const int columns = int(std::size(kProgress));
  QImage sheet(kLabelWidth + columns * (kCellWidth + kGap) + kGap,
               kHeaderHeight + kEffectCount * (kCellHeight + kGap) + kGap, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  QFont font = painter.font();
  font.setPixelSize(15);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int c = 0; c < columns; ++c)
    painter.drawText(QRect(kLabelWidth + c * (kCellWidth + kGap), 0, kCellWidth, kHeaderHeight),
                     Qt::AlignCenter, QString("progress %1").arg(kProgress[c]));
  for (int n = 0; n < kEffectCount; ++n) {
    const int top = kHeaderHeight + n * (kCellHeight + kGap);
    const EffectPlay play(n, from.size(), kSeed);
    QString label = QString("%1  %2").arg(n).arg(effectName(n));
    if (n == kRandomEffect) label += QString("\n(plays %1)").arg(play.effect());
    painter.drawText(QRect(kGap, top, kLabelWidth - 2 * kGap, kCellHeight),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, label);
    QImage frame;
    for (int c = 0; c < columns; ++c) {
      play.render(from, to, kProgress[c], frame);
      painter.drawImage(kLabelWidth + c * (kCellWidth + kGap), top, frame);
    }
  }
  painter.end();
  if (!sheet.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "kavel-effects: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

// Draws the sample pictures: simple scenes with a large number each, in the sizes and formats
// a first start should show. GIF is not written by Qt, so that one comes out as PNG for
// samples/make-samples.sh to convert.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

struct Sample {
  const char* name;
  int width, height;
  QColor sky, ground;
  const char* format;
};

QImage drawScene(const Sample& s, int number) {
  QImage image(s.width, s.height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int horizon = s.height * 3 / 5;
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, s.sky.darker(130));
  sky.setColorAt(1, s.sky.lighter(140));
  p.fillRect(0, 0, s.width, horizon, sky);
  p.fillRect(0, horizon, s.width, s.height - horizon, s.ground);
  // Hills and a sun, so that scaling and placement are easy to judge.
  QPainterPath hills;
  hills.moveTo(0, horizon);
  for (int x = 0; x <= s.width; x += s.width / 8)
    hills.quadTo(x + s.width / 16, horizon - s.height / 6 * ((x / (s.width / 8)) % 2 + 1) / 2,
                 x + s.width / 8, horizon);
  hills.lineTo(s.width, s.height);
  hills.lineTo(0, s.height);
  p.fillPath(hills, s.ground.darker(120));
  const int sun = std::min(s.width, s.height) / 6;
  p.setBrush(QColor(255, 220, 90));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPoint(s.width * 4 / 5, s.height / 5), sun / 2, sun / 2);
  // A frame marks the picture's own edges.
  p.setPen(QPen(Qt::black, std::max(2, s.width / 200)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(image.rect().adjusted(1, 1, -2, -2));
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(s.height / 2);
  p.setFont(font);
  p.setPen(QPen(Qt::white));
  p.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kavel-samples OUTPUT-FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const Sample samples[] = {
      {"01-harbour.jpg", 1200, 800, QColor(90, 150, 220), QColor(40, 110, 160), "JPG"},
      {"02-tower.jpg", 600, 900, QColor(230, 140, 80), QColor(120, 90, 60), "JPG"},
      {"03-garden.bmp", 640, 640, QColor(120, 200, 240), QColor(70, 160, 60), "BMP"},
      {"04-pond.png", 240, 180, QColor(150, 120, 210), QColor(60, 120, 120), "PNG"},
      {"05-valley.jpg", 2400, 1600, QColor(100, 170, 230), QColor(90, 140, 50), "JPG"},
      {"06-dunes.bmp", 1000, 560, QColor(240, 200, 120), QColor(200, 150, 80), "BMP"},
  };
  int number = 1;
  for (const Sample& s : samples) {
    const QString path = folder + "/" + s.name;
    if (!drawScene(s, number++).save(path, s.format, 88)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}

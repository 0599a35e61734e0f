// kavel-playback OLD NEW [SECONDS]: plays every page-enter effect full screen on the real
// display, from one picture to the other, and prints the frames the page view painted per
// second for each, so smoothness can be checked on a real (or virtual) screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageWriter>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

#include "pageview/effects.h"
#include "pageview/pageview.h"
#include "picture/pictureloader.h"
#include "slide/pagetemplates.h"

namespace {

// Writes the bitmap as a BMP file, then an HTML page built by pageText from the transition part
// and that BMP's path, and returns the page's file URL. The URL is returned even when the page
// file could not be opened.
QString writePage(const QString& folder, const QString& name, const QImage& bitmap,
                  const QString& transitionPart) {
  const QString bitmapPath = folder + "/" + name + ".bmp";
  QImageWriter(bitmapPath, "bmp").write(bitmap);
  const QString pagePath = folder + "/" + name + ".html";
  QFile page(pagePath);
  if (page.open(QIODevice::WriteOnly)) page.write(pageText(transitionPart, bitmapPath).toUtf8());
  return "file://" + pagePath;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: kavel-playback OLD NEW [SECONDS]\n");
    return 2;
  }
  // Defaults to 2 seconds and is held to 1..60: "90" gives 60, and text that is not a number
  // converts to 0 and so gives 1.
  const int seconds = args.size() > 3 ? std::clamp(args[3].toInt(), 1, 60) : 2;
  PageView view;
  view.setWindowFlag(Qt::FramelessWindowHint);
  view.setGeometry(QGuiApplication::primaryScreen()->geometry());
  view.showFullScreen();
  // Runs events for 300 ms after going full screen, so the size read below is taken after this
  // wait.
  QEventLoop settle;
  QTimer::singleShot(300, &settle, &QEventLoop::quit);
  settle.exec();

  const QSize size = view.size();
  const QImage oldPicture = loadPicture(args[1], size);
  const QImage newPicture = loadPicture(args[2], size);
  if (oldPicture.isNull() || newPicture.isNull()) {
    std::fprintf(stderr, "kavel-playback: cannot read the pictures\n");
    return 1;
  }
  QTemporaryDir folder;
  // The starting page gets an empty transition part; only the "to" pages carry an effect.
  const QString from = writePage(folder.path(), "from", oldPicture.scaled(size), {});
  std::printf("screen %dx%d, %d-second effects\n", size.width(), size.height(), seconds);
  std::printf("effect  frames  seconds  frames/s\n");
  for (int n = 0; n < kEffectCount; ++n) {
    // Returns to the old picture before each effect, so every effect starts from the same page.
    view.Navigate(from);
    const QString to = writePage(folder.path(), QString("to%1").arg(n), newPicture.scaled(size),
                                 slideTransitionPart(n, seconds));
    QEventLoop loop;
    // Connected before Navigate, so a finish signal sent during the navigation still ends this
    // loop.
    QObject::connect(&view, &PageView::effectFinished, &loop, &QEventLoop::quit);
    const int before = view.framesPainted();
    QElapsedTimer clock;
    clock.start();
    view.Navigate(to);
    loop.exec();
    const double elapsed = clock.elapsed() / 1000.0;
    const int frames = view.framesPainted() - before;
    // Rate is frames over wall time: 120 frames in 2.00 s prints 60.0.
    std::printf("%6d  %6d  %7.2f  %8.1f\n", n, frames, elapsed, frames / elapsed);
  }
  return 0;
}

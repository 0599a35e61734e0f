#pragma once
// The screen saver's show: the automatic show of one folder with the user's timing and
// effects, drawn into a window another program gave, each monitor the window spans with a
// picture of its own, composed for that monitor. It follows the window's size, draws again
// what the server asks for, and stops when the window goes away. Nothing is written, nothing
// of the interface comes up, and the pointer is left alone.

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <random>
#include <vector>

#include "app/saverscreen.h"
#include "settings/showsettings.h"
#include "slide/picturelisting.h"
#include "slide/slidepreparer.h"

class ForeignWindow;

class SaverShow : public QObject {
  Q_OBJECT
 public:
  // startIndex: the position in the folder's picture list of the first picture shown.
  SaverShow(ForeignWindow& window, ShowSettings settings, int startIndex);
  ~SaverShow() override;

  // Shows the first pictures and starts the clock.
  void start();

 signals:
  // The window is gone: there is nothing left to draw into.
  void windowGone();

 private:
  void layOutScreens();
  // Shows the pictures from index_ on, one a screen, with an effect or at once.
  void showPictures(bool withEffect);
  void prepareNext();
  void step();
  void drawFrame();
  void drawAll();
  void takeWindowEvents();
  void put(const QImage& image, QPoint at);
  qint64 now() const { return clock_.elapsed(); }

  ForeignWindow& window_;
  const ShowSettings settings_;
  std::vector<std::unique_ptr<SaverScreen>> screens_;
  PictureListing listing_;
  SlidePreparer preparer_;
  int index_ = 0;
  std::mt19937 random_{5489u};  // fixed seed, as in the program's own show
  QElapsedTimer clock_;
  QTimer stepTimer_;
  QTimer frameTimer_;
  QTimer eventTimer_;
  std::unique_ptr<QSocketNotifier> windowEvents_;
  bool gone_ = false;
  // Frames put since the last step began, and when it began: logged when its effects end.
  int framesPut_ = 0;
  qint64 stepStartMs_ = 0;
};

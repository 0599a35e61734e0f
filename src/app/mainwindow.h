#pragma once
// The main window: the slide, the caption strip under it, the three flap panels with their
// contents and the "Please wait..." box, on the border colour. It carries out the parts'
// intents.

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "core/mainview.h"
#include "pageview/pageview.h"
#include "panels/flappanel.h"
#include "panels/helpform.h"
#include "panels/optionsform.h"
#include "slide/captionstrip.h"
#include "slide/infobar.h"
#include "slide/loupeview.h"
#include "transitions/transitionsform.h"

class MainWindow : public QWidget, public MainView {
  Q_OBJECT
 public:
  MainWindow();
  ~MainWindow() override;

  void setBackColour(const QColor& colour);
  FlapPanel* flap(Flap flap) const;

  PageView* slideView;
  CaptionStrip* captionStrip;
  FlapPanel* helpPanel;         // bottom
  FlapPanel* transitionsPanel;  // right
  FlapPanel* optionsPanel;      // left
  std::unique_ptr<HelpForm> helpForm;
  std::unique_ptr<TransitionsForm> transitionsForm;
  std::unique_ptr<OptionsForm> optionsForm;
  QLabel* PictureHourGlass;
  QLabel* slideNote;     // over the slide, hidden while a page shows
  InfoBar* infoBar;      // over the bottom of the slide while the info line is shown
  LoupeView* loupeView;  // over the slide while the loupe is open
  QTimer mouseTimer;     // the poller's tick
  QTimer TimerForTransitions;

  // MainView
  bool isOpen() const override { return open_; }
  void showFlap(Flap flap) override;
  void hideFlap(Flap flap) override;
  bool flapVisible(Flap flap) const override;
  bool timingWarningVisible() const override;
  void hideTimingWarning() override;
  void setBorderColour(const QColor& colour) override;
  void clearCaption() override;
  void printCaption(const QString& text) override;
  QColor captionBackColour() const override;
  void setCaptionTextColour(const QColor& colour) override;
  void navigateSlide(const QString& address) override;
  void showSlidePage(const QString& address, const QString& pageText, const QString& bitmapPath,
                     const QImage& bitmap) override;
  bool slideLoading() const override;
  void showSlide(const QImage& bitmap, std::optional<PageEffect> effect) override;
  void showSlideFrame(const QImage& frame) override;
  bool slideEffectPlaying() const override;
  void setSlideBackground(const QColor& colour) override;
  qreal slidePixelRatio() const override;
  void showSlideNote(const QString& text, const QColor& back, const QColor& fore) override;
  void showInfoLine(const QString& text, const QColor& back, const QColor& fore) override;
  void hideInfoLine() override;
  void showLoupe(const QImage& picture, const QRect& pictureOnSlide,
                 const QColor& surround) override;
  void hideLoupe() override;
  void setWaitCursor(bool on) override;
  void showPleaseWait(bool visible) override;

  // Closes the window for good: its timers stop and it shows nothing more.
  void unload();

 signals:
  void keyDown(int virtualKey);
  void mouseMovedTwips(int x, int y);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool open_ = true;
};

/*
 * Builds the main window and carries out the MainView calls, each by forwarding to one child. The
 * children are the slide view (which holds the note, loupe and info bar as its own children), the
 * caption strip, the three flap panels with the forms that fill them, and the "Please wait..."
 * box. Calls that put new content on the slide hide the note first. Showing a flap, the loupe or
 * the wait box restacks it so it is seen. unload clears the flag isOpen reports, stops both timers
 * and closes the window.
 */
#include "app/mainwindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/colourvalue.h"
#include "core/layout.h"
#include "core/twips.h"
#include "core/virtualkeys.h"

MainWindow::MainWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setWindowTitle(layout::kWindowTitle);
  setAutoFillBackground(true);
  setBackColour(Qt::white);
  setMouseTracking(true);

  slideView = new PageView(this);
  slideView->setBitmapsAtDevicePixels(true);  // the slide bitmap is composed for this screen
  slideView->hide();
  captionStrip = new CaptionStrip(this);
  helpPanel = new FlapPanel(colourFromValue(layout::kHelpPanelColour), this);
  transitionsPanel = new FlapPanel(colourFromValue(layout::kTransitionsPanelColour), this);
  optionsPanel = new FlapPanel(colourFromValue(layout::kOptionsPanelColour), this);
  // The panel size is converted once; the help flap takes it as height with zero width, the side
  // flaps as width with zero height.
  const int panel = twipSizeToPixels(layout::kPanelSize);
  helpPanel->resize(0, panel);
  transitionsPanel->resize(panel, 0);
  optionsPanel->resize(panel, 0);
  for (FlapPanel* p : {helpPanel, transitionsPanel, optionsPanel}) p->hide();
  // Each form is built on a panel that already exists; the window owns the forms while the panels
  // own their controls.
  helpForm = std::make_unique<HelpForm>(helpPanel);
  transitionsForm = std::make_unique<TransitionsForm>(transitionsPanel);
  optionsForm = std::make_unique<OptionsForm>(optionsPanel);

  // A child of the slide, so that it is over the slide and under whatever is over the slide;
  // presses go through to the slide as on any page.
  slideNote = new QLabel(slideView);
  slideNote->setAttribute(Qt::WA_TransparentForMouseEvents);
  slideNote->setAutoFillBackground(true);
  slideNote->setAlignment(Qt::AlignCenter);
  slideNote->setWordWrap(true);
  slideNote->setTextFormat(Qt::PlainText);
  slideNote->setFont(captionStrip->font());
  slideNote->hide();
  // Sibling widgets stack in the order they are made, so the note lies under the loupe and both
  // lie under the info bar.
  loupeView = new LoupeView(slideView);
  infoBar = new InfoBar(slideView);  // made last: over the loupe too
  infoBar->setFont(captionStrip->font());

  PictureHourGlass = new QLabel("Please wait...", this);
  PictureHourGlass->setAutoFillBackground(true);
  PictureHourGlass->setPalette(QPalette(Qt::white));
  PictureHourGlass->setFrameStyle(QFrame::Box);
  QFont hourGlassFont = PictureHourGlass->font();
  hourGlassFont.setPointSizeF(designPoints(hourGlassFont.pointSizeF()));
  PictureHourGlass->setFont(hourGlassFont);
  // A margin of six pixels is written in twips and converted back, so it goes through
  // twipSizeToPixels like the other sizes.
  PictureHourGlass->setMargin(twipSizeToPixels(6 * kTwipsPerPixel));
  // Sized last, after the font and margin are set, so the box fits its text.
  PictureHourGlass->adjustSize();

  mouseTimer.setInterval(layout::kTickMs);
  TimerForTransitions.setInterval(layout::kTickMs);
}

// The forms' controls belong to their panels; the forms only name them.
MainWindow::~MainWindow() = default;

void MainWindow::setBackColour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colour);
  setPalette(palette);
}

FlapPanel* MainWindow::flap(Flap flap) const {
  // Each Flap value has its case; the return after the switch only serves a value outside them,
  // which gets the help panel.
  switch (flap) {
    case Flap::Help:
      return helpPanel;
    case Flap::Transitions:
      return transitionsPanel;
    case Flap::Options:
      return optionsPanel;
  }
  return helpPanel;
}

void MainWindow::showFlap(Flap which) {
  FlapPanel* panel = flap(which);
  panel->show();
  // Raised so the flap shown last lies above its sibling panels and the slide.
  panel->raise();
}

void MainWindow::hideFlap(Flap which) {
  flap(which)->hide();
}
bool MainWindow::flapVisible(Flap which) const {
  return flap(which)->isVisible();
}
bool MainWindow::timingWarningVisible() const {
  return transitionsForm->PictureTimingWarning->isVisible();
}
void MainWindow::hideTimingWarning() {
  transitionsForm->PictureTimingWarning->hide();
}

void MainWindow::setBorderColour(const QColor& colour) {
  captionStrip->setBackColour(colour);
  setBackColour(colour);
}

void MainWindow::clearCaption() {
  captionStrip->clear();
}
void MainWindow::printCaption(const QString& text) {
  captionStrip->print(text);
  captionStrip->show();
}
QColor MainWindow::captionBackColour() const {
  return captionStrip->backColour();
}
void MainWindow::setCaptionTextColour(const QColor& colour) {
  captionStrip->setTextColour(colour);
}

// This call, showSlidePage and showSlide hide the note before new content; showSlideFrame does
// not, so a note shown stays over the frames.
void MainWindow::navigateSlide(const QString& address) {
  slideNote->hide();
  slideView->Navigate(address);
}
void MainWindow::showSlidePage(const QString& address, const QString& pageText,
                               const QString& bitmapPath, const QImage& bitmap) {
  slideNote->hide();
  slideView->ShowPage(address, pageText, bitmapPath, bitmap);
}
void MainWindow::showSlide(const QImage& bitmap, std::optional<PageEffect> effect) {
  slideNote->hide();
  slideView->Show(bitmap, effect);
}

void MainWindow::showSlideFrame(const QImage& frame) {
  slideView->ShowFrame(frame);
}
bool MainWindow::slideEffectPlaying() const {
  return slideView->effectPlaying();
}

void MainWindow::showSlideNote(const QString& text, const QColor& back, const QColor& fore) {
  QPalette palette = slideNote->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::WindowText, fore);
  slideNote->setPalette(palette);
  slideNote->setText(text);
  // The note takes the slide's whole rectangle at each showing, so it matches the slide's size at
  // that moment.
  slideNote->setGeometry(slideView->rect());
  slideNote->show();
}

bool MainWindow::slideLoading() const {
  return slideView->Busy();
}
void MainWindow::setSlideBackground(const QColor& colour) {
  slideView->setBackground(colour);
}

qreal MainWindow::slidePixelRatio() const {
  return slideView->devicePixelRatioF();
}

void MainWindow::showInfoLine(const QString& text, const QColor& back, const QColor& fore) {
  infoBar->showText(text, back, fore);
}
void MainWindow::hideInfoLine() {
  infoBar->hide();
}

void MainWindow::showLoupe(const QImage& picture, const QRect& pictureOnSlide,
                           const QColor& surround) {
  loupeView->showPicture(picture, pictureOnSlide, surround);
  // The loupe appears over the slide, then the info bar, if shown, is raised again to stay above
  // it.
  if (infoBar->isVisible()) infoBar->raise();
}
void MainWindow::hideLoupe() {
  loupeView->release();
}

void MainWindow::setWaitCursor(bool on) {
  if (on)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void MainWindow::showPleaseWait(bool visible) {
  PictureHourGlass->setVisible(visible);
  // Raised only when shown; hiding needs no restack.
  if (visible) PictureHourGlass->raise();
}

void MainWindow::unload() {
  // open_ goes false before the close, so anything asking isOpen while the window closes already
  // finds it closed.
  open_ = false;
  mouseTimer.stop();
  TimerForTransitions.stop();
  close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  emit keyDown(virtualKeyFromQt(event->key()));
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Rounded to whole pixels, then each axis is converted to twips.
  emit mouseMovedTwips(pixelsToTwips(p.x()), pixelsToTwips(p.y()));
}

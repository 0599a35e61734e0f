#pragma once
// What the parts ask of the main window, as intents: show or hide a flap, write the caption,
// navigate the slide. The window carries them out; no part touches its widgets.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

#include "pageview/pagetext.h"

enum class Flap { Help, Transitions, Options };

class MainView {
 public:
  virtual ~MainView() = default;

  // False once the window was closed on the way out: nothing more is shown.
  virtual bool isOpen() const = 0;

  // Shows the flap in front of the slide.
  virtual void showFlap(Flap flap) = 0;
  virtual void hideFlap(Flap flap) = 0;
  virtual bool flapVisible(Flap flap) const = 0;
  virtual bool timingWarningVisible() const = 0;
  virtual void hideTimingWarning() = 0;

  // The border colour: the margins around the slide and the caption strip's background.
  virtual void setBorderColour(const QColor& colour) = 0;

  virtual void clearCaption() = 0;
  virtual void printCaption(const QString& text) = 0;
  virtual QColor captionBackColour() const = 0;
  virtual void setCaptionTextColour(const QColor& colour) = 0;

  // Reads the page now and shows it; slideLoading() is true while a page is read.
  virtual void navigateSlide(const QString& address) = 0;
  // Shows the page of this text as if read from address, with the bitmap at bitmapPath taken
  // from memory: the slide is shown without its files, which are written when the program ends.
  virtual void showSlidePage(const QString& address, const QString& pageText,
                             const QString& bitmapPath, const QImage& bitmap) = 0;
  virtual bool slideLoading() const = 0;
  // Shows a composed slide bitmap from memory, with the effect the slide page would carry:
  // for a step whose page or bitmap could not be written.
  virtual void showSlide(const QImage& bitmap, std::optional<PageEffect> effect) = 0;
  // Replaces the slide on show with the next frame of a moving picture, without effect; the
  // slide's page and bitmap files stay as they are.
  virtual void showSlideFrame(const QImage& frame) = 0;
  // True while the slide's page-enter effect plays.
  virtual bool slideEffectPlaying() const = 0;
  // What shows around the slide bitmap, should it fall short of the slide area.
  virtual void setSlideBackground(const QColor& colour) = 0;
  // Device pixels to a logical pixel where the slide is shown: its bitmap is drawn that dense.
  virtual qreal slidePixelRatio() const = 0;
  // One line over the whole slide, on back in fore, in the caption's font: what a folder
  // with nothing to show shows. Any page shown afterwards takes it away.
  virtual void showSlideNote(const QString& text, const QColor& back, const QColor& fore) = 0;
  // The info line over the bottom of the slide, in the caption's font, on back in fore; it
  // stays over every page shown until hidden.
  virtual void showInfoLine(const QString& text, const QColor& back, const QColor& fore) = 0;
  virtual void hideInfoLine() = 0;
  // The loupe over the whole slide: picture at its own pixels around the pointer, where
  // pictureOnSlide is the place the fitted slide shows it; until hidden.
  virtual void showLoupe(const QImage& picture, const QRect& pictureOnSlide,
                         const QColor& surround) = 0;
  virtual void hideLoupe() = 0;
  // The hourglass over the main window while a step is under way.
  virtual void setWaitCursor(bool on) = 0;
  // The "Please wait..." box in the slide's top-left corner.
  virtual void showPleaseWait(bool visible) = 0;
};

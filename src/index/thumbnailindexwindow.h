#pragma once
// The thumbnail index window: full screen, black, with the page area holding sixteen slots and
// the scroll bar that turns the pages, and the rotate strip below it. It shows what it is
// given and reports clicks; the index decides what they mean. It is drawn over the whole of
// the main window rather than as a window of its own, so that no window system can leave it
// behind the full-screen slide (Wayland compositors decide the stacking of windows).

#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <optional>

#include "index/indexpages.h"

class ThumbnailSlot;
class ThumbnailCaption;

class ThumbnailIndexWindow : public QWidget {
  Q_OBJECT
 public:
  // host: the main window it covers; none: a frameless window of its own.
  explicit ThumbnailIndexWindow(QWidget* host = nullptr);

  // Fills the screen and centres the page area on it (twips).
  void layoutForScreen(int screenWidth, int screenHeight);

  void hideAllSlots();
  // Shows slot (1..16) with a thumbnail (stretched into it) and its caption.
  void showSlot(int slot, const QImage& thumbnail, const QString& caption);
  bool slotShown(int slot) const;

  // The line under the page saying which page it is.
  void setPageLine(const QString& line);

  // Rotate mode: the window's own background, the strip's and the rotate check box's.
  void paintRotateBackgrounds(const QColor& colour);
  // The pointer over the sixteen thumbnail images; none: the default one.
  void setThumbnailPointer(const std::optional<QCursor>& pointer);

  QWidget* thumbnailPanel;    // the page area
  QScrollBar* pageScrollBar;  // inside the page area; its value is the page shown
  std::array<ThumbnailSlot*, kSlotsPerPage> thumbnailImages;
  std::array<ThumbnailCaption*, kSlotsPerPage> thumbnailCaptions;
  QWidget* PictureRotateBack;  // the rotate strip
  QCheckBox* CheckRotate;
  QLabel* pageLabel;  // in the strip, under the page's right end

 signals:
  void keyDown(int virtualKey);
  void mouseReleased();  // on the background, the page area or the rotate strip
  void thumbnailReleased(int slot);
  void captionPressed(int slot);
  // The wheel turned anywhere over the index, in eighths of a degree (120 a notch), up positive.
  void wheelTurned(int angleDelta);

 protected:
  // Its controls take no keyboard focus: every key comes here.
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Presses and moves over the index are its own: they must not go on to the main window
  // beneath, where a press is a step and a move is edge tracking.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void buildSlots();
  void buildRotateStrip();
};

#pragma once
// The thumbnail index window: full screen, black, with the page area, its scroll bar and the
// rotation strip below it.

#include <QScrollBar>
#include <QWidget>

class ThumbnailIndexWindow : public QWidget {
  Q_OBJECT
 public:
  ThumbnailIndexWindow();

  // Fills the screen and centres the page area on it (twips).
  void layoutForScreen(int screenWidth, int screenHeight);

  QWidget* thumbnailPanel;     // the page area
  QScrollBar* pageScrollBar;   // inside the page area
  QWidget* PictureRotateBack;  // rotation strip

 signals:
  void keyDown(int virtualKey);
  void mouseReleased();  // on the background, the page area or the rotation strip

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

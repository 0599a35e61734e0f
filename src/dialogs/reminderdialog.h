#pragma once
// The reminder window shown at start-up: the about picture and a few lines on how to use the
// program, "Don't remind me again" and "OK", on white.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/dialogwindow.h"

class ReminderDialog : public DialogWindow {
  Q_OBJECT
 public:
  explicit ReminderDialog(QWidget* owner = nullptr);

  QLabel* LabelSale;
  QLabel* aboutPicture;
  QLabel* helpKeyLabel;      // "Type F1 key for Help"
  QLabel* bottomEdgeLabel;   // "Or move the mouse to the bottom of the screen"
  QLabel* screenEdgesLabel;  // the thumbnails and the flaps at the edges
  QCheckBox* dontRemindCheck;
  QPushButton* okButton;

  // Keeps the reminder above the program's other windows, or lets it go behind again.
  void setTopmost(bool topmost);

 signals:
  void okReleased();

 private:
  QLabel* addLabel(const QString& text, const QRect& twips, qreal pointSize,
                   Qt::Alignment alignment);
};

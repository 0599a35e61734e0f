#pragma once
// The reminder window shown at start-up.

#include <QWidget>

class ReminderDialog : public QWidget {
  Q_OBJECT
 public:
  ReminderDialog();

  // Keeps the reminder above the main window, or lets it go behind again.
  void setTopmost(bool topmost);
};

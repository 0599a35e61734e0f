#pragma once
// A dialog window of the program: a title bar without a close button, so that the dialog's
// own buttons are the only way out; close requests of the window system are refused. It
// keeps its design size and comes up centred on the screen.

#include <QWidget>

class DialogWindow : public QWidget {
  Q_OBJECT
 public:
  // owner: the window the dialog stays in front of; size in twips (the inner area).
  DialogWindow(QWidget* owner, QSize twips, Qt::WindowFlags extraFlags = {});

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

#pragma once
// A dialog window of the program: a title bar without a close, minimise or maximise button, so
// that the dialog's own buttons are the only way out; close requests of the window system are
// refused, and a minimised dialog comes straight back with its owner, which the window
// manager minimises with it: the program waits on the dialog and must never wait unseen. It
// keeps its design size and comes up centred over its owner.

#include <QWidget>
#include <optional>

#include "desktop/dialogcount.h"

class DialogWindow : public QWidget {
  Q_OBJECT
 public:
  // owner: the window the dialog stays in front of; size in twips (the inner area).
  DialogWindow(QWidget* owner, QSize twips, Qt::WindowFlags extraFlags = {});

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QRect ownerArea() const;
  QWidget* ownerWindow() const;
  void comeBackSoon();
  void comeBack();

  std::optional<DialogOnScreen> onScreen_;
};

// Where a dialog of this size goes to be centred on the area.
QPoint placeCentred(QSize dialog, const QRect& area);

#pragma once
// The folder chooser's drive list: a drop-down that says when it is about to drop, so that
// the drives it offers can be read again first (media come and go while the program runs).

#include <QComboBox>

class DriveList : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveList(QWidget* parent = nullptr) : QComboBox(parent) {}

  void showPopup() override;

 signals:
  void aboutToDrop();
};

#pragma once
// The folder chooser window.

#include <QWidget>

class FolderChooser : public QWidget {
  Q_OBJECT
 public:
  FolderChooser();
};

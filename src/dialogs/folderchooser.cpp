#include "dialogs/folderchooser.h"

FolderChooser::FolderChooser() : QWidget(nullptr, Qt::Dialog) {
  setWindowTitle("Select a folder");
}

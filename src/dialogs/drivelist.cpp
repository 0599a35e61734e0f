/*
 * Emits aboutToDrop before the list opens, so drives are reread first.
 */
#include "dialogs/drivelist.h"

void DriveList::showPopup() {
  emit aboutToDrop();
  QComboBox::showPopup();
}

/*
 * A file-wide counter that each DialogOnScreen raises when made and lowers when destroyed.
 */
#include "desktop/dialogcount.h"

namespace {
int dialogsUp = 0;
}  // namespace

int openDialogCount() {
  return dialogsUp;
}

DialogOnScreen::DialogOnScreen() {
  ++dialogsUp;
}

DialogOnScreen::~DialogOnScreen() {
  --dialogsUp;
}

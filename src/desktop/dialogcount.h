#pragma once
// How many of the program's dialogs are on screen. Work done behind the user's back (the
// thumbnail builder) rests while one is up: the user is choosing something that may change
// what that work is for.

// The number of dialogs shown now; read and changed on the interface thread.
int openDialogCount();

// Counts a dialog as up for as long as it lives.
class DialogOnScreen {
 public:
  DialogOnScreen();
  ~DialogOnScreen();
  DialogOnScreen(const DialogOnScreen&) = delete;
  DialogOnScreen& operator=(const DialogOnScreen&) = delete;
};

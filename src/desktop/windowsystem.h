#pragma once
// Which window system the program runs on, for the few things that differ between them.

// True on Qt's Wayland platform: no program may move the pointer or place its own windows
// there, and the pointer is known only over the program's own windows.
bool waylandSession();

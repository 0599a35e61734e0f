#pragma once
// The screen's colour profile, as colour tools publish it on X11: the _ICC_PROFILE property of
// the root window (the freedesktop "ICC Profiles in X" convention; _ICC_PROFILE_1 and on are
// further monitors, the first one is the primary's). Wayland has no such thing in Qt 6.4: there
// the screen is taken for sRGB.

#include <QByteArray>

// The primary screen's profile; empty when there is none, or no X server to ask.
QByteArray x11ScreenProfile();

// Reads it and hands it to the colour stage: called once at start-up, before any picture.
void useScreenProfile();

#pragma once
// The program as a screen saver: the automatic show drawn into the window a screen saver
// gives (or the root window), until SIGTERM or SIGINT comes or the window goes away.

#include "app/commandline.h"
#include "app/startpoint.h"

class Paths;

// Runs the show and ends the process with status 0 when the show was ended; returns 1 when
// the display or the window cannot be had. opened: a folder or picture to show instead of the
// settings' folder.
int RunScreensaverMode(int& argc, char** argv, const SaverTarget& target, const Paths& paths,
                       const OpenRequest& opened);

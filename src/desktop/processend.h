#pragma once
// How the process ends, whichever way the program is left: once the files written in the
// background (the slide bitmap of the last step) are on disk, and without anything else. No
// destructor runs and no worker thread is joined: a worker may be stuck for good reading from
// a dead network mount, and must not keep the program from ending. Every other file of ours
// was written whole when it changed, so nothing is lost.

// Waits for the background writes, flushes the standard streams and ends with status.
[[noreturn]] void endProcessAfterWrites(int status);

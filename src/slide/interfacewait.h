#pragma once
// Work the slide cannot go on without (decoding the picture to show when it was not prepared
// ahead, or waiting for the worker that prepares it) runs off the interface thread, which
// waits for it with its events flowing: the window is drawn, effects play, and a key that ends
// the program (Escape, End, Q) is answered at once, however long a file takes to decode. Every
// other key and mouse button pressed meanwhile is dropped, as keys that arrive while one is
// handled always are, so nothing else the slide decides runs in between: what the slide does
// next, it does in the same order once the work is done.

#include <functional>

// Runs work on a thread of its own and returns when it is done. Off the interface thread, or
// without an application, work runs here.
void waitWithEventsFlowing(const std::function<void()>& work);

// Whether the interface thread waits so now: a key that ends the program goes through even
// while another is handled.
bool interfaceWaitsForWork();

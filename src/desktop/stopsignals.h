#pragma once
// SIGTERM and SIGINT in the screen saver: the screen saver ends its show by sending one of
// them, and kills a show that does not end soon after. The process then ends at once, from a
// thread that does nothing but wait for them, whatever the interface thread is doing (composing
// a large picture, reading from a slow disk): the writes in the background are finished first
// (processend.h), and nothing else is waited for. The handler only writes a byte into a pipe,
// which is all a signal handler may safely do.

// Catches the two signals from now on, ending the process with status 0 when one comes. False
// when they could not be caught: they then end the process as they do by default.
bool endProcessOnStopSignals();

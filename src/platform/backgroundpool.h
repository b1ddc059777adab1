#pragma once

#include <QThreadPool>
#include <chrono>

// The program's one pool of worker threads. Whatever the GUI thread hands off runs here (through
// QtConcurrent::run, or start() for work whose end nobody waits for): file lookups for the
// playlist, folder listings, and players giving up their libmpv handles. The GUI thread never waits on this work; it takes results from its event loop.
//
// Work here may block for long (a network folder or stream that stopped answering), so the pool
// allows more threads than there are processors. It is never destroyed: a stalled task must not
// keep the program from ending.
QThreadPool &backgroundPool();

// Waits, at most `within`, for the pool's work to end; false when some was still running then.
bool backgroundPoolDone(std::chrono::milliseconds within);

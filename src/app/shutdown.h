#pragma once

#include <chrono>

// Waits, at most `within`, for the work that goes on after the windows have closed: movie players
// shutting down on their own threads and folders still being read on the thread pool. False when
// some of it had not ended by then; the program must then end without waiting for it, since
// QApplication's own wait for the pool has no end and a stream or a network folder may stall.
bool backgroundWorkEnded(std::chrono::milliseconds within);

#pragma once

#include <QByteArray>

struct mpv_handle;

// One libmpv handle with video made and initialised ahead of need, on the background pool, so that
// the next movie window's player does not pay for it: creating the core, loading the on-screen
// controller and reading the font configuration happen while the current item plays. GUI thread only.
namespace SpareHandle {

// Makes a handle for video that opens the audio output `audioOutput` (empty: mpv tries them all),
// unless one is ready or being made. `make` runs on the background pool and returns an
// initialised handle or nullptr.
void prepare(const QByteArray &audioOutput, mpv_handle *(*make)(const QByteArray &audioOutput));
// The ready handle, when it was made for `audioOutput`; nullptr otherwise (one made for another
// output is given up).
mpv_handle *take(const QByteArray &audioOutput);
// Gives up the ready handle, and any being made, for good: the program is ending.
void discard();

} // namespace SpareHandle

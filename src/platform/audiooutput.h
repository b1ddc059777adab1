#pragma once

#include <QByteArray>

// The audio output of every player in this process, settled by the first one that opens any.
//
// A new libmpv handle tries each audio output in turn (PipeWire, PulseAudio, ALSA, then SDL, whose
// probe alone sleeps 100 ms), and each failed try prints to stderr on a machine without sound.
// Every movie window has a handle of its own, so later players are told what the first one found
// and try nothing. GUI thread only.

// The `ao` option for a new player: what the first player opened ("null" when no device could be
// opened), or empty while none has opened an output yet, and mpv is to try them all.
QByteArray chosenAudioOutput();
// A player's `current-ao` once it has opened its output; the first report settles the choice.
void noteOpenedAudioOutput(const QByteArray &name);
// Forgets the choice, so the next player tries every output again (tests).
void resetAudioOutputChoice();

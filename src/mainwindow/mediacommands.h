#pragma once

#include <QString>
#include <functional>

// How the desktop's media commands (media keys, the panel's player applet) map onto the program's
// own: pure rules, tested without a window.

// The movie window the desktop's commands act on: none, or its video playing or paused (a user's
// pause, or the end of its video).
enum class MovieState { None, Playing, Paused };
enum class MediaCommand { Play, Pause, PlayPause };
// What the main window does for a command: nothing, resume or pause the movie, or play the
// playlist's current row as a double click on it would.
enum class MediaAction { None, Resume, Pause, StartList };

MediaAction mediaActionFor(MediaCommand command, MovieState state);

// The item before `current` (1-based; 0: none played yet) in list order among `count` items,
// skipping items turned down by `playable`. Repeat mode (1) goes round from the first item to
// the last, as the next item goes round from the last to the first; the other modes stop at the
// first. The current item itself comes last, in repeat mode only. 0 when there is none.
int previousItem(int current, int count, int mode, const std::function<bool(int)> &playable);

// A file name or address as the desktop shows it: its title (the file name without folder and
// extension) and its address (file: for a file, an Internet address as it stands).
QString mediaTitleOf(const QString &fileOrAddress);
QString mediaUrlOf(const QString &fileOrAddress);

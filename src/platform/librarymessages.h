#pragma once

#include <QLoggingCategory>

// What libmpv and the audio libraries it loads have to say: off by default. It is about files,
// devices and drivers whose outcome the user sees anyway, and on a machine without sound it comes
// to a screenful per video. mpv's errors come as warnings, its warnings and news as info, its
// details as debug.
Q_DECLARE_LOGGING_CATEGORY(lcPlayerLibraries)

// Call once, before the first player is made. Sends the audio libraries' own messages to the
// category instead of stderr; `verbose` turns every level of the category on.
void routeLibraryMessages(bool verbose);

// The lowest mpv message level the category would show, in mpv's spelling ("no" for none).
const char *libraryMessageLevel();

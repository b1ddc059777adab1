#include "librarymessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>

Q_LOGGING_CATEGORY(lcPlayerLibraries, "vidorra.mpv", QtCriticalMsg)

namespace {

// ALSA prints its errors to stderr itself, from whichever thread probes it (mpv's own output and
// the outputs that go through SDL or OpenAL all try it). They are the errors of a try that mpv
// recovers from by trying the next output.
void alsaError(const char *file, int line, const char *function, int err, const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qCInfo(lcPlayerLibraries, "[alsa] %s:%d:(%s) %s%s%s", file, line, function, text, err ? ": " : "",
           err ? snd_strerror(err) : "");
}

} // namespace

void routeLibraryMessages(bool verbose)
{
    if (verbose)
        QLoggingCategory::setFilterRules(QLatin1String(lcPlayerLibraries().categoryName()) + QStringLiteral("=true"));
    snd_lib_error_set_handler(alsaError);
    // PipeWire logs to stderr when it finds no configuration or no server, and offers no hook
    // before mpv starts it; a level the user set stays theirs.
    if (!verbose && !qEnvironmentVariableIsSet("PIPEWIRE_DEBUG"))
        qputenv("PIPEWIRE_DEBUG", "0");
}

const char *libraryMessageLevel()
{
    const QLoggingCategory &category = lcPlayerLibraries();
    if (category.isDebugEnabled())
        return "v";
    if (category.isInfoEnabled())
        return "info";
    if (category.isWarningEnabled())
        return "error";
    return "no";
}

#include "mpvplayer.h"

#include "audiooutput.h"
#include "backgroundpool.h"
#include "filenames.h"
#include "librarymessages.h"
#include "memoryarenas.h"
#include "sparehandle.h"
#include "videoinput.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QMetaObject>
#include <QPointer>
#include <optional>

namespace {

// Every observed property, spelled once; its reply id is its index here.
enum PropertyId : quint64 {
    PropPause,
    PropEofReached,
    PropPausedForCache,
    PropVolume,
    PropMute,
    PropFullScreen,
    PropCurrentAo,
    PropDuration,
    PropTimePos,
    PropCount
};
struct ObservedProperty {
    const char *name;
    mpv_format format;
};
constexpr ObservedProperty kObservedProperties[PropCount] = {
    {"pause", MPV_FORMAT_FLAG}, {"eof-reached", MPV_FORMAT_FLAG}, {"paused-for-cache", MPV_FORMAT_FLAG},
    {"volume", MPV_FORMAT_DOUBLE}, {"mute", MPV_FORMAT_FLAG}, {"fullscreen", MPV_FORMAT_FLAG},
    {"current-ao", MPV_FORMAT_STRING}, {"duration", MPV_FORMAT_DOUBLE}, {"time-pos", MPV_FORMAT_DOUBLE},
};

// mpv's own bindings are off (they include quitting), so the one a user expects of a video, a
// double click for full screen, is given back. With the built-in bindings off, mpv ignores a
// section that only offers defaults, so this one is forced; the controller's own sections are
// enabled later and still come first inside its bar.
constexpr const char *kVideoBindingsSection = "video-window";
constexpr const char *kVideoBindings = "MBTN_LEFT_DBL cycle fullscreen";

constexpr int kNetworkTimeoutSeconds = 15;

// Options every handle gets. No user configuration is read, no outside downloader is started for an
// address, and the only scripts are mpv's built-in on-screen controller.
constexpr const char *kCommonOptions[][2] = {
    {"config", "no"},
    {"terminal", "no"},
    {"input-terminal", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"ytdl", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    // Scripts from a user's folder never run; the on-screen controller is built in.
    {"load-scripts", "no"},
    {"keep-open", "yes"},
    {"keep-open-pause", "no"},
    {"idle", "yes"},
    {"hwdec", "no"},
    // A machine without sound plays on the null output, and `current-ao` then says so: later
    // players are told to use it rather than try every device again.
    {"audio-fallback-to-null", "yes"},
};

void releaseInBackground(mpv_handle *handle, mpv_render_context *render = nullptr)
{
    // mpv_terminate_destroy waits for the core, which may sit in a network read until the
    // timeout: never on the GUI thread. Ending the program waits for the pool only so long.
    // A render context goes first: it must not outlive its core.
    backgroundPool().start([handle, render] {
        if (render)
            freeRenderContext(render);
        mpv_terminate_destroy(handle);
        returnFreedMemory();
    });
}

// A started core; nullptr when mpv cannot be created or started. Safe on any thread. A spare made
// ahead of its player is given no sound: the player sets it when it takes the core.
mpv_handle *newHandle(MpvPlayer::VideoOutput video, const QByteArray &audioOutput,
                      const PlayerSound &sound = {})
{
    mpv_handle *h = mpv_create();
    if (!h)
        return nullptr;
    // Asked for first, so that what mpv says while it starts goes the same way.
    mpv_request_log_messages(h, libraryMessageLevel());
    for (const auto &option : kCommonOptions)
        mpv_set_option_string(h, option[0], option[1]);
    mpv_set_option_string(h, "network-timeout", QByteArray::number(kNetworkTimeoutSeconds).constData());
    if (video == MpvPlayer::VideoOutput::RenderApi) {
        mpv_set_option_string(h, "vo", "libmpv");
        // Decoding is in software; probing the graphics drivers' decoders only costs time.
        mpv_set_option_string(h, "gpu-hwdec-interop", "no");
        mpv_set_option_string(h, "osc", "yes");
    } else {
        mpv_set_option_string(h, "vo", "null");
        mpv_set_option_string(h, "osc", "no");
    }
    if (!audioOutput.isEmpty())
        mpv_set_option_string(h, "ao", audioOutput.constData());
    if (sound.volume) {
        double volume = *sound.volume;
        mpv_set_option(h, "volume", MPV_FORMAT_DOUBLE, &volume);
    }
    if (sound.mute) {
        int mute = *sound.mute ? 1 : 0;
        mpv_set_option(h, "mute", MPV_FORMAT_FLAG, &mute);
    }
    if (mpv_initialize(h) < 0) {
        releaseInBackground(h);
        return nullptr;
    }
    return h;
}

mpv_handle *newVideoHandle(const QByteArray &audioOutput)
{
    return newHandle(MpvPlayer::VideoOutput::RenderApi, audioOutput);
}

} // namespace

MpvPlayer::MpvPlayer(VideoOutput video, const PlayerSound &sound, QObject *parent)
    : QObject(parent)
    , m_video(video)
{
    // Without a picture there is nobody to hear it either (tests, no display).
    m_audioOutput = video == VideoOutput::RenderApi ? chosenAudioOutput() : QByteArrayLiteral("null");
    mpv_handle *h = video == VideoOutput::RenderApi ? SpareHandle::take(m_audioOutput) : nullptr;
    if (h) {
        // A core that has never opened anything answers at once, and the values are in place
        // before the observers below report their first ones.
        if (sound.volume) {
            double volume = *sound.volume;
            mpv_set_property(h, "volume", MPV_FORMAT_DOUBLE, &volume);
        }
        if (sound.mute) {
            int mute = *sound.mute ? 1 : 0;
            mpv_set_property(h, "mute", MPV_FORMAT_FLAG, &mute);
        }
    } else {
        h = newHandle(video, m_audioOutput, sound);
    }
    if (!h)
        return;
    for (quint64 id = 0; id < PropCount; ++id)
        mpv_observe_property(h, id, kObservedProperties[id].name, kObservedProperties[id].format);
    const char *define[] = {"define-section", kVideoBindingsSection, kVideoBindings, "force", nullptr};
    mpv_command_async(h, 0, define);
    const char *enable[] = {"enable-section", kVideoBindingsSection, nullptr};
    mpv_command_async(h, 0, enable);
    m_handle = h;
    // The wakeup callback runs on an mpv thread: it may only queue a call into the GUI thread.
    mpv_set_wakeup_callback(
        h,
        [](void *ctx) {
            QMetaObject::invokeMethod(static_cast<MpvPlayer *>(ctx), &MpvPlayer::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    if (!m_handle)
        return;
    // Once this returns no callback runs any more, so the queued calls above never outlive us.
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    releaseInBackground(m_handle, m_adoptedRender);
}

void MpvPlayer::adoptRenderContext(mpv_render_context *render)
{
    if (!m_handle) {
        freeRenderContext(render);
        return;
    }
    // No more frames are announced to the surface that gives it up.
    mpv_render_context_set_update_callback(render, nullptr, nullptr);
    // A core has one render context at a time: a second one is only made once this is gone.
    Q_ASSERT(!m_adoptedRender);
    m_adoptedRender = render;
}

void MpvPlayer::setPaused(bool paused)
{
    if (!m_handle)
        return;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(m_handle, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::setVolume(double volume)
{
    if (!m_handle)
        return;
    mpv_set_property_async(m_handle, 0, kObservedProperties[PropVolume].name, MPV_FORMAT_DOUBLE, &volume);
}

void MpvPlayer::command(const QStringList &args)
{
    if (!m_handle || args.isEmpty())
        return;
    // mpv takes file names as the system's bytes; every other argument is plain UTF-8, which the
    // conversion leaves as it is.
    std::vector<QByteArray> bytes;
    bytes.reserve(args.size());
    for (const QString &a : args)
        bytes.push_back(fileNameToBytes(a));
    std::vector<const char *> argv;
    for (const QByteArray &a : bytes)
        argv.push_back(a.constData());
    argv.push_back(nullptr);
    mpv_command_async(m_handle, 0, argv.data());
}

void MpvPlayer::drainEvents()
{
    while (m_handle) {
        mpv_event *event = mpv_wait_event(m_handle, 0);
        switch (event->event_id) {
        case MPV_EVENT_NONE:
            return;
        case MPV_EVENT_START_FILE:
            Q_EMIT startFile();
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            prepareNextPlayer();
            Q_EMIT playbackRestart();
            break;
        case MPV_EVENT_SEEK:
            Q_EMIT seeking();
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(event->data);
            Q_EMIT endFile(end->reason, end->error);
            break;
        }
        case MPV_EVENT_LOG_MESSAGE:
            logMessage(static_cast<mpv_event_log_message *>(event->data));
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *prop = static_cast<mpv_event_property *>(event->data);
            handlePropertyChange(event->reply_userdata, prop->format, prop->data);
            break;
        }
        case MPV_EVENT_SHUTDOWN:
            // The core is going away: nothing more will come from it.
            return;
        default:
            break;
        }
    }
}

void MpvPlayer::prepareNextPlayer()
{
    // While this video plays, the core for the next movie window gets ready in the background.
    // Headless players (tests) have nothing to gain from it.
    if (m_video != VideoOutput::RenderApi || m_preparedNext)
        return;
    m_preparedNext = true;
    prepareSpare();
}

void MpvPlayer::prepareSpare()
{
    SpareHandle::prepare(chosenAudioOutput(), newVideoHandle);
}

void MpvPlayer::handlePropertyChange(quint64 id, int format, void *data)
{
    if (id >= PropCount || format != kObservedProperties[id].format || !data)
        return;
    if (id == PropCurrentAo) {
        if (const char *name = *static_cast<char **>(data); name && *name)
            noteOpenedAudioOutput(QByteArray(name));
        return;
    }
    if (kObservedProperties[id].format == MPV_FORMAT_DOUBLE) {
        const double value = *static_cast<double *>(data);
        if (id == PropVolume)
            Q_EMIT volumeChanged(value);
        else if (id == PropDuration)
            Q_EMIT durationChanged(value);
        else if (id == PropTimePos)
            Q_EMIT positionChanged(value);
        return;
    }
    const bool on = *static_cast<int *>(data) != 0;
    switch (id) {
    case PropPause:
        Q_EMIT pauseChanged(on);
        break;
    case PropEofReached:
        Q_EMIT eofReachedChanged(on);
        break;
    case PropPausedForCache:
        Q_EMIT pausedForCacheChanged(on);
        break;
    case PropMute:
        Q_EMIT muteChanged(on);
        break;
    case PropFullScreen:
        // The window, not mpv, shows the video full screen: mpv's flag is only the request, and goes
        // back at once so that the next double click asks again.
        if (on) {
            int off = 0;
            mpv_set_property_async(m_handle, 0, kObservedProperties[PropFullScreen].name, MPV_FORMAT_FLAG, &off);
            Q_EMIT fullScreenRequested();
        }
        break;
    default:
        break;
    }
}

void MpvPlayer::logMessage(const mpv_event_log_message *message)
{
    QByteArray text(message->text);
    if (text.endsWith('\n'))
        text.chop(1);
    const char *prefix = message->prefix;
    // mpv's errors come with a message of our own where they matter (a file that cannot be
    // played is shown as such), and its "fatal" is a failed try at one of many audio outputs: none
    // of it is more than a warning here.
    const QLoggingCategory &category = lcPlayerLibraries();
    if (message->log_level <= MPV_LOG_LEVEL_ERROR)
        qCWarning(category, "[%s] %s", prefix, text.constData());
    else if (message->log_level <= MPV_LOG_LEVEL_INFO)
        qCInfo(category, "[%s] %s", prefix, text.constData());
    else
        qCDebug(category, "[%s] %s", prefix, text.constData());
}

bool MpvPlayer::available()
{
    static const bool ok = [] {
        mpv_handle *h = mpv_create();
        if (!h)
            return false;
        mpv_destroy(h);
        return true;
    }();
    return ok;
}

unsigned long MpvPlayer::runtimeApiVersion()
{
    return mpv_client_api_version();
}

unsigned long MpvPlayer::buildApiVersion()
{
    return MPV_CLIENT_API_VERSION;
}


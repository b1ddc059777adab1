#pragma once

#include "playersound.h"

#include <QObject>
#include <QString>
#include <QStringList>

struct mpv_handle;
struct mpv_render_context;
struct mpv_event_log_message;

// One libmpv handle. Turns mpv's events into Qt signals on the GUI thread, and is the only object
// that calls mpv's client API (the video surface calls the render API with the handle it gets here).
// Every call into mpv from here is asynchronous (but for the sound given to a spare core that has
// never opened anything), so a core stalled on a dead stream never blocks the GUI; destroying the
// wrapper hands the handle to a background thread that waits for the core.
class MpvPlayer : public QObject
{
    Q_OBJECT
public:
    enum class VideoOutput { None, RenderApi };

    explicit MpvPlayer(VideoOutput video, const PlayerSound &sound = {}, QObject *parent = nullptr);
    ~MpvPlayer() override;

    // False when mpv could not be created or initialised; every other call is then a no-op.
    bool isValid() const { return m_handle != nullptr; }
    mpv_handle *handle() const { return m_handle; }
    // The `ao` option this player was given; empty when mpv was left to try every output.
    QByteArray audioOutput() const { return m_audioOutput; }

    // Takes over a render context made for this handle that needs no OpenGL context (the software
    // one): freeing it waits for mpv's video output to end, so it is freed with the handle, off the
    // GUI thread. The caller stops using it at once.
    void adoptRenderContext(mpv_render_context *render);

    void setPaused(bool paused);
    // 0 to 100 as mpv counts (it allows a little more).
    void setVolume(double volume);
    void command(const QStringList &args);

    // Starts making, in the background, the core that the next player with video takes over.
    static void prepareSpare();
    // True when libmpv can be created at all (cached after the first call).
    static bool available();
    // The client API version of the libmpv found at run time, and the one we were built against.
    static unsigned long runtimeApiVersion();
    static unsigned long buildApiVersion();

Q_SIGNALS:
    void startFile();
    void playbackRestart();
    void seeking();
    // reason and error as mpv gives them (mpv_end_file_reason, mpv_error).
    void endFile(int reason, int error);
    void pauseChanged(bool paused);
    void eofReachedChanged(bool reached);
    void pausedForCacheChanged(bool stalled);
    void volumeChanged(double volume);
    void muteChanged(bool muted);
    // The video's length and the time played, in seconds, as soon as mpv knows them.
    void durationChanged(double seconds);
    void positionChanged(double seconds);
    // A double click on the video or the controller's full-screen button.
    void fullScreenRequested();

private:
    void drainEvents();
    void prepareNextPlayer();
    void handlePropertyChange(quint64 id, int format, void *data);
    void logMessage(const mpv_event_log_message *message);

    mpv_handle *m_handle = nullptr;
    mpv_render_context *m_adoptedRender = nullptr;
    VideoOutput m_video;
    QByteArray m_audioOutput;
    bool m_preparedNext = false;
};

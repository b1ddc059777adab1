#pragma once

#include "playersound.h"

#include <QString>
#include <QWidget>
#include <functional>

// The boundary of the player component that a movie window hosts: it is given a variables text and
// started, and it reports back through call requests in its own text form
// ("<string>state</string><number>2</number>...": the report type first, then its values).
// Reported states: 1 buffering, 2 playing, 3 completed, 0 paused; after 3 it pauses itself and
// reports 0. A user's pause reports nothing, since the host takes 0 for the end of the video. A file
// or address it cannot play ends the same way (3, then 0) after showing the reason.
class PlayerComponent : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The variables text, "&name=value&name=value...", each value URL-encoded. Read at Play().
    QString FlashVars() const { return m_flashVars; }
    void setFlashVars(const QString &vars) { m_flashVars = vars; }
    // The volume and mute to start with. Read at Play().
    PlayerSound sound() const { return m_sound; }
    void setSound(const PlayerSound &sound) { m_sound = sound; }

    virtual void Play() = 0;
    virtual void StopPlay() = 0;
    virtual void Stop() = 0;
    // Major version in the upper 16 bits, minor below; 0x90000 and above is recent enough.
    virtual qint32 FlashVersion() const = 0;

    // What the desktop's media controls show and do. A component that cannot tell keeps these
    // defaults: never paused, length and position unknown (negative), no pause of its own.
    virtual void setUserPaused(bool) {}
    virtual bool isPaused() const { return false; }
    virtual double durationSeconds() const { return -1; }
    virtual double positionSeconds() const { return -1; }
    virtual void setVolume(double) {}

Q_SIGNALS:
    void FlashCall(const QString &request);
    // Offered to any host, as the component's other events; this component never raises them
    // and the program listens to none.
    void OnReadyStateChange(int newState);
    void OnProgress(int percentDone);
    void FSCommand(const QString &command, const QString &args);
    // The user asked to see the video full screen, or back in its window (a double click on the
    // video, the controller's button): the host decides which.
    void fullScreenRequested();
    // The volume or mute as the player has it now, whoever changed it.
    void volumeChanged(double volume);
    void muteChanged(bool muted);
    // The player paused or resumed, whoever asked; its video's length became known.
    void pausedChanged(bool paused);
    void durationChanged(double seconds);

private:
    QString m_flashVars;
    PlayerSound m_sound;
};

// The lowest version the program accepts, and what an older component reports.
constexpr qint32 kRequiredFlashVersion = 0x90000;

// Builds one component; nullptr when none can be created.
using PlayerFactory = std::function<PlayerComponent *(QWidget *parent)>;

// How a component shows its video: not at all (tests, no display), through OpenGL, or drawn in
// memory where the display has no usable OpenGL.
enum class VideoSurface { None, OpenGL, Software };

// The surface for a display. `platform` is Qt's platform name, `glRenderer` the GL_RENDERER string of
// a context made on it (empty when none could be made), `requested` what the user asked for in
// VIDORRA_VIDEO_SURFACE ("opengl" or "software"; anything else asks for nothing). Software OpenGL
// draws with the CPU: there mpv's own renderer into an image costs a fraction of drawing into a GL
// framebuffer that Qt then composes into the window with the same rasterizer.
VideoSurface videoSurfaceFor(const QString &platform, const QByteArray &glRenderer,
                             const QByteArray &requested);

// The factory in use. By default: libmpv, with the best video surface the display offers.
PlayerComponent *createPlayerComponent(QWidget *parent = nullptr);
// Replaces the factory (tests substitute an old or missing component, or turn video off);
// an empty factory restores the default.
void setPlayerFactory(PlayerFactory factory);
// The libmpv component with the given video surface.
PlayerFactory mpvPlayerFactory(VideoSurface surface);

// A movie window will soon need a player (the command line names a video or a playlist): the
// default factory's player gets ready in the background meanwhile.
void preparePlayerComponent();

// Makes a top-level window ready to host video surfaces before it is first shown. A window that gets
// its first OpenGL surface while on screen is recreated by Qt, and events still queued for the old
// one crash the application; a window that has a (hidden) surface from the start is made for them.
void prepareWindowForVideo(QWidget *topLevel);

// The call-request text of one report, as the component sends it.
QString flashCallRequest(const QString &type, const QStringList &numbers);

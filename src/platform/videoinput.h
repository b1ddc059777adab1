#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class MpvPlayer;
class QWidget;
struct mpv_handle;
struct mpv_render_context;

// Hands a video surface's mouse and keys to mpv's on-screen controller, which sees only the input
// it is given. Installed as an event filter on either video surface, whatever it draws with.
class VideoInput : public QObject
{
    Q_OBJECT
public:
    using Commands = std::function<void(const QStringList &command)>;

    // Filters `surface`'s events for `player`; lives as long as the surface.
    VideoInput(MpvPlayer *player, QWidget *surface);
    // Hands each mpv command to `send` instead.
    VideoInput(Commands send, QWidget *surface);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendPosition(QPointF pos);
    void sendWheel(int angleDelta);

    Commands m_send;
    QWidget *m_surface;
    // Wheel turning not yet sent: less than a notch, in the direction it last turned.
    int m_wheelRest = 0;
};

// Repaints `surface` whenever `render` (of `handle`) has a new frame for it, on the GUI thread, at
// the frame's time; `drawAhead`, when given, draws the frame at once, before that repaint shows it.
// The surface renders with MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME off.
void repaintOnNewFrames(mpv_render_context *render, mpv_handle *handle, QWidget *surface,
                        std::function<void()> drawAhead = {});
// Stops the repaints of `surface` before its render context is freed or handed on.
void stopRepaints(QWidget *surface);

// Frees a surface's render context (an OpenGL one with its GL context current). mpv's video output
// waits up to 200 ms for a frame it handed over to be drawn, and freeing the context waits for the
// video output to end: the frame is taken, not drawn, first, so the GUI does not sit out that wait.
void freeRenderContext(mpv_render_context *render);

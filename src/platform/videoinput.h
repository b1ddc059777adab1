#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class MpvPlayer;
class QWidget;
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

// Repaints `surface` whenever `render` has a new frame for it, on the GUI thread.
void repaintOnNewFrames(mpv_render_context *render, QWidget *surface);

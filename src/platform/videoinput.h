#pragma once

#include <QObject>

class MpvPlayer;
class QWidget;
struct mpv_render_context;

// Hands a video surface's mouse and keys to mpv's on-screen controller, which sees only the input
// it is given. Installed as an event filter on either video surface, whatever it draws with.
class VideoInput : public QObject
{
    Q_OBJECT
public:
    // Filters `surface`'s events for `player`; lives as long as the surface.
    VideoInput(MpvPlayer *player, QWidget *surface);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendPosition(QPointF pos);

    MpvPlayer *m_player;
    QWidget *m_surface;
};

// Repaints `surface` whenever `render` has a new frame for it, on the GUI thread.
void repaintOnNewFrames(mpv_render_context *render, QWidget *surface);

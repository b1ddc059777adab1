#pragma once

#include <QObject>

class MpvPlayer;
class QWidget;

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

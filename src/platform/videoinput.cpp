#include "videoinput.h"

#include "mpvplayer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

QString mouseButtonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return QStringLiteral("MBTN_LEFT");
    case Qt::RightButton:
        return QStringLiteral("MBTN_RIGHT");
    case Qt::MiddleButton:
        return QStringLiteral("MBTN_MID");
    default:
        return {};
    }
}

void sendPosition(MpvPlayer &player, const QWidget &surface, QPointF pos)
{
    const qreal ratio = surface.devicePixelRatioF();
    player.command({QStringLiteral("mouse"), QString::number(qRound(pos.x() * ratio)),
                    QString::number(qRound(pos.y() * ratio))});
}

} // namespace

void VideoInput::mouseMove(MpvPlayer &player, const QWidget &surface, QMouseEvent *event)
{
    sendPosition(player, surface, event->position());
}

void VideoInput::mousePress(MpvPlayer &player, const QWidget &surface, QMouseEvent *event)
{
    sendPosition(player, surface, event->position());
    if (const QString name = mouseButtonName(event->button()); !name.isEmpty())
        player.command({QStringLiteral("keydown"), name});
}

void VideoInput::mouseRelease(MpvPlayer &player, QMouseEvent *event)
{
    if (const QString name = mouseButtonName(event->button()); !name.isEmpty())
        player.command({QStringLiteral("keyup"), name});
}

void VideoInput::wheel(MpvPlayer &player, QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        player.command({QStringLiteral("keypress"), delta > 0 ? QStringLiteral("WHEEL_UP") : QStringLiteral("WHEEL_DOWN")});
}

void VideoInput::leave(MpvPlayer &player)
{
    // Lets the controller hide when the pointer leaves the video.
    player.command({QStringLiteral("mouse"), QStringLiteral("-1"), QStringLiteral("-1")});
}

bool VideoInput::keyPress(MpvPlayer &player, QKeyEvent *event)
{
    // Default key bindings are off (they include quitting the player), so the few keys a movie
    // window answers to are spelled out here.
    switch (event->key()) {
    case Qt::Key_Space:
        player.command({QStringLiteral("cycle"), QStringLiteral("pause")});
        return true;
    case Qt::Key_Left:
        player.command({QStringLiteral("seek"), QStringLiteral("-5")});
        return true;
    case Qt::Key_Right:
        player.command({QStringLiteral("seek"), QStringLiteral("5")});
        return true;
    case Qt::Key_Up:
        player.command({QStringLiteral("add"), QStringLiteral("volume"), QStringLiteral("5")});
        return true;
    case Qt::Key_Down:
        player.command({QStringLiteral("add"), QStringLiteral("volume"), QStringLiteral("-5")});
        return true;
    case Qt::Key_M:
        player.command({QStringLiteral("cycle"), QStringLiteral("mute")});
        return true;
    default:
        return false;
    }
}

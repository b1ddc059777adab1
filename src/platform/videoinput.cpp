#include "videoinput.h"

#include "mpvplayer.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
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

// Default key bindings are off (they include quitting the player), so the few keys a movie window
// answers to are spelled out here.
QStringList keyCommand(int key)
{
    switch (key) {
    case Qt::Key_Space:
        return {QStringLiteral("cycle"), QStringLiteral("pause")};
    case Qt::Key_Left:
        return {QStringLiteral("seek"), QStringLiteral("-5")};
    case Qt::Key_Right:
        return {QStringLiteral("seek"), QStringLiteral("5")};
    case Qt::Key_Up:
        return {QStringLiteral("add"), QStringLiteral("volume"), QStringLiteral("5")};
    case Qt::Key_Down:
        return {QStringLiteral("add"), QStringLiteral("volume"), QStringLiteral("-5")};
    case Qt::Key_M:
        return {QStringLiteral("cycle"), QStringLiteral("mute")};
    default:
        return {};
    }
}

} // namespace

VideoInput::VideoInput(MpvPlayer *player, QWidget *surface)
    : VideoInput([player](const QStringList &command) { player->command(command); }, surface)
{
}

VideoInput::VideoInput(Commands send, QWidget *surface)
    : QObject(surface)
    , m_send(std::move(send))
    , m_surface(surface)
{
    surface->setMouseTracking(true);
    surface->setFocusPolicy(Qt::StrongFocus);
    surface->installEventFilter(this);
}

void VideoInput::sendPosition(QPointF pos)
{
    const qreal ratio = m_surface->devicePixelRatioF();
    m_send({QStringLiteral("mouse"), QString::number(qRound(pos.x() * ratio)),
            QString::number(qRound(pos.y() * ratio))});
}

void VideoInput::sendWheel(int angleDelta)
{
    // mpv takes each wheel key as one whole notch, while a touchpad or a fine wheel sends many small
    // turns: only whole notches go on, the rest waits for the next turn the same way.
    if ((angleDelta > 0 && m_wheelRest < 0) || (angleDelta < 0 && m_wheelRest > 0))
        m_wheelRest = 0;
    m_wheelRest += angleDelta;
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    for (; m_wheelRest >= notch; m_wheelRest -= notch)
        m_send({QStringLiteral("keypress"), QStringLiteral("WHEEL_UP")});
    for (; m_wheelRest <= -notch; m_wheelRest += notch)
        m_send({QStringLiteral("keypress"), QStringLiteral("WHEEL_DOWN")});
}

bool VideoInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_surface)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        sendPosition(static_cast<QMouseEvent *>(event)->position());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // the controller reads a double click as two clicks
        const auto *mouse = static_cast<QMouseEvent *>(event);
        sendPosition(mouse->position());
        if (const QString name = mouseButtonName(mouse->button()); !name.isEmpty())
            m_send({QStringLiteral("keydown"), name});
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (const QString name = mouseButtonName(static_cast<QMouseEvent *>(event)->button()); !name.isEmpty())
            m_send({QStringLiteral("keyup"), name});
        return true;
    case QEvent::Wheel:
        sendWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    case QEvent::Leave:
        // Lets the controller hide when the pointer leaves the video.
        m_send({QStringLiteral("mouse"), QStringLiteral("-1"), QStringLiteral("-1")});
        return false;
    case QEvent::KeyPress: {
        const QStringList command = keyCommand(static_cast<QKeyEvent *>(event)->key());
        if (command.isEmpty())
            return false; // other keys go on to the window (menu shortcuts, Escape)
        m_send(command);
        return true;
    }
    default:
        return false;
    }
}

namespace {

// What a surface's frames need on the GUI thread; one per surface, a child of it, so that frames
// still queued when the surface goes are dropped with it.
class FrameTarget : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Null once the surface stopped taking frames (its render context is about to be freed).
    mpv_render_context *render = nullptr;
    mpv_handle *handle = nullptr;
    std::function<void()> drawAhead;
};

FrameTarget *frameTargetOf(QWidget *surface)
{
    return surface->findChild<FrameTarget *>(QString(), Qt::FindDirectChildrenOnly);
}

// mpv hands a frame over ahead of its time (by the option video-timing-offset), and its video output
// waits until the frame is taken before it goes on to the next. Shown at once, the picture would run
// ahead of the sound; taken by a render call that waits for the frame's time, the GUI thread would
// sleep through most of every frame period. So the frame is taken at once (drawn into memory by
// `drawAhead`, where the surface can), and the repaint that shows it waits on a timer.
void frameDue(FrameTarget *t)
{
    auto *surface = static_cast<QWidget *>(t->parent());
    if (!t->render)
        return;
    if (mpv_render_context_update(t->render) & MPV_RENDER_UPDATE_FRAME) {
        mpv_render_frame_info info{};
        mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
        const bool timed = mpv_render_context_get_info(t->render, query) >= 0 && info.target_time > 0;
        if (t->drawAhead)
            t->drawAhead();
        const qint64 waitMs = timed ? (info.target_time - mpv_get_time_us(t->handle)) / 1000 : 0;
        if (waitMs > 0) {
            QTimer::singleShot(std::chrono::milliseconds(waitMs), Qt::PreciseTimer, surface,
                               qOverload<>(&QWidget::update));
            return;
        }
    }
    surface->update();
}

} // namespace

void repaintOnNewFrames(mpv_render_context *render, mpv_handle *handle, QWidget *surface,
                        std::function<void()> drawAhead)
{
    FrameTarget *target = frameTargetOf(surface);
    if (!target)
        target = new FrameTarget(surface);
    target->render = render;
    target->handle = handle;
    target->drawAhead = std::move(drawAhead);
    // Runs on an mpv thread: only queue the work on the GUI thread.
    mpv_render_context_set_update_callback(
        render,
        [](void *ctx) {
            auto *t = static_cast<FrameTarget *>(ctx);
            QMetaObject::invokeMethod(t, [t] { frameDue(t); }, Qt::QueuedConnection);
        },
        target);
}

void stopRepaints(QWidget *surface)
{
    FrameTarget *target = frameTargetOf(surface);
    if (!target || !target->render)
        return;
    // Once this returns, no callback runs any more; frames already queued find no context.
    mpv_render_context_set_update_callback(target->render, nullptr, nullptr);
    target->render = nullptr;
}

void freeRenderContext(mpv_render_context *render)
{
    int skip = 1;
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render, params);
    mpv_render_context_free(render);
}

#include "videoinput.moc"

#include "mpvvideowidget.h"

#include "mpvplayer.h"

#include <mpv/render_gl.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

namespace {

void *getProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

QString mouseButtonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "MBTN_LEFT";
    case Qt::RightButton:
        return "MBTN_RIGHT";
    case Qt::MiddleButton:
        return "MBTN_MID";
    default:
        return {};
    }
}

} // namespace

MpvVideoWidget::MpvVideoWidget(MpvPlayer *player, QWidget *parent)
    : QOpenGLWidget(parent)
    , m_player(player)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

MpvVideoWidget::~MpvVideoWidget()
{
    freeRenderContext();
    // QOpenGLWidget's own destructor destroys the context, whose signal must no longer reach
    // this half-destroyed object.
    if (QOpenGLContext *c = context())
        disconnect(c, nullptr, this, nullptr);
}

void MpvVideoWidget::freeRenderContext()
{
    if (!m_render)
        return;
    makeCurrent();
    mpv_render_context_free(m_render);
    m_render = nullptr;
    doneCurrent();
}

void MpvVideoWidget::initializeGL()
{
    if (m_render || !m_player->isValid())
        return;
    if (!context() || !context()->isValid()) {
        Q_EMIT failed();
        return;
    }
    mpv_opengl_init_params glInit{getProcAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_render, m_player->handle(), params) < 0) {
        m_render = nullptr;
        Q_EMIT failed();
        return;
    }
    // Runs on an mpv thread: only queue a repaint on the GUI thread.
    mpv_render_context_set_update_callback(
        m_render,
        [](void *ctx) {
            QMetaObject::invokeMethod(static_cast<MpvVideoWidget *>(ctx), qOverload<>(&QWidget::update),
                                      Qt::QueuedConnection);
        },
        this);
    // A reparented widget gets a new GL context; the render context belongs to the old one.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &MpvVideoWidget::freeRenderContext,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    Q_EMIT ready();
}

void MpvVideoWidget::paintGL()
{
    if (!m_render)
        return;
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
                       static_cast<int>(height() * ratio), 0};
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_render, params);
}

void MpvVideoWidget::sendCommand(const QStringList &args)
{
    m_player->command(args);
}

void MpvVideoWidget::sendMousePosition(QPointF pos)
{
    const qreal ratio = devicePixelRatioF();
    sendCommand({QStringLiteral("mouse"), QString::number(qRound(pos.x() * ratio)),
                 QString::number(qRound(pos.y() * ratio))});
}

void MpvVideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    sendMousePosition(event->position());
}

void MpvVideoWidget::mousePressEvent(QMouseEvent *event)
{
    sendMousePosition(event->position());
    if (const QString name = mouseButtonName(event->button()); !name.isEmpty())
        sendCommand({QStringLiteral("keydown"), name});
}

void MpvVideoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (const QString name = mouseButtonName(event->button()); !name.isEmpty())
        sendCommand({QStringLiteral("keyup"), name});
}

void MpvVideoWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The controller reads a double click as two clicks; nothing else uses it.
    mousePressEvent(event);
}

void MpvVideoWidget::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        sendCommand({"keypress", delta > 0 ? "WHEEL_UP" : "WHEEL_DOWN"});
}

void MpvVideoWidget::leaveEvent(QEvent *)
{
    // Lets the controller hide when the pointer leaves the video.
    sendCommand({"mouse", "-1", "-1"});
}

void MpvVideoWidget::keyPressEvent(QKeyEvent *event)
{
    // Default key bindings are off (they include quitting the player), so the few keys a movie
    // window answers to are spelled out here.
    switch (event->key()) {
    case Qt::Key_Space:
        sendCommand({"cycle", "pause"});
        break;
    case Qt::Key_Left:
        sendCommand({"seek", "-5"});
        break;
    case Qt::Key_Right:
        sendCommand({"seek", "5"});
        break;
    case Qt::Key_Up:
        sendCommand({"add", "volume", "5"});
        break;
    case Qt::Key_Down:
        sendCommand({"add", "volume", "-5"});
        break;
    case Qt::Key_M:
        sendCommand({"cycle", "mute"});
        break;
    default:
        QOpenGLWidget::keyPressEvent(event);
    }
}

/*
 * Shows an mpv handle's video inside a QOpenGLWidget: initializeGL makes the mpv OpenGL render
 * context on the widget's GL context, paintGL draws the current frame into the widget's
 * framebuffer, and freeRenderContext tears it down before that GL context goes. m_render is the
 * state they share, and while it is null nothing is drawn.
 */
#include "mpvvideowidget.h"

#include "mpvplayer.h"
#include "videoinput.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>

namespace {

// mpv looks up each GL function through this, using the context current on the calling thread, so
// it gives nullptr when none is current.
void *getProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvVideoWidget::MpvVideoWidget(MpvPlayer *player, QWidget *parent)
    : QOpenGLWidget(parent)
    , m_player(player)
{
    new VideoInput(player, this);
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
    stopRepaints(this);
    // Freeing the render context releases GL objects, so the context they were made in must be
    // current. Clearing m_render makes a later call, such as the destructor's after
    // aboutToBeDestroyed, do nothing.
    makeCurrent();
    ::freeRenderContext(m_render);
    m_render = nullptr;
    doneCurrent();
}

void MpvVideoWidget::initializeGL()
{
    // Once aboutToBeDestroyed has cleared m_render, a new GL context gets a new render context
    // here.
    if (m_render)
        return;
    if (!context() || !context()->isValid()) {
        Q_EMIT m_status.failed();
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
        Q_EMIT m_status.failed();
        return;
    }
    repaintOnNewFrames(m_render, m_player->handle(), this);
    // A reparented widget gets a new GL context; the render context belongs to the old one.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &MpvVideoWidget::freeRenderContext,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    Q_EMIT m_status.ready();
}

void MpvVideoWidget::paintGL()
{
    if (!m_render)
        return;
    const qreal ratio = devicePixelRatioF();
    // Sizes are in device pixels, so a widget of 800 by 600 at ratio 1.5 gives 1200 by 900.
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
                       static_cast<int>(height() * ratio), 0};
    int flipY = 1;
    // The repaint came at the frame's time: see repaintOnNewFrames.
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_render, params);
}

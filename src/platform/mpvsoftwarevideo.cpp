#include "mpvsoftwarevideo.h"

#include "mpvplayer.h"
#include "videoinput.h"

#include <mpv/render.h>

#include <QPainter>

namespace {

// mpv leaves the spare byte of each "rgb0" pixel as it happens to be (mostly 0), where
// Format_RGBX8888 promises 255. Painted into a window buffer with an alpha channel, as Wayland's
// are, a 0 there makes the picture see-through: the compositor shows white or what lies below.
void makeOpaque(QImage &frame)
{
    for (int y = 0; y < frame.height(); ++y) {
        uchar *spare = frame.scanLine(y) + 3;
        for (int x = 0; x < frame.width(); ++x, spare += 4)
            *spare = 0xff;
    }
}

} // namespace

MpvSoftwareVideo::MpvSoftwareVideo(MpvPlayer *player, QWidget *parent)
    : QWidget(parent)
    , m_player(player)
{
    new VideoInput(player, this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_render, m_player->handle(), params) < 0) {
        m_render = nullptr;
        QMetaObject::invokeMethod(&m_status, &VideoSurfaceStatus::failed, Qt::QueuedConnection);
        return;
    }
    repaintOnNewFrames(m_render, this);
    QMetaObject::invokeMethod(&m_status, &VideoSurfaceStatus::ready, Qt::QueuedConnection);
}

MpvSoftwareVideo::~MpvSoftwareVideo()
{
    if (m_render)
        mpv_render_context_free(m_render);
}

void MpvSoftwareVideo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_render) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QSize size = this->size() * devicePixelRatioF();
    if (m_frame.size() != size)
        m_frame = QImage(size, QImage::Format_RGBX8888);
    if (m_frame.isNull())
        return;
    // "rgb0" is the byte order of Format_RGBX8888: red first, then green, blue and a spare byte.
    int frameSize[2] = {m_frame.width(), m_frame.height()};
    char format[] = "rgb0";
    size_t stride = size_t(m_frame.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, frameSize},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, m_frame.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_render, params);
    makeOpaque(m_frame);
    m_frame.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(0, 0, m_frame);
}

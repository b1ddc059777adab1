#include "mpvsoftwarevideo.h"

#include "mpvplayer.h"
#include "videoinput.h"

#include <mpv/render.h>

#include <QPainter>

namespace {

// The format of the window's own backing store on X11 and Wayland, so drawing a frame into it is a
// plain copy, not a conversion of every pixel. Its pixels are 0xAARRGGBB words: in mpv's terms
// (byte order) "bgr0" on a little-endian machine, "0rgb" on a big-endian one.
constexpr QImage::Format kFrameFormat = QImage::Format_RGB32;
constexpr const char *kMpvFrameFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "bgr0" : "0rgb";

// mpv leaves the spare byte of each pixel as it happens to be (mostly 0), where Format_RGB32
// promises 255, and Qt copies it as it is. Painted into a window buffer with an alpha channel, as
// Wayland's are, a 0 there makes the picture see-through: the compositor shows white or what lies
// below.
void makeOpaque(QImage &frame)
{
    for (int y = 0; y < frame.height(); ++y) {
        auto *pixel = reinterpret_cast<quint32 *>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            pixel[x] |= 0xff000000u;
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
    repaintOnNewFrames(m_render, m_player->handle(), this, [this] { renderFrame(); });
    QMetaObject::invokeMethod(&m_status, &VideoSurfaceStatus::ready, Qt::QueuedConnection);
}

MpvSoftwareVideo::~MpvSoftwareVideo()
{
    if (!m_render)
        return;
    stopRepaints(this);
    // Freeing the context waits for mpv's video output to end, which at the end of a video can
    // take a frame period or more: the player frees it with its handle, in the background.
    if (m_player)
        m_player->adoptRenderContext(m_render);
    else
        freeRenderContext(m_render);
}

void MpvSoftwareVideo::renderFrame()
{
    const QSize size = this->size() * devicePixelRatioF();
    if (m_frame.size() != size)
        m_frame = QImage(size, kFrameFormat);
    if (m_frame.isNull())
        return;
    int frameSize[2] = {m_frame.width(), m_frame.height()};
    size_t stride = size_t(m_frame.bytesPerLine());
    // The repaint that shows the frame comes at its time: see repaintOnNewFrames.
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, frameSize},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>(kMpvFrameFormat)},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, m_frame.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_render, params);
    makeOpaque(m_frame);
    m_frame.setDevicePixelRatio(devicePixelRatioF());
}

void MpvSoftwareVideo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_render) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // A new size (or the first paint) needs the frame drawn again; any other repaint shows the
    // frame drawn when mpv handed it over.
    if (m_frame.size() != size() * devicePixelRatioF())
        renderFrame();
    if (!m_frame.isNull())
        painter.drawImage(0, 0, m_frame);
}

#pragma once

#include "videosurfacestatus.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class MpvPlayer;
struct mpv_render_context;

// Draws one mpv handle's video into an image in memory and paints that: slower than OpenGL, but
// it needs nothing from the display, so a display without usable OpenGL still shows video.
// Forwards mouse and keys to mpv's on-screen controller like the OpenGL surface. Made only for a
// player that started (isValid). The render context must be freed before the handle; the owner
// deletes this widget first.
class MpvSoftwareVideo : public QWidget
{
    Q_OBJECT
public:
    MpvSoftwareVideo(MpvPlayer *player, QWidget *parent = nullptr);
    ~MpvSoftwareVideo() override;

    // Announced from the event loop once the render context exists (or could not be made).
    VideoSurfaceStatus *status() { return &m_status; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws mpv's current frame into m_frame, at the widget's size in device pixels.
    void renderFrame();

    QPointer<MpvPlayer> m_player;
    VideoSurfaceStatus m_status;
    mpv_render_context *m_render = nullptr;
    QImage m_frame;
};

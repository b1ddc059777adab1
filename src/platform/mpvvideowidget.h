#pragma once

#include "videosurfacestatus.h"

#include <QOpenGLWidget>

class MpvPlayer;
struct mpv_render_context;

// Draws one mpv handle's video through the render API and forwards mouse and keys to mpv's
// on-screen controller, which only sees the input the widget gives it.
// Made only for a player that started (isValid). The render context must be freed before the
// handle; the owner deletes this widget first.
class MpvVideoWidget : public QOpenGLWidget
{
    Q_OBJECT
public:
    MpvVideoWidget(MpvPlayer *player, QWidget *parent = nullptr);
    ~MpvVideoWidget() override;

    // Ready once the widget is first shown with a size, possibly inside show() itself.
    VideoSurfaceStatus *status() { return &m_status; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void freeRenderContext();

    MpvPlayer *m_player;
    VideoSurfaceStatus m_status;
    mpv_render_context *m_render = nullptr;
};

#pragma once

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

Q_SIGNALS:
    void ready();
    // No render context could be made (no usable OpenGL): this surface will never show video.
    void failed();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void freeRenderContext();

    MpvPlayer *m_player;
    mpv_render_context *m_render = nullptr;
};

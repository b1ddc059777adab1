#pragma once

#include <QObject>

// What a player hears from its video surface, whichever way the surface draws: that mpv may start
// drawing into it, or that it never will. Each surface owns one, so the player connects to the
// same two signals for either kind.
class VideoSurfaceStatus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // The render context exists.
    void ready();
    // No render context could be made (no usable OpenGL, say): this surface will never show video.
    void failed();
};

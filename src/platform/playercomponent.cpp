#include "playercomponent.h"

#include "mpvflashplayer.h"
#include "mpvplayer.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>

namespace {

PlayerFactory &currentFactory()
{
    static PlayerFactory factory;
    return factory;
}

// Without a display nobody sees the video; a display whose OpenGL cannot even make a context
// gets video drawn in memory.
VideoSurface bestVideoSurface()
{
    static const VideoSurface surface = [] {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return VideoSurface::None;
        QOpenGLContext probe;
        return probe.create() ? VideoSurface::OpenGL : VideoSurface::Software;
    }();
    return surface;
}

} // namespace

PlayerFactory mpvPlayerFactory(VideoSurface surface)
{
    return [surface](QWidget *parent) -> PlayerComponent * {
        if (!MpvPlayer::available())
            return nullptr;
        return new MpvFlashPlayer(surface, parent);
    };
}

PlayerComponent *createPlayerComponent(QWidget *parent)
{
    if (!currentFactory())
        currentFactory() = mpvPlayerFactory(bestVideoSurface());
    return currentFactory()(parent);
}

void setPlayerFactory(PlayerFactory factory)
{
    currentFactory() = std::move(factory);
}

void prepareWindowForVideo(QWidget *topLevel)
{
    if (bestVideoSurface() != VideoSurface::OpenGL)
        return;
    auto *placeholder = new QOpenGLWidget(topLevel);
    placeholder->setObjectName(QStringLiteral("videoCompositionPlaceholder"));
    placeholder->setGeometry(0, 0, 1, 1);
    placeholder->hide();
}

QString flashCallRequest(const QString &type, const QStringList &numbers)
{
    QString request = QStringLiteral("<invoke name=\"getUpdate\" returntype=\"xml\"><arguments><string>")
                      + type.toHtmlEscaped() + QStringLiteral("</string>");
    for (const QString &n : numbers)
        request += QStringLiteral("<number>") + n + QStringLiteral("</number>");
    return request + QStringLiteral("</arguments></invoke>");
}

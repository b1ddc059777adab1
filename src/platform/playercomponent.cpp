#include "playercomponent.h"

#include "mpvflashplayer.h"
#include "mpvplayer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

namespace {

PlayerFactory &currentFactory()
{
    static PlayerFactory factory;
    return factory;
}

// False while tests have put a factory of their own in place.
bool &usingDefaultFactory()
{
    static bool isDefault = true;
    return isDefault;
}

// A kernel graphics device that an OpenGL driver could draw with: Mesa's render or card nodes, or
// the proprietary NVIDIA driver's.
bool hasGraphicsDevice()
{
    const QDir dri(QStringLiteral("/dev/dri"));
    return !dri.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System).isEmpty()
           || QFileInfo::exists(QStringLiteral("/dev/nvidia0"));
}

// What draws OpenGL on this display; empty when no context can be made.
QByteArray openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QByteArray name = renderer && *renderer ? QByteArray(renderer) : QByteArrayLiteral("unknown");
    context.doneCurrent();
    return name;
}

VideoSurface bestVideoSurface()
{
    static const VideoSurface surface = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen"))
            return VideoSurface::None;
        const QByteArray requested = qgetenv("VIDORRA_VIDEO_SURFACE");
        // Asked for memory, the GL driver is not even loaded. Nor is it without a graphics device:
        // Mesa can then only draw in software, and loading its driver to hear so costs tens of
        // milliseconds of every start. No renderer means drawing in memory.
        const bool probe = requested == "opengl" || (requested != "software" && hasGraphicsDevice());
        return videoSurfaceFor(platform, probe ? openGlRenderer() : QByteArray(), requested);
    }();
    return surface;
}

} // namespace

VideoSurface videoSurfaceFor(const QString &platform, const QByteArray &glRenderer,
                             const QByteArray &requested)
{
    // Without a display nobody sees the video.
    if (platform == QLatin1String("offscreen"))
        return VideoSurface::None;
    if (requested == "software" || glRenderer.isEmpty())
        return VideoSurface::Software;
    if (requested == "opengl")
        return VideoSurface::OpenGL;
    // Mesa's software rasterizers name themselves so.
    const QByteArray renderer = glRenderer.toLower();
    for (const char *rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (renderer.contains(rasterizer))
            return VideoSurface::Software;
    }
    return VideoSurface::OpenGL;
}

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

void preparePlayerComponent()
{
    if (usingDefaultFactory() && bestVideoSurface() != VideoSurface::None && MpvPlayer::available())
        MpvPlayer::prepareSpare();
}

void setPlayerFactory(PlayerFactory factory)
{
    usingDefaultFactory() = !factory;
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

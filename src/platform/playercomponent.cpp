#include "playercomponent.h"

#include "mpvflashplayer.h"
#include "mpvplayer.h"

#include <QGuiApplication>
#include <QOpenGLWidget>

namespace {

PlayerFactory &currentFactory()
{
    static PlayerFactory factory;
    return factory;
}

// OpenGL surfaces cannot be made without a display; play without video there.
bool videoOutputWanted()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

} // namespace

PlayerFactory MpvPlayerFactory(bool videoOutput)
{
    return [videoOutput](QWidget *parent) -> PlayerComponent * {
        if (!MpvPlayer::available())
            return nullptr;
        return new MpvFlashPlayer(videoOutput, parent);
    };
}

PlayerComponent *CreatePlayerComponent(QWidget *parent)
{
    if (!currentFactory())
        currentFactory() = MpvPlayerFactory(videoOutputWanted());
    return currentFactory()(parent);
}

void SetPlayerFactory(PlayerFactory factory)
{
    currentFactory() = std::move(factory);
}

void PrepareWindowForVideo(QWidget *topLevel)
{
    if (!videoOutputWanted())
        return;
    auto *placeholder = new QOpenGLWidget(topLevel);
    placeholder->setObjectName(QStringLiteral("videoCompositionPlaceholder"));
    placeholder->setGeometry(0, 0, 1, 1);
    placeholder->hide();
}

QString FlashCallRequest(const QString &type, const QStringList &numbers)
{
    QString request = QStringLiteral("<invoke name=\"getUpdate\" returntype=\"xml\"><arguments><string>")
                      + type.toHtmlEscaped() + QStringLiteral("</string>");
    for (const QString &n : numbers)
        request += QStringLiteral("<number>") + n + QStringLiteral("</number>");
    return request + QStringLiteral("</arguments></invoke>");
}

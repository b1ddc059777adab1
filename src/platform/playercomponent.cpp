#include "playercomponent.h"

#include "mpvflashplayer.h"
#include "mpvplayer.h"

#include <QGuiApplication>

namespace {

PlayerFactory &currentFactory()
{
    static PlayerFactory factory;
    return factory;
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
    if (!currentFactory()) {
        // OpenGL surfaces cannot be made without a display; play without video there.
        const bool canShowVideo = QGuiApplication::platformName() != QLatin1String("offscreen");
        currentFactory() = MpvPlayerFactory(canShowVideo);
    }
    return currentFactory()(parent);
}

void SetPlayerFactory(PlayerFactory factory)
{
    currentFactory() = std::move(factory);
}

QString FlashCallRequest(const QString &type, const QStringList &numbers)
{
    QString request = QStringLiteral("<invoke name=\"getUpdate\" returntype=\"xml\"><arguments><string>")
                      + type.toHtmlEscaped() + QStringLiteral("</string>");
    for (const QString &n : numbers)
        request += QStringLiteral("<number>") + n + QStringLiteral("</number>");
    return request + QStringLiteral("</arguments></invoke>");
}

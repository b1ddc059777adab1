#include "playervariables.h"

#include <QUrl>

namespace {

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString BuildFlashVars(const QString &file, int displayHeight, int width, int height)
{
    return QStringLiteral("&autostart=") + encoded(QStringLiteral("true"))
           + QStringLiteral("&usefullscreen=") + encoded(QStringLiteral("false"))
           + QStringLiteral("&displayheight=") + encoded(QString::number(displayHeight))
           + QStringLiteral("&file=") + encoded(file)
           + QStringLiteral("&width=") + encoded(QString::number(width))
           + QStringLiteral("&height=") + encoded(QString::number(height))
           + QStringLiteral("&enablejs=") + encoded(QStringLiteral("true"));
}

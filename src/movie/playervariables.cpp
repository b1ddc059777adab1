#include "playervariables.h"

#include "filenames.h"

namespace {

QString encoded(const QString &value)
{
    // A file name is encoded as its bytes, so that a name that is not valid UTF-8 arrives whole.
    return QString::fromLatin1(fileNameToBytes(value).toPercentEncoding());
}

} // namespace

QString buildFlashVars(const QString &file, int displayHeight, int width, int height)
{
    return QStringLiteral("&autostart=") + encoded(QStringLiteral("true"))
           + QStringLiteral("&usefullscreen=") + encoded(QStringLiteral("false"))
           + QStringLiteral("&displayheight=") + encoded(QString::number(displayHeight))
           + QStringLiteral("&file=") + encoded(file)
           + QStringLiteral("&width=") + encoded(QString::number(width))
           + QStringLiteral("&height=") + encoded(QString::number(height))
           + QStringLiteral("&enablejs=") + encoded(QStringLiteral("true"));
}

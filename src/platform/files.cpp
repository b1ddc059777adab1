#include "files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray ReadFileHead(const QString &path, qint32 n)
{
    if (n < 1 || path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(n);
}

bool IsFlvFile(const QString &path)
{
    return ReadFileHead(path, 3) == QByteArrayLiteral("FLV");
}

QString GetFullPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

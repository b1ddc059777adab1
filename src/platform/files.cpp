#include "files.h"

#include "filenames.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray ReadFileHead(const QString &path, qint32 n)
{
    if (n < 1 || path.isEmpty())
        return {};
    // Opened by its bytes, so that a name that is not valid UTF-8 is found too.
    const int fd = ::open(fileNameToBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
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
    struct stat st;
    return !path.isEmpty() && ::stat(fileNameToBytes(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

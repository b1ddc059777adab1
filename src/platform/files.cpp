#include "files.h"

#include "filenames.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString openFileForReading(QFile &file, const QString &path)
{
    // Opened by its bytes, so that a name that is not valid UTF-8 is found too. The system call
    // would read the name only up to a NUL and open another file.
    const QByteArray name = fileNameToBytes(path);
    // Only a regular file is read. Opening a pipe for reading would wait for a writer that may
    // never come (and release one that waits for us); a device may wait too, or be a terminal.
    if (!regularFileSizeOfBytes(name))
        return qt_error_string(ENOENT);
    // Should the name have turned into a pipe since, the open must not wait for it either.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return qt_error_string(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return qt_error_string(ENOENT);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

QByteArray ReadFileHead(const QString &path, qint32 n)
{
    if (n < 1 || path.isEmpty())
        return {};
    QFile file;
    if (!openFileForReading(file, path).isEmpty())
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

bool isFolder(const QString &path)
{
    const QByteArray name = fileNameToBytes(path);
    struct stat st;
    return !name.isEmpty() && !name.contains('\0') && ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExists(const QString &path)
{
    return regularFileSize(path).has_value();
}

std::optional<qint64> regularFileSizeOfBytes(QByteArrayView name)
{
    // The system call would read the name only up to a NUL and examine another file.
    if (name.isEmpty() || name.contains('\0'))
        return std::nullopt;
    // Most names fit here, which spares an allocation per file of a long playlist.
    char buffer[1024];
    QByteArray longName;
    const char *terminated = buffer;
    if (size_t(name.size()) < sizeof buffer) {
        std::memcpy(buffer, name.data(), size_t(name.size()));
        buffer[name.size()] = '\0';
    } else {
        longName = name.toByteArray();
        terminated = longName.constData();
    }
    struct stat st;
    if (::stat(terminated, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return qint64(st.st_size);
}

std::optional<qint64> regularFileSize(const QString &path)
{
    return regularFileSizeOfBytes(fileNameToBytes(path));
}

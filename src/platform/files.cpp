#include "files.h"

#include "filenames.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>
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

namespace {

// The one entry of the folder `folder` (bytes) whose name reads as `decoded` through Qt's
// conversion; empty when none or several do.
QByteArray entryReadingAs(const QByteArray &folder, const QString &decoded)
{
    DIR *dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
    if (!dir)
        return {};
    QByteArray found;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name) == decoded) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : QByteArray();
}

} // namespace

QString recoverDecodedName(const QString &name)
{
    if (!name.contains(QChar::ReplacementCharacter) || !name.startsWith(QLatin1Char('/')))
        return name;
    QByteArray path;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QByteArray bytes = fileNameToBytes(part);
        if (part.contains(QChar::ReplacementCharacter)) {
            bytes = entryReadingAs(path, part);
            if (bytes.isEmpty())
                return name;
        }
        path += '/' + bytes;
    }
    return fileNameFromBytes(path);
}

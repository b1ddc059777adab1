#include "filewriter.h"

#include "filenames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : name.left(slash);
}

QByteArray baseNameOf(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

// The file a link points to, when it is one that exists; the name itself otherwise.
QByteArray followLink(const QByteArray &name)
{
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return name;
    char resolved[PATH_MAX];
    return ::realpath(name.constData(), resolved) ? QByteArray(resolved) : name;
}

} // namespace

FileWriter::~FileWriter()
{
    discard();
}

QString FileWriter::open(const QString &path)
{
    discard();
    m_target = fileNameToBytes(path);
    if (m_target.isEmpty() || m_target.contains('\0'))
        return qt_error_string(ENOENT);
    m_target = followLink(m_target);

    struct stat st;
    const bool exists = ::stat(m_target.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return qt_error_string(EISDIR);
    // Replacing a device node or a pipe with a regular file would break it for everyone.
    if (exists && !S_ISREG(st.st_mode))
        return openDirect(O_WRONLY);

    // A new file gets the permissions any new file gets (the umask applies); a replacement keeps
    // the old one's.
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    const QByteArray stem = folderOf(m_target) + '/' + '.' + baseNameOf(m_target) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate =
            stem + QByteArray::number(QRandomGenerator::global()->generate(), 36) + QByteArrayLiteral(".tmp");
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            const int error = errno;
            // The folder takes no new files, but the user may still write the file itself.
            if (exists && (error == EACCES || error == EPERM || error == EROFS))
                return openDirect(O_WRONLY | O_TRUNC);
            return qt_error_string(error);
        }
        if (exists)
            ::fchmod(fd, mode);
        if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(candidate.constData());
            return m_file.errorString();
        }
        m_temporary = candidate;
        return {};
    }
    return qt_error_string(EEXIST);
}

QString FileWriter::openDirect(int flags)
{
    // Without O_NONBLOCK, opening a pipe waits until someone opens it for reading.
    const int fd = ::open(m_target.constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return qt_error_string(errno);
    // Once a reader is there, writes may wait for it as they would for a slow disk; a pipe full
    // for a moment must not fail the save.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        return qt_error_string(error);
    }
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return m_file.errorString();
    }
    return {};
}

QString FileWriter::commit()
{
    if (!m_file.isOpen())
        return qt_error_string(EBADF);
    if (m_temporary.isEmpty()) {
        m_file.close();
        return {};
    }
    // On the disk before it takes the old file's place: a crash just after the rename must not
    // leave an empty playlist where a whole one was.
    if (::fsync(m_file.handle()) != 0) {
        const int error = errno;
        discard();
        return qt_error_string(error);
    }
    m_file.close();
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        const int error = errno;
        discard();
        return qt_error_string(error);
    }
    m_temporary.clear();
    return {};
}

void FileWriter::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

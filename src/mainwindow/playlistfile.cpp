#include "playlistfile.h"

#include "ctlPlayList.h"
#include "files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <sys/stat.h>

namespace {

constexpr qsizetype kChunkBytes = 64 * 1024;

// True when `name` is an absolute path that QDir::cleanPath gives back unchanged: no empty, "."
// or ".." part and no "/" at the end. Such a line is its own full path; not resolving it spares
// asking for the current directory once per line of a long playlist.
bool isCleanAbsolute(QByteArrayView name)
{
    if (name.isEmpty() || name.front() != '/')
        return false;
    qsizetype start = 1;
    for (qsizetype i = 1; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/')
            continue;
        const QByteArrayView part = name.sliced(start, i - start);
        if (part.isEmpty() || part == ".." || part == ".")
            return name.size() == 1;
        start = i + 1;
    }
    return true;
}

// The size of the regular file a name's bytes name, or 0. `bytes` must end in a NUL, as a
// QByteArray's data does.
qint64 sizeOfNamedFile(const QByteArray &bytes)
{
    // The system call would read the name only up to a NUL and examine another file.
    if (bytes.isEmpty() || bytes.contains('\0'))
        return 0;
    struct stat st;
    if (::stat(bytes.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return qint64(st.st_size);
}

} // namespace

std::optional<qint64> regularFileSize(const QString &path)
{
    const QByteArray bytes = fileNameToBytes(path);
    if (bytes.isEmpty() || bytes.contains('\0'))
        return std::nullopt;
    struct stat st;
    if (::stat(bytes.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return qint64(st.st_size);
}

qint64 FileSizeOrZero(const QString &path)
{
    return regularFileSize(path).value_or(0);
}

QString FileTitleOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return {};
    return path.mid(slash + 1, dot - slash - 1);
}

QString FileExtensionOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return {};
    return path.mid(dot + 1);
}

QString readPlaylistLines(QIODevice &in, const std::function<bool(QByteArrayView line)> &onLine)
{
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    QByteArray line;
    bool overlong = false;
    // The last line end was a CR, so an LF right after it belongs to that line end.
    bool afterCr = false;
    bool lineStarted = false;

    auto endLine = [&] {
        const bool goOn = overlong || onLine(line);
        line.resize(0);
        overlong = false;
        lineStarted = false;
        return goOn;
    };

    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            return in.errorString();
        if (n == 0)
            break;
        const char *p = chunk.constData();
        const char *const end = p + n;
        if (afterCr && *p == '\n')
            ++p;
        afterCr = false;
        while (p < end) {
            const char *stop = p;
            while (stop < end && *stop != '\r' && *stop != '\n')
                ++stop;
            if (stop > p) {
                lineStarted = true;
                if (!overlong && line.size() + (stop - p) > kMaxLineBytes) {
                    overlong = true;
                    line.resize(0);
                }
                if (!overlong)
                    line.append(p, stop - p);
            }
            if (stop == end)
                break;
            if (!endLine())
                return {};
            if (*stop == '\r' && stop + 1 < end && stop[1] == '\n')
                ++stop;
            else if (*stop == '\r' && stop + 1 == end)
                afterCr = true;
            p = stop + 1;
        }
    }
    if (lineStarted)
        endLine();
    return {};
}

QString writePlaylistLines(QIODevice &out, const QStringList &fileNames)
{
    QByteArray buffer;
    buffer.reserve(kChunkBytes + 4096);
    // A write may take only part of the data, as a filling disk does. Qt reports that without
    // the system's reason, so the rest is written again: the next attempt fails with the reason.
    auto writeBuffer = [&] {
        for (qsizetype done = 0; done < buffer.size();) {
            const qint64 n = out.write(buffer.constData() + done, buffer.size() - done);
            if (n <= 0)
                return false;
            done += n;
        }
        buffer.resize(0);
        return true;
    };
    for (const QString &name : fileNames) {
        if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
            continue;
        buffer += fileNameToBytes(name);
        buffer += "\r\n";
        if (buffer.size() >= kChunkBytes && !writeBuffer())
            return out.errorString();
    }
    if (!writeBuffer())
        return out.errorString();
    // A buffered file device shows a full disk only when its buffer goes out.
    if (auto *file = qobject_cast<QFileDevice *>(&out); file && !file->flush())
        return file->errorString();
    return {};
}

QString SavePlaylist(ctlPlayList &list, const QString &path)
{
    QStringList names;
    const int count = list.ListCount();
    names.reserve(count);
    for (int i = 1; i <= count; ++i) {
        if (list.GetData(qint16(i)))
            names << list.gFileName();
    }

    // Files are opened unbuffered, so that a failing write reaches writePlaylistLines, which
    // brings out the system's reason for it.

    // Replacing a device node or a pipe with a regular file would break it for everyone; those
    // are written as they are.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return file.errorString();
        return writePlaylistLines(file, names);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (QString error = writePlaylistLines(file, names); !error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

PlaylistLoad LoadPlaylist(ctlPlayList &list, const QString &path)
{
    PlaylistLoad result;
    if (!FileExists(path))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }

    // Looking up every named file costs about as much as adding the items, so a helper thread
    // reads the lines and looks the files up while this thread adds what it has found so far.
    // Only this thread touches the playlist; the helper touches only the file and the found list.
    struct Found {
        QString path;
        qint64 size;
    };
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::vector<Found>> batches;
    bool readDone = false;
    QString readError;
    std::atomic<bool> stop = false;

    std::thread reader([&] {
        constexpr size_t kBatch = 1024;
        std::vector<Found> batch;
        QByteArray name; // reused: one allocation for all the lines
        auto hand = [&] {
            std::lock_guard lock(mutex);
            batches.push_back(std::move(batch));
            batch.clear();
            ready.notify_one();
        };
        const QString error = readPlaylistLines(file, [&](QByteArrayView line) {
            if (stop.load(std::memory_order_relaxed))
                return false;
            // A clean absolute line is looked up by its own bytes, which are the name's; the text
            // form is only made for the files that are there. A relative line names a file in the
            // current directory, not in the playlist's folder.
            const bool absolute = isCleanAbsolute(line);
            if (absolute) {
                name.resize(0);
                name.append(line.data(), line.size());
            }
            const qint64 size = absolute ? sizeOfNamedFile(name)
                                         : FileSizeOrZero(GetFullPath(fileNameFromBytes(line)));
            if (size < 1)
                return true;
            QString fullPath = absolute ? fileNameFromBytes(line) : GetFullPath(fileNameFromBytes(line));
            batch.push_back({std::move(fullPath), size});
            if (batch.size() == kBatch)
                hand();
            return true;
        });
        std::lock_guard lock(mutex);
        if (!batch.empty())
            batches.push_back(std::move(batch));
        readError = error;
        readDone = true;
        ready.notify_one();
    });

    for (;;) {
        std::vector<Found> batch;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return !batches.empty() || readDone; });
            if (batches.empty())
                break;
            batch = std::move(batches.front());
            batches.pop_front();
        }
        for (const Found &f : batch) {
            if (stop.load(std::memory_order_relaxed))
                break;
            if (list.ListCount() >= kMaxPlaylistItems) {
                result.full = true;
                stop = true;
                break;
            }
            if (!list.AddItem(f.path, QString(), FileTitleOf(f.path), QString::number(f.size), 0)) {
                stop = true;
                break;
            }
            ++result.added;
        }
    }
    reader.join();
    result.error = readError;
    return result;
}

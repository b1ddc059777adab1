#include "playlistfile.h"

#include "backgroundpool.h"
#include "files.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <deque>
#include <string>
#include <vector>

namespace {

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

// The file a line names when it is a non-empty regular file. A relative line names a file in the
// current directory, not in the playlist's folder. A clean absolute line is looked up by its own
// bytes, which are the name's; the text form is only made for the files that are there.
std::optional<ListedFile> lookUpLine(QByteArrayView line)
{
    const bool absolute = isCleanAbsolute(line);
    QString path = absolute ? QString() : GetFullPath(fileNameFromBytes(line));
    const qint64 size = absolute ? regularFileSizeOfBytes(line).value_or(0) : FileSizeOrZero(path);
    if (size < 1)
        return std::nullopt;
    if (absolute)
        path = fileNameFromBytes(line);
    QString title = FileTitleOf(path);
    return ListedFile{std::move(path), std::move(title), QString::number(size)};
}

// A run of consecutive lines of the playlist file: small enough that its lookup is short and
// that a few of them in flight cost little memory, large enough that handing one over costs
// nothing next to its lookups.
struct LineBatch {
    static constexpr size_t kMaxLines = 512;
    static constexpr size_t kMaxBytes = 256 * 1024;

    // The lines one after another; line i is bytes[ends[i-1], ends[i]).
    std::string bytes;
    std::vector<size_t> ends;

    void append(QByteArrayView line)
    {
        bytes.append(line.data(), size_t(line.size()));
        ends.push_back(bytes.size());
    }
    bool isFull() const { return ends.size() >= kMaxLines || bytes.size() >= kMaxBytes; }
    bool isEmpty() const { return ends.empty(); }

    // The files the lines name, in line order.
    QList<ListedFile> lookUp() const
    {
        QList<ListedFile> found;
        for (size_t i = 0, start = 0; i < ends.size(); start = ends[i++]) {
            if (std::optional<ListedFile> file = lookUpLine(QByteArrayView(bytes).sliced(
                    qsizetype(start), qsizetype(ends[i] - start))))
                found.append(std::move(*file));
        }
        return found;
    }
};

// Looking up every named file is most of the time a long playlist takes, and the lookups spread
// over processors: this many batches are looked up on the pool while the next ones are read.
// The reader waits for the oldest before it reads further, so it never runs far ahead.
constexpr size_t kLookupsAhead = 4;

} // namespace

FeedWork playlistFileWork(const QString &path)
{
    return [path](FeedSink &sink) -> QString {
        if (!fileExists(path))
            return {};
        QFile file;
        if (QString error = openFileForReading(file, path); !error.isEmpty())
            return error;

        std::deque<QFuture<QList<ListedFile>>> lookups;
        bool goOn = true;
        const auto handOverOldest = [&] {
            // Waits here, on the worker; a lookup that has not started yet runs here.
            QList<ListedFile> found = lookups.front().result();
            lookups.pop_front();
            goOn = sink.put(std::move(found));
        };
        LineBatch batch;
        const auto lookUpInBackground = [&] {
            lookups.push_back(QtConcurrent::run(&backgroundPool(),
                                                [lines = std::move(batch)] { return lines.lookUp(); }));
            batch = LineBatch();
            if (lookups.size() > kLookupsAhead)
                handOverOldest();
        };
        const QString error = readPlaylistLines(file, [&](QByteArrayView line) {
            batch.append(line);
            if (batch.isFull())
                lookUpInBackground();
            return goOn && !sink.stopped();
        });
        if (goOn && !batch.isEmpty())
            lookUpInBackground();
        // Lookups left behind by a stop end on their own; their batches are theirs.
        while (goOn && !lookups.empty())
            handOverOldest();
        return error;
    };
}

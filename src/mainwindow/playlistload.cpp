#include "playlistfile.h"

#include "ctlPlayList.h"
#include "files.h"
#include "workthreads.h"

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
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

// A file a line names, as the item it becomes.
struct FoundFile {
    QString path;
    QString title;
    QString time;
};

// The file a line names when it is a non-empty regular file. A relative line names a file in the
// current directory, not in the playlist's folder. A clean absolute line is looked up by its own
// bytes, which are the name's; the text form is only made for the files that are there.
std::optional<FoundFile> lookUpLine(QByteArrayView line)
{
    const bool absolute = isCleanAbsolute(line);
    QString path = absolute ? QString() : GetFullPath(fileNameFromBytes(line));
    const qint64 size = absolute ? regularFileSizeOfBytes(line).value_or(0) : FileSizeOrZero(path);
    if (size < 1)
        return std::nullopt;
    if (absolute)
        path = fileNameFromBytes(line);
    QString title = FileTitleOf(path);
    return FoundFile{std::move(path), std::move(title), QString::number(size)};
}

// A run of consecutive lines of the playlist file.
struct LineBatch {
    // The lines one after another; line i is bytes[ends[i-1], ends[i]).
    std::string bytes;
    std::vector<size_t> ends;
    // What the lookup found, in line order.
    std::vector<FoundFile> found;
    // Under the pipeline's lock.
    bool done = false;

    void lookUp()
    {
        for (size_t i = 0, start = 0; i < ends.size(); start = ends[i++]) {
            if (std::optional<FoundFile> file = lookUpLine(QByteArrayView(bytes).sliced(
                    qsizetype(start), qsizetype(ends[i] - start))))
                found.push_back(std::move(*file));
        }
        bytes = {};
        ends = {};
    }
};

// Looking up every named file is most of the time a long playlist takes, and the lookups spread
// over processors. One thread reads the lines in batches; the batches are looked up by whichever
// thread claims them first (the reader once it has read everything, helpers on further
// processors, and the thread that adds while it has nothing to add); and the items are added in
// file order on the thread that owns the playlist.
class LoadPipeline
{
public:
    void push(LineBatch &&batch)
    {
        std::lock_guard lock(m_mutex);
        m_batches.push_back(std::move(batch));
        m_changed.notify_all();
    }
    void finishReading(const QString &error)
    {
        std::lock_guard lock(m_mutex);
        m_readError = error;
        m_readDone = true;
        m_changed.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped.store(true, std::memory_order_relaxed);
        m_changed.notify_all();
    }
    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    // Looks up batches until every batch read is looked up or claimed.
    void lookUpUntilDone()
    {
        std::unique_lock lock(m_mutex);
        while (!stopped()) {
            if (!lookUpNext(lock)) {
                if (m_readDone)
                    return;
                m_changed.wait(lock);
            }
        }
    }

    // The next batch in file order, looked up; nullptr after the last one or once stopped. While
    // it waits, it looks up batches itself.
    LineBatch *nextInOrder()
    {
        std::unique_lock lock(m_mutex);
        while (!stopped()) {
            if (m_nextInOrder < m_batches.size() && m_batches[m_nextInOrder].done)
                return &m_batches[m_nextInOrder++];
            if (m_nextInOrder == m_batches.size() && m_readDone)
                return nullptr;
            if (!lookUpNext(lock))
                m_changed.wait(lock);
        }
        return nullptr;
    }

    QString readError()
    {
        std::lock_guard lock(m_mutex);
        return m_readError;
    }

private:
    // Claims the first batch nobody has claimed and looks it up outside the lock. False when
    // there is none.
    bool lookUpNext(std::unique_lock<std::mutex> &lock)
    {
        if (m_firstUnclaimed == m_batches.size())
            return false;
        // The deque's elements stay where they are while others are appended.
        LineBatch &batch = m_batches[m_firstUnclaimed++];
        lock.unlock();
        batch.lookUp();
        lock.lock();
        batch.done = true;
        m_changed.notify_all();
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<LineBatch> m_batches;
    size_t m_firstUnclaimed = 0;
    size_t m_nextInOrder = 0;
    bool m_readDone = false;
    QString m_readError;
    std::atomic<bool> m_stopped = false;
};

// Reads the lines of `file` into the pipeline, then helps with the lookups.
void readLines(QIODevice &file, LoadPipeline &pipeline)
{
    // Small enough that the last batch's lookup is short, large enough that handing costs nothing.
    constexpr size_t kBatch = 512;
    LineBatch batch;
    const QString error = readPlaylistLines(file, [&](QByteArrayView line) {
        if (pipeline.stopped())
            return false;
        batch.bytes.append(line.data(), size_t(line.size()));
        batch.ends.push_back(batch.bytes.size());
        if (batch.ends.size() == kBatch) {
            pipeline.push(std::move(batch));
            batch = LineBatch();
        }
        return true;
    });
    if (!batch.ends.empty())
        pipeline.push(std::move(batch));
    pipeline.finishReading(error);
    pipeline.lookUpUntilDone();
}

} // namespace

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

    // Only this thread touches the playlist; the others touch only the file and the pipeline.
    LoadPipeline pipeline;
    {
        WorkThreads threads;
        threads.start([&] { readLines(file, pipeline); });
        // This thread and the reader look up already; further processors help.
        threads.startHelpers(WorkThreads::spareProcessors(2), [&] { pipeline.lookUpUntilDone(); });

        while (LineBatch *batch = pipeline.nextInOrder()) {
            for (FoundFile &f : batch->found) {
                const AddOutcome outcome = addWithinLimit(list, f.path, f.title, f.time);
                if (outcome != AddOutcome::Added) {
                    result.full = outcome == AddOutcome::Full;
                    pipeline.stop();
                    break;
                }
                ++result.added;
            }
            batch->found = {};
        }
    }
    result.error = pipeline.readError();
    return result;
}

#include "playlistfeed.h"

#include "backgroundpool.h"
#include "ctlPlayList.h"
#include "messagebox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <condition_variable>
#include <mutex>

namespace {

// How many batches a worker may have handed over before the GUI thread takes them.
constexpr size_t kBatchesAhead = 4;
// The longest the GUI thread adds items before it lets the event loop run again.
constexpr qint64 kSliceMs = 8;
// Items added between looks at the clock.
constexpr qsizetype kItemsBetweenLooks = 64;

enum class AddOutcome { Added, Full, Refused };
// Adds an item with no FileName2 and no duration at the end of `list`, unless the list already
// holds kMaxPlaylistItems (Full) or the list refuses it (Refused).
AddOutcome addWithinLimit(ctlPlayList &list, const ListedFile &f)
{
    if (list.ListCount() >= kMaxPlaylistItems)
        return AddOutcome::Full;
    return list.AddItem(f.Filename, QString(), f.Title, f.Time, 0) ? AddOutcome::Added
                                                                  : AddOutcome::Refused;
}

// The message shown when a command reaches kMaxPlaylistItems.
void showTooManyFiles(QWidget *parent)
{
    MessageRequest request;
    request.parent = parent;
    request.text = QStringLiteral("TOO MANY FILES!(MAX=30000)");
    request.title = QStringLiteral("NOTE:");
    request.icon = MessageRequest::Icon::Critical;
    request.buttons = MessageRequest::Buttons::Ok;
    showMessage(request);
}

} // namespace

namespace feeddetail {

// What one command's worker and the GUI thread share. The worker only ever holds it through
// FeedSink; `feed` is read and written on the GUI thread only.
struct Channel {
    std::mutex mutex;
    std::condition_variable taken;
    std::deque<QList<ListedFile>> batches;
    bool workDone = false;
    QString error;
    // The GUI thread has been told that there is something to take, and has not yet found the
    // queue empty since: further batches need no new call.
    bool told = false;
    std::atomic<bool> stop = false;
    QPointer<PlaylistFeed> feed;

    // Called by the worker with the lock not held, when `told` went from false to true.
    static void tellGui(const std::shared_ptr<Channel> &channel)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak = std::weak_ptr<Channel>(channel)] {
                if (const std::shared_ptr<Channel> c = weak.lock(); c && c->feed)
                    c->feed->takeBatches();
            },
            Qt::QueuedConnection);
    }
    // GUI thread: the worker stops at its next put and no call reaches the feed any more.
    void halt()
    {
        {
            std::lock_guard lock(mutex);
            stop.store(true, std::memory_order_relaxed);
        }
        taken.notify_all();
        feed = nullptr;
    }
};

} // namespace feeddetail

using feeddetail::Channel;

FeedSink::FeedSink(std::shared_ptr<Channel> channel)
    : m_channel(std::move(channel))
{
}

bool FeedSink::put(QList<ListedFile> files)
{
    Channel &c = *m_channel;
    if (files.isEmpty())
        return !stopped();
    std::unique_lock lock(c.mutex);
    c.taken.wait(lock, [&c] { return c.stop.load(std::memory_order_relaxed) || c.batches.size() < kBatchesAhead; });
    if (c.stop.load(std::memory_order_relaxed))
        return false;
    c.batches.push_back(std::move(files));
    const bool tell = !std::exchange(c.told, true);
    lock.unlock();
    if (tell)
        Channel::tellGui(m_channel);
    return true;
}

const std::atomic<bool> &FeedSink::stopFlag() const
{
    return m_channel->stop;
}

PlaylistFeed::PlaylistFeed(ctlPlayList &list, QWidget *messageParent, QObject *parent)
    : QObject(parent)
    , m_list(&list)
    , m_messageParent(messageParent)
{
}

PlaylistFeed::~PlaylistFeed()
{
    cancel();
}

void PlaylistFeed::enqueue(const QString &name, FeedWork work,
                           std::function<void(const Outcome &)> then)
{
    m_queue.push_back({name, std::move(work), std::move(then)});
    startNext();
}

void PlaylistFeed::cancel()
{
    if (m_channel)
        m_channel->halt();
    m_channel.reset();
    m_batch.clear();
    m_inBatch = 0;
    m_added = 0;
    m_queue.clear();
    m_cursor.reset();
}

QStringList PlaylistFeed::pending() const
{
    QStringList names;
    for (const Command &c : m_queue)
        names << c.name;
    return names;
}

void PlaylistFeed::startNext()
{
    if (m_channel)
        return;
    if (m_queue.empty()) {
        m_cursor.reset();
        return;
    }
    if (!m_cursor)
        m_cursor.emplace(Qt::BusyCursor);
    m_channel = std::make_shared<Channel>();
    m_channel->feed = this;
    backgroundPool().start([channel = m_channel, work = m_queue.front().work] {
        FeedSink sink(channel);
        QString error = work(sink);
        std::unique_lock lock(channel->mutex);
        channel->workDone = true;
        channel->error = std::move(error);
        const bool tell = !std::exchange(channel->told, true);
        lock.unlock();
        if (tell)
            Channel::tellGui(channel);
    });
}

void PlaylistFeed::scheduleTake()
{
    if (std::exchange(m_takeScheduled, true))
        return;
    QMetaObject::invokeMethod(this, &PlaylistFeed::takeBatches, Qt::QueuedConnection);
}

void PlaylistFeed::takeBatches()
{
    m_takeScheduled = false;
    QElapsedTimer slice;
    slice.start();
    while (m_channel) {
        if (m_inBatch == m_batch.size()) {
            m_batch.clear();
            m_inBatch = 0;
            bool workDone = false;
            {
                std::lock_guard lock(m_channel->mutex);
                if (!m_channel->batches.empty()) {
                    m_batch = std::move(m_channel->batches.front());
                    m_channel->batches.pop_front();
                } else {
                    // The worker tells again when it hands over more, or ends.
                    m_channel->told = false;
                    workDone = m_channel->workDone;
                }
            }
            m_channel->taken.notify_all();
            if (m_batch.isEmpty()) {
                if (workDone)
                    finishCommand(false);
                return;
            }
        }
        if (!m_list) {
            // The playlist went before the feed: nothing more can be added.
            finishCommand(false);
            return;
        }
        while (m_inBatch < m_batch.size()) {
            const ListedFile &f = m_batch.at(m_inBatch++);
            const AddOutcome outcome = addWithinLimit(*m_list, f);
            if (outcome != AddOutcome::Added) {
                finishCommand(outcome == AddOutcome::Full);
                return;
            }
            ++m_added;
            if (m_inBatch % kItemsBetweenLooks == 0 && slice.elapsed() >= kSliceMs) {
                scheduleTake();
                return;
            }
        }
    }
}

void PlaylistFeed::finishCommand(bool full)
{
    Outcome outcome;
    outcome.added = m_added;
    outcome.full = full;
    {
        std::lock_guard lock(m_channel->mutex);
        outcome.error = m_channel->error;
    }
    m_channel->halt();
    m_channel.reset();
    m_batch.clear();
    m_inBatch = 0;
    m_added = 0;
    Command command = std::move(m_queue.front());
    m_queue.pop_front();
    if (m_queue.empty())
        m_cursor.reset();

    // The next command starts only after this one is told: the message box's own event loop,
    // and what the receivers do, must not see a later command end first. The window may close
    // meanwhile, and this with it.
    const QPointer<PlaylistFeed> alive(this);
    if (full)
        showTooManyFiles(m_messageParent);
    if (alive && command.then)
        command.then(outcome);
    if (alive)
        Q_EMIT finished(command.name, outcome.added, outcome.full, outcome.error);
    if (alive)
        startNext();
}

#pragma once

#include "waitcursor.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class ctlPlayList;
class QWidget;

// The playlist holds at most this many items, whichever command adds them.
inline constexpr int kMaxPlaylistItems = 30000;

// One file found by a command that adds files, as the playlist row it becomes.
struct ListedFile {
    // The full path.
    QString Filename;
    QString Title;
    // The file's size in bytes as decimal text.
    QString Time;
};

namespace feeddetail {
struct Channel;
}

// The worker's side of one command: hands found files over to the GUI thread, in order. The
// worker runs at most a few batches ahead of the playlist: put() waits, on the worker, until the
// GUI thread has taken enough, so memory stays bounded whatever the source's size.
class FeedSink
{
public:
    explicit FeedSink(std::shared_ptr<feeddetail::Channel> channel);
    // Hands `files` over after everything handed over before. False once the command is
    // cancelled or the playlist is full: the worker should stop then.
    bool put(QList<ListedFile> files);
    // Set when the command is cancelled or the playlist is full; for loops that cannot call put.
    const std::atomic<bool> &stopFlag() const;
    bool stopped() const { return stopFlag().load(std::memory_order_relaxed); }

private:
    std::shared_ptr<feeddetail::Channel> m_channel;
};

// A command's work: runs on the background pool, gives what it finds to the sink and returns the
// error description (empty when there was none).
using FeedWork = std::function<QString(FeedSink &sink)>;

// Fills a playlist from work done in the background: every command that adds items (Add files,
// Add folder, Add URL, Load playlist, the command line's playlists) goes through here. A worker
// finds the files; the GUI thread adds them at the end of the list from its event loop, in slices
// short enough for the window to repaint and take input in between, and never waits on the worker.
//
// Commands run one at a time, in the order they were queued. The feed owns what they share: the
// bound of kMaxPlaylistItems with its "TOO MANY FILES!(MAX=30000)" message (once per command that
// reaches it), the busy cursor while commands are queued, and cancellation (Clear playlist,
// Escape, the window closing).
class PlaylistFeed : public QObject
{
    Q_OBJECT
public:
    // `messageParent` owns the limit message; the feed is often its child.
    explicit PlaylistFeed(ctlPlayList &list, QWidget *messageParent = nullptr,
                          QObject *parent = nullptr);
    // Cancels everything without waiting for the workers.
    ~PlaylistFeed() override;

    struct Outcome {
        int added = 0;
        // The playlist held kMaxPlaylistItems and the rest was left out.
        bool full = false;
        QString error;
    };
    // Queues a command named `name`; its work starts once the commands before it are done.
    // `then`, when given, runs on the GUI thread right after the command's items are in, before
    // finished is emitted; not for a cancelled command.
    void enqueue(const QString &name, FeedWork work,
                 std::function<void(const Outcome &)> then = {});
    // Forgets the queued commands and the one running: nothing more is added for them and no
    // finished follows. What was added stays.
    void cancel();
    // The names of the commands not yet finished; entry 0 is running.
    QStringList pending() const;
    bool busy() const { return !m_queue.empty(); }

Q_SIGNALS:
    // A command's items are in the playlist: `added` items; `full` as in Outcome; `error` the
    // work's error description. The feed's state is whole when this is emitted.
    void finished(const QString &name, int added, bool full, const QString &error);

private:
    friend struct feeddetail::Channel;
    struct Command {
        QString name;
        FeedWork work;
        std::function<void(const Outcome &)> then;
    };
    void startNext();
    void takeBatches();
    void scheduleTake();
    void finishCommand(bool full);

    QPointer<ctlPlayList> m_list;
    QPointer<QWidget> m_messageParent;
    std::deque<Command> m_queue;
    // The running command's channel, its batch being added and how far.
    std::shared_ptr<feeddetail::Channel> m_channel;
    QList<ListedFile> m_batch;
    qsizetype m_inBatch = 0;
    int m_added = 0;
    bool m_takeScheduled = false;
    std::optional<WaitCursor> m_cursor;
};

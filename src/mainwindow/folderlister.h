#pragma once

#include "folderlisting.h"
#include "waitcursor.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

class ctlPlayList;
template <typename T> class QFutureWatcher;

// Add folder's work: lists folders in a worker thread and adds their files to the playlist on the
// thread the lister lives in, so that the window stays responsive while a large folder is read.
// Folders are listed one at a time, in the order they were asked for.
//
// Errors: a folder that cannot be listed adds nothing and is reported as folderAdded with 0 items;
// nothing here shows a message.
class FolderLister : public QObject
{
    Q_OBJECT
public:
    explicit FolderLister(ctlPlayList &list, QObject *parent = nullptr);
    // Drops the listing in flight without waiting for it.
    ~FolderLister() override;

    // Queues `folder`: its files matching `pattern` (e.g. "*.flv") are listed in the background
    // and added at the end of the playlist, as Filename = folder + "/" + name, FileName2 = "",
    // Title = name, Time = size, TimeInSeconds = 0, until the playlist holds kMaxPlaylistItems.
    // Returns at once; folderAdded tells when the items are in. A busy cursor shows while folders
    // are waiting.
    void FindFilesDir(const QString &folder, const QString &pattern);
    // Forgets the queued folders and the one being listed: nothing more is added for them and no
    // folderAdded follows.
    void cancel();
    // The folders not yet added; entry 0 is being listed.
    QStringList LstDirs() const;

Q_SIGNALS:
    // The files of `folder` are in the playlist: `added` items. `full`: the playlist reached
    // kMaxPlaylistItems and the rest of the folder was left out. LstDirs() no longer holds the
    // folder when this is emitted.
    void folderAdded(const QString &folder, int added, bool full);

private:
    struct Request {
        QString folder;
        QString pattern;
    };
    void startNext();
    void listed();

    // The playlist may go before the lister when the main window closes.
    QPointer<ctlPlayList> m_list;
    QList<Request> m_queue;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QFutureWatcher<FolderListing> *m_watcher = nullptr;
    std::optional<WaitCursor> m_cursor;
};

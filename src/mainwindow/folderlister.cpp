/*
 * Lists folders for the playlist one at a time on the background pool, queuing any further
 * requests. The first queue entry is always the one being listed. Results come back on this
 * object's thread through a QFutureWatcher and are added to the list. Each folder ends with
 * folderAdded. A busy cursor shows while the queue is non-empty. A shared atomic flag lets cancel
 * stop the running worker.
 */
#include "folderlister.h"

#include "backgroundpool.h"
#include "ctlPlayList.h"
#include "playlistfile.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

FolderLister::FolderLister(ctlPlayList &list, QObject *parent)
    : QObject(parent)
    , m_list(&list)
{
}

FolderLister::~FolderLister()
{
    cancel();
}

void FolderLister::FindFilesDir(const QString &folder, const QString &pattern)
{
    // A request that finds another already queued only waits; listed() starts it later.
    m_queue.append({folder, pattern});
    if (m_queue.size() == 1)
        startNext();
}

void FolderLister::cancel()
{
    // The worker holds its own share of the flag, so setting it here still reaches a listing in
    // progress.
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    // Deleting the watcher drops its pending finished notice; the worker ends on its own.
    delete m_watcher;
    m_watcher = nullptr;
    m_queue.clear();
    m_cursor.reset();
}

QStringList FolderLister::LstDirs() const
{
    QStringList folders;
    // Includes the folder being listed, which is first, followed by those waiting.
    for (const Request &r : m_queue)
        folders << r.folder;
    return folders;
}

void FolderLister::startNext()
{
    if (m_queue.isEmpty()) {
        m_cursor.reset();
        return;
    }
    if (!m_cursor)
        m_cursor.emplace(Qt::BusyCursor);

    m_cancel = std::make_shared<std::atomic<bool>>(false);
    // Shared with the worker so the promise outlives this call; the watcher is attached before the
    // work starts.
    auto promise = std::make_shared<QPromise<FolderListing>>();
    m_watcher = new QFutureWatcher<FolderListing>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &FolderLister::listed);
    m_watcher->setFuture(promise->future());
    promise->start();
    const Request &request = m_queue.first();
    backgroundPool().start(
        [promise, cancel = m_cancel, folder = request.folder, pattern = request.pattern] {
            promise->addResult(listFolderFiles(folder, pattern, *cancel));
            promise->finish();
        });
}

void FolderLister::listed()
{
    // A future without a result gives an empty listing.
    const FolderListing listing = m_watcher->future().resultCount() > 0 ? m_watcher->result()
                                                                         : FolderListing();
    m_watcher->deleteLater();
    m_watcher = nullptr;
    m_cancel.reset();
    // Copied out because startNext below reuses the queue.
    const Request request = m_queue.takeFirst();

    int added = 0;
    bool full = false;
    if (m_list) {
        for (const ListedFile &f : listing.files) {
            const AddOutcome outcome = addWithinLimit(*m_list, f.Filename, f.Title, f.Time);
            // Adding stops at the first item not added. full is true only when the list reached
            // its limit.
            if (outcome != AddOutcome::Added) {
                full = outcome == AddOutcome::Full;
                break;
            }
            ++added;
        }
    }
    // The state is whole before the signal: its receiver may show a message box, whose event
    // loop lets the next folder's listing run, or call back into the lister.
    startNext();
    emit folderAdded(request.folder, added, full);
}

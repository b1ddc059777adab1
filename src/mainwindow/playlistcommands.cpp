#include "playlistcommands.h"

#include "backgroundpool.h"
#include "ctlPlayList.h"
#include "filedialog.h"
#include "files.h"
#include "folderlisting.h"
#include "frmopen.h"
#include "messagebox.h"
#include "playlistfile.h"
#include "waitcursor.h"

#include <QCursor>
#include <QFutureWatcher>
#include <QMenu>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

namespace {

const QString kPlaylistFilter = QStringLiteral("Flash Playlist (*.fpl)|*.fpl");

void showFileError(QWidget *parent, const QString &description, const QString &title)
{
    MessageRequest request;
    request.parent = parent;
    request.text = QStringLiteral("Error:") + description;
    request.title = title;
    request.icon = MessageRequest::Icon::Exclamation;
    request.buttons = MessageRequest::Buttons::Ok;
    showMessage(request);
}

// The work of adding the files `paths` name, in that order, each titled with its file name. A
// file gone since it was chosen is left out: an item without a size would claim a file that is
// not there.
FeedWork namedFilesWork(const QStringList &paths)
{
    return [paths](FeedSink &sink) {
        QList<ListedFile> files;
        for (const QString &path : paths) {
            if (const std::optional<qint64> size = regularFileSize(path))
                files.append({path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), QString::number(*size)});
        }
        sink.put(std::move(files));
        return QString();
    };
}

// Said after the rest of the playlist was saved.
QString leftOutMessage(int count)
{
    return count == 1 ? QStringLiteral("1 item was not saved: its name holds a line break")
                      : QStringLiteral("%1 items were not saved: their names hold a line break").arg(count);
}

// The playlist file name chosen in a new file dialog owned by `owner`; "" when cancelled. A name
// without an extension gets ".fpl".
QString askPlaylistName(QWidget *owner, bool save)
{
    FileDialog dialog;
    dialog.hWnd = owner;
    dialog.Filename = QStringLiteral("playlist");
    dialog.Filter = kPlaylistFilter;
    if (save)
        dialog.ShowSave();
    else
        dialog.ShowOpen();
    QString name = dialog.Filename;
    if (!name.isEmpty() && FileExtensionOf(name).isEmpty())
        name += QLatin1String(".fpl");
    return name;
}

} // namespace

void showPlaylistMenu(QMenu &mnuList)
{
    mnuList.popup(QCursor::pos());
}

PlaylistCommands::PlaylistCommands(ctlPlayList &list, QWidget *window)
    : QObject(window)
    , m_list(&list)
    , m_window(window)
    , m_feed(list, window, this)
{
}

void PlaylistCommands::addFiles()
{
    const MultiSelection chosen = showAddFilesDialog(m_window);
    if (chosen.count == 0)
        return;
    QStringList paths;
    for (const QString &name : chosen.names)
        paths << chosen.folder + name;
    m_feed.enqueue(chosen.folder, namedFilesWork(paths));
}

void PlaylistCommands::addDropped(const QStringList &paths)
{
    // Files in a row go in as one command, so they arrive together, between the folders and
    // playlists dropped with them.
    QStringList files;
    const auto addFiles = [this, &files] {
        if (files.isEmpty())
            return;
        m_feed.enqueue(files.first(), namedFilesWork(files));
        files.clear();
    };
    for (const QString &path : paths) {
        const QString extension = FileExtensionOf(path).toLower();
        if (isFolder(path)) {
            addFiles();
            FindFilesDir(path, QStringLiteral("*.flv"));
        } else if (extension == QLatin1String("fpl")) {
            addFiles();
            loadPlaylistFile(path);
        } else if (extension == QLatin1String("flv")) {
            files << path;
        }
    }
    addFiles();
}

void PlaylistCommands::addFolder()
{
    const QString folder = BrowseForFolder(QStringLiteral("Add Folder to playlist:"), nullptr);
    if (!folder.isEmpty())
        FindFilesDir(folder, QStringLiteral("*.flv"));
}

void PlaylistCommands::FindFilesDir(const QString &folder, const QString &pattern)
{
    m_feed.enqueue(folder, folderFilesWork(folder, pattern));
}

void PlaylistCommands::addUrl()
{
    const QString url = askAddress(m_window);
    if (url == QLatin1String("*"))
        return;
    // Also catches Cancel, the close box and the untouched default text.
    if (QString(url).remove(QStringLiteral("http://"), Qt::CaseSensitive).isEmpty())
        return;
    // Through the feed like every add, so that the address comes after the files of the
    // commands before it.
    const ListedFile item{url, url, QString::number(QStringView(url).toUcs4().size())};
    m_feed.enqueue(url, [item](FeedSink &sink) {
        sink.put({item});
        return QString();
    });
}

void PlaylistCommands::removeSelected()
{
    if (m_list)
        m_list->Remove(m_list->Selected());
}

void PlaylistCommands::clearPlaylist()
{
    // Files still on their way were asked for before the list was emptied; adding them
    // afterwards would refill the list the user has just cleared.
    m_feed.cancel();
    if (m_list)
        m_list->Clear();
}

void PlaylistCommands::loadPlaylistCommand()
{
    const QString name = askPlaylistName(m_window, false);
    if (!name.isEmpty())
        loadPlaylistFile(name);
}

void PlaylistCommands::savePlaylistCommand()
{
    const QString name = askPlaylistName(m_window, true);
    if (name.isEmpty() || !m_list)
        return;
    // The names are taken now; writing them can wait on the disk or on a pipe's reader, so it runs
    // in the background while the window goes on. The list may change meanwhile: the file holds
    // the list as it was when the user saved it.
    struct Saved {
        QString error;
        int leftOut = 0;
    };
    auto *watcher = new QFutureWatcher<Saved>(this);
    auto busy = std::make_shared<WaitCursor>(Qt::BusyCursor);
    ++m_savesInProgress;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, busy]() mutable {
        watcher->deleteLater();
        busy.reset();
        --m_savesInProgress;
        const Saved saved = watcher->result();
        QString error = saved.error;
        if (error.isEmpty() && saved.leftOut > 0)
            error = leftOutMessage(saved.leftOut);
        if (!error.isEmpty())
            showFileError(m_window, error, QStringLiteral("error while save play list"));
        Q_EMIT saveEnded();
    });
    watcher->setFuture(QtConcurrent::run(&backgroundPool(), [names = playlistNames(*m_list), name] {
        Saved saved;
        saved.error = savePlaylistNames(names, name, &saved.leftOut);
        return saved;
    }));
}

void PlaylistCommands::loadPlaylistFile(const QString &path)
{
    loadPlaylist(path, {});
}

void PlaylistCommands::loadCommandLinePlaylist(const QString &name)
{
    loadPlaylist(GetFullPath(name), [this] {
        if (m_list && m_list->ListCount() >= 1)
            m_list->SelectIndex(1);
        Q_EMIT commandLinePlaylistLoaded();
    });
}

void PlaylistCommands::loadPlaylist(const QString &path, const std::function<void()> &then)
{
    m_feed.enqueue(path, playlistFileWork(path), [this, then](const PlaylistFeed::Outcome &outcome) {
        // The message box lets the window close meanwhile, and this with it.
        const QPointer<PlaylistCommands> alive(this);
        if (!outcome.error.isEmpty())
            showFileError(m_window, outcome.error, QStringLiteral("error while load play list"));
        if (alive && then)
            then();
    });
}

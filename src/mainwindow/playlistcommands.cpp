#include "playlistcommands.h"

#include "ctlPlayList.h"
#include "files.h"
#include "filedialog.h"
#include "frmopen.h"
#include "messagebox.h"
#include "playlistfile.h"

#include <QCursor>
#include <QMenu>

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
    ShowMessage(request);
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

void ShowTooManyFiles(QWidget *parent)
{
    MessageRequest request;
    request.parent = parent;
    request.text = QStringLiteral("TOO MANY FILES!(MAX=30000)");
    request.title = QStringLiteral("NOTE:");
    request.icon = MessageRequest::Icon::Critical;
    request.buttons = MessageRequest::Buttons::Ok;
    ShowMessage(request);
}

void ShowPlaylistMenu(QMenu &mnuList)
{
    mnuList.popup(QCursor::pos());
}

PlaylistCommands::PlaylistCommands(ctlPlayList &list, QWidget *window)
    : QObject(window)
    , m_list(&list)
    , m_window(window)
    , m_lister(list)
{
    connect(&m_lister, &FolderLister::folderAdded, this, &PlaylistCommands::folderAdded);
}

void PlaylistCommands::addFiles()
{
    const MultiSelection chosen = ShowAddFilesDialog(m_window);
    if (chosen.count == 0 || !m_list)
        return;
    bool full = false;
    {
        const WaitCursor wait;
        for (const QString &name : chosen.names) {
            const QString path = chosen.folder + name;
            // The file may have gone since the dialog listed it; an item without a size would
            // claim a file that is not there.
            const std::optional<qint64> size = regularFileSize(path);
            if (!size)
                continue;
            full = addWithinLimit(*m_list, path, name, QString::number(*size)) == AddOutcome::Full;
            if (full)
                break;
        }
    }
    if (full)
        ShowTooManyFiles(m_window);
}

void PlaylistCommands::addFolder()
{
    const QString folder = BrowseForFolder(QStringLiteral("Add Folder to playlist:"), nullptr);
    if (folder.isEmpty())
        return;
    m_lister.FindFilesDir(folder, QStringLiteral("*.flv"));
}

void PlaylistCommands::folderAdded(const QString &, int, bool full)
{
    if (full)
        ShowTooManyFiles(m_window);
}

void PlaylistCommands::addUrl()
{
    const QString url = AskAddress(m_window);
    if (url == QLatin1String("*"))
        return;
    // Also catches Cancel, the close box and the untouched default text.
    if (QString(url).remove(QStringLiteral("http://"), Qt::CaseSensitive).isEmpty())
        return;
    if (!m_list)
        return;
    if (addWithinLimit(*m_list, url, url, QString::number(QStringView(url).toUcs4().size()))
        == AddOutcome::Full)
        ShowTooManyFiles(m_window);
}

void PlaylistCommands::removeSelected()
{
    if (m_list)
        m_list->Remove(m_list->Selected());
}

void PlaylistCommands::clearPlaylist()
{
    // A listing still on its way was asked for before the list was emptied; adding it afterwards
    // would refill the list the user has just cleared.
    m_lister.cancel();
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
    QString error;
    int leftOut = 0;
    {
        const WaitCursor wait;
        error = SavePlaylist(*m_list, name, &leftOut);
    }
    if (error.isEmpty() && leftOut > 0)
        error = leftOutMessage(leftOut);
    if (!error.isEmpty())
        showFileError(m_window, error, QStringLiteral("error while save play list"));
}

void PlaylistCommands::loadPlaylistFile(const QString &path)
{
    if (!m_list)
        return;
    PlaylistLoad load;
    {
        const WaitCursor wait;
        load = LoadPlaylist(*m_list, path);
    }
    if (load.full)
        ShowTooManyFiles(m_window);
    if (!load.error.isEmpty())
        showFileError(m_window, load.error, QStringLiteral("error while load play list"));
}

void PlaylistCommands::loadCommandLinePlaylist(const QString &name)
{
    loadPlaylistFile(GetFullPath(name));
    if (m_list && m_list->ListCount() >= 1)
        m_list->SelectIndex(1);
}

#pragma once

#include "folderlister.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QMenu;
class QWidget;
class ctlPlayList;

// The Playlist menu's commands that fill, trim, load and save the playlist. The main window keeps
// one PlaylistCommands for its playlist control and calls one member per menu command:
//
//   mnuListAdd        addFiles()          mnuListDelSel   removeSelected()
//   mnuListAddFolder  addFolder()         mnuListClear    clearPlaylist()
//   mnuListAddurl     addUrl()            mnuAddlist      loadPlaylistCommand()
//   mnuSavelist       savePlaylistCommand()
//
// and, for a ".fpl" name on the command line, loadCommandLinePlaylist(name). The control's
// ShowMenu event is answered by ShowPlaylistMenu.
//
// Every command that adds items stops at kMaxPlaylistItems and then shows "TOO MANY FILES!(MAX=
// 30000)" once. Commands that add many items show a wait cursor meanwhile.
//
// Errors: these are menu commands. Cancelling a dialog does nothing; a failed step is skipped; the
// only messages are the limit message and the load and save failures ("Error:" + the system's
// description). Nothing is reported to the caller.
class PlaylistCommands : public QObject
{
    Q_OBJECT
public:
    // `window` owns the dialogs and message boxes; it is also this object's parent.
    PlaylistCommands(ctlPlayList &list, QWidget *window);

    // Adds the files chosen in the multi-selection open dialog, in the dialog's order. A file
    // whose size cannot be read any more is left out.
    void addFiles();
    // Asks for a folder and queues it for FindFilesDir with "*.flv". The files arrive later; see
    // folderLister().
    void addFolder();
    // Adds the address typed into the address dialog, unless the dialog was cancelled, its Browse
    // button was chosen, or nothing but "http://" is left.
    void addUrl();
    void removeSelected();
    // Also drops the folder listings not yet added, so that the list stays empty.
    void clearPlaylist();
    // Asks for a playlist file and appends its items.
    void loadPlaylistCommand();
    // Asks for a file name ("list" becomes "list.fpl") and saves the playlist there.
    void savePlaylistCommand();

    // LoadPlaylist with the messages: the limit message, and "Error:" + description titled
    // "error while load play list". A missing file is silently ignored.
    void loadPlaylistFile(const QString &path);
    // The command line's ".fpl" step: resolves `name` against the current directory, appends the
    // playlist's items and, when the playlist is not empty then, selects item 1.
    void loadCommandLinePlaylist(const QString &name);

    // Add folder's listing; its folderAdded signal tells when a folder's files are in.
    FolderLister &folderLister() { return m_lister; }

private:
    void folderAdded(const QString &folder, int added, bool full);

    QPointer<ctlPlayList> m_list;
    QWidget *m_window;
    FolderLister m_lister;
};

// The control's ShowMenu handler: pops up the main window's whole Playlist menu at the mouse.
void ShowPlaylistMenu(QMenu &mnuList);

// The message shown when an add command reaches kMaxPlaylistItems.
void ShowTooManyFiles(QWidget *parent);

#pragma once

#include "playlistfeed.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QMenu;
class QWidget;
class ctlPlayList;

// The Playlist menu's commands that fill, trim, load and save the playlist, one member per
// command; the main window keeps one PlaylistCommands for its playlist control.
//
// Every command that adds goes through one PlaylistFeed: the files are found in the background and
// the items of all commands arrive in the order the commands were given, under a busy cursor,
// within the list's bound; the window goes on answering meanwhile.
//
// Errors: these are menu commands. Cancelling a dialog does nothing; a failed step is skipped; the
// only messages are the bound's message and the load and save failures. Nothing is reported to
// the caller.
class PlaylistCommands : public QObject
{
    Q_OBJECT
public:
    // `window` owns the dialogs and message boxes; it is also this object's parent.
    PlaylistCommands(ctlPlayList &list, QWidget *window);

    // Adds the files chosen in the multi-selection open dialog, in the dialog's order. A file
    // whose size cannot be read any more is left out. The files arrive later; see feed().
    void addFiles();
    // Asks for a folder and queues it for FindFilesDir with "*.flv". The files arrive later.
    void addFolder();
    // Queues `folder`: its files matching `pattern` (e.g. "*.flv") are listed in the background
    // and added at the end of the playlist, as Filename = folder + "/" + name, FileName2 = "",
    // Title = name, Time = size, TimeInSeconds = 0. A folder that cannot be listed adds nothing.
    void FindFilesDir(const QString &folder, const QString &pattern);
    // Adds the address typed into the address dialog, unless the dialog was cancelled, its Browse
    // button was chosen, or nothing but "http://" is left. It arrives from the event loop, after
    // the files of the commands still on their way.
    void addUrl();
    void removeSelected();
    // Also drops the adds still on their way, so that the list stays empty.
    void clearPlaylist();
    // Stops the adds on their way (Escape); what they added stays.
    void cancelAdding() { m_feed.cancel(); }
    // Asks for a playlist file and appends its items.
    void loadPlaylistCommand();
    // Asks for a file name ("list" becomes "list.fpl") and saves the playlist there.
    void savePlaylistCommand();

    // Queues the load of a playlist file, with the messages: the limit message, and "Error:" +
    // description titled "error while load play list". A missing file is silently ignored.
    void loadPlaylistFile(const QString &path);
    // The command line's ".fpl" step: resolves `name` against the current directory now, queues
    // the load and, once the items are in, selects item 1 when the playlist is not empty and
    // emits commandLinePlaylistLoaded. A cancelled load emits nothing.
    void loadCommandLinePlaylist(const QString &name);

    // Files, folders and playlists dropped on the list, added in the order given as Add files,
    // Add folder and Load playlist add them. Other files are left out.
    void addDropped(const QStringList &paths);

    // The adds on their way; its finished signal tells when a command's files are in.
    PlaylistFeed &feed() { return m_feed; }
    // Saves still being written (in the background: a slow disk or a pipe's reader may keep one).
    int savesInProgress() const { return m_savesInProgress; }

Q_SIGNALS:
    void commandLinePlaylistLoaded();
    // A save ended, and what it had to say was said.
    void saveEnded();

private:
    // Queues the load of `path` with its error message; `then` follows once the items are in.
    void loadPlaylist(const QString &path, const std::function<void()> &then);

    QPointer<ctlPlayList> m_list;
    QWidget *m_window;
    PlaylistFeed m_feed;
    int m_savesInProgress = 0;
};

// The control's ShowMenu handler: pops up the main window's whole Playlist menu at the mouse.
void showPlaylistMenu(QMenu &mnuList);

#pragma once

#include "filenames.h"
#include "files.h"
#include "playlistfeed.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

class QIODevice;
class ctlPlayList;

// Playlist files (.fpl): one file name per line, every line ended by CR LF, in playlist order, with
// no header and nothing else of an item. Only the names are stored; titles and sizes are rebuilt
// on loading.
//
// Names are written as the file system's bytes (filenames.h), so any name read from a playlist
// file or a folder survives the trip through ctlPlayList's QString and is written back byte for
// byte.
//
// Errors: everything here reports failure to its caller, as an error description (the system's
// text, empty on success) or a result field; nothing shows a message. The playlist commands
// (playlistcommands.h) show the messages.

// regularFileSize (files.h), or 0 when there is none.
qint64 FileSizeOrZero(const QString &path);
// The file name without folder and extension: the text between the last "/" and the last "."
// after it; "" when the file name has no dot.
QString FileTitleOf(const QString &path);
// The text after the last "." of the file name; "" when the file name has no dot.
QString FileExtensionOf(const QString &path);

// Reads lines from `in` until it reports no more data and calls onLine with each one, without its
// line end; CR LF, LF and a lone CR each end a line, and a last line without an end counts. A line
// longer than kMaxLineBytes cannot name a file and is skipped without being kept. onLine returns
// false to stop reading. Returns the device's error description when a read fails; the lines
// before the failure have been delivered.
inline constexpr qsizetype kMaxLineBytes = 64 * 1024;
QString readPlaylistLines(QIODevice &in, const std::function<bool(QByteArrayView line)> &onLine);

// Writes each name's bytes followed by CR LF. A name holding CR or LF is left out (its line would
// read back as other names) and counted in `leftOut`. Returns the device's error description when
// a write or the final flush fails.
QString writePlaylistLines(QIODevice &out, const QStringList &fileNames, int *leftOut = nullptr);

// Writes every item of `list` to `path` (see FileWriter: an existing playlist is replaced only once
// the new one is complete, or written in place where its folder takes no new files). Items whose
// names cannot be written are counted in `leftOut`. Returns the error description, empty on
// success.
QString SavePlaylist(ctlPlayList &list, const QString &path, int *leftOut = nullptr);
// The two halves of SavePlaylist: the names of the list's items, read on the GUI thread, and
// writing them, which may wait for a slow disk or a pipe's reader and is safe on any thread.
QStringList playlistNames(ctlPlayList &list);
QString savePlaylistNames(const QStringList &names, const QString &path, int *leftOut = nullptr);

// Load playlist's work for PlaylistFeed: the items `path` lists, handed over in file order. Each
// line is resolved against the current directory, and lines naming no non-empty regular file are
// dropped. A path that names no regular file loads nothing and is not an error; the error is the
// description of an open or read failure, and the items before a read failure stay.
FeedWork playlistFileWork(const QString &path);

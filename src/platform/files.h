#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class QFile;

// Opens `file` for reading on the regular file `path` names, by the name's bytes (see
// fileNameToBytes). Pipes and devices are never opened. The system's reason on failure, empty on
// success. Every file the program reads is opened here.
QString openFileForReading(QFile &file, const QString &path);

// The first min(n, length) bytes of the file; empty when n < 1, when `path` names no regular file
// (pipes and devices are never opened) or on any failure. Opens for reading only, so a missing file
// is never created.
QByteArray ReadFileHead(const QString &path, qint32 n);

// True when the file starts with the Flash Video signature "FLV".
bool IsFlvFile(const QString &path);

// The absolute, cleaned form of path, resolved against the current directory; empty stays empty.
QString GetFullPath(const QString &path);

// True when path names an existing folder (or a link to one), looked up by the name's bytes.
bool isFolder(const QString &path);

// True when path names an existing regular file (or a link to one).
bool fileExists(const QString &path);

// The size of the regular file `path` names (symbolic links followed); nothing when there is no
// such file or it cannot be examined. Directories, devices and pipes have no size here.
std::optional<qint64> regularFileSize(const QString &path);
// Qt's own file dialogs read names as Qt's conversion gives them, every byte that is not UTF-8
// turned into U+FFFD, and hand back names that no longer lead to the file. This finds, folder by
// folder, the one entry that reads like each such part of `name`, and returns the name in the
// program's lossless form (see fileNameFromBytes); `name` as it is where there is none, or more
// than one, or nothing to find.
QString recoverDecodedName(const QString &name);

// regularFileSize for a name given as the file system's bytes, as a playlist line holds it. A
// name holding a NUL names no file.
std::optional<qint64> regularFileSizeOfBytes(QByteArrayView name);

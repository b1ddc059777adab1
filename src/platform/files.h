#pragma once

#include <QByteArray>
#include <QString>

// The first min(n, length) bytes of the file; empty when n < 1 or on any failure. Opens for
// reading only, so a missing file is never created.
QByteArray ReadFileHead(const QString &path, qint32 n);

// True when the file starts with the Flash Video signature "FLV".
bool IsFlvFile(const QString &path);

// The absolute, cleaned form of path, resolved against the current directory; empty stays empty.
QString GetFullPath(const QString &path);

// True when path names an existing regular file (or a link to one).
bool FileExists(const QString &path);

#pragma once

#include <QByteArray>
#include <QStringList>

class QMimeData;

// The local files and folders a drop names, in the order given. A file manager sends them as a
// "text/uri-list" of file: addresses whose bytes are percent-encoded; they are decoded to the
// file system's bytes and kept as such (fileNameFromBytes), so a name that is not UTF-8 arrives as
// it is. Addresses of other schemes and of other hosts are left out.
QStringList droppedFileNames(const QByteArray &uriList);
// The same from a drop's data; a drop without a URI list names no files.
QStringList droppedFileNames(const QMimeData &data);

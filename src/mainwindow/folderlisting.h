#pragma once

#include <QList>
#include <QString>
#include <atomic>

// One file of a folder listing, as the playlist row it becomes.
struct ListedFile {
    // The folder, "/", the file name.
    QString Filename;
    // The file name with its extension.
    QString Title;
    // The file's size in bytes as decimal text.
    QString Time;
};

struct FolderListing {
    // False when the folder could not be opened; then there are no files.
    bool opened = false;
    // In natural order.
    QList<ListedFile> files;
};

// The regular files lying directly in `folder` (symbolic links to regular files included; folders,
// devices, pipes and broken links left out) whose names match the wildcard `pattern` regardless of
// case, hidden ones included, with their sizes, in natural order. Names are read as the file
// system's bytes (fileNameFromBytes), so any name can be listed. A file that vanishes while the
// folder is read is left out. Safe to run on any thread; it looks the files up on the other
// processors too, and returns early, with what it has, once `cancel` is set.
FolderListing listFolderFiles(const QString &folder, const QString &pattern,
                              const std::atomic<bool> &cancel);

#pragma once

#include "playlistfeed.h"

#include <QList>
#include <QString>
#include <atomic>

struct FolderListing {
    // In natural order. Filename is the folder, "/", the file name; Title the file name with its
    // extension.
    QList<ListedFile> files;
};

// The regular files lying directly in `folder` (symbolic links to regular files included; folders,
// devices, pipes and broken links left out) whose names match the wildcard `pattern` regardless of
// case, hidden ones included, with their sizes, in natural order. Names are read as the file
// system's bytes (fileNameFromBytes), so any name can be listed. A file that vanishes while the
// folder is read is left out. Runs on a worker of the background pool, which it shares the lookups
// with, and returns early, with what it has, once `cancel` is set.
FolderListing listFolderFiles(const QString &folder, const QString &pattern,
                              const std::atomic<bool> &cancel);

// Add folder's work for PlaylistFeed: the files listFolderFiles finds, handed over in order. A
// folder that cannot be listed adds nothing and is no error.
FeedWork folderFilesWork(const QString &folder, const QString &pattern);

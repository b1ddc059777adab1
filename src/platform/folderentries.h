#pragma once

#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The entries of one folder, read as the file system's bytes, and the sizes of the files they
// name. Reading and looking up are separate steps so that the lookups, the slow part of a large
// folder, can be shared out among threads while the caller works on the names.
class FolderEntries
{
public:
    // The entries of `folder` that are not known to be folders and for whose name `keep` says
    // true, in the folder's order. nullopt when the folder cannot be opened. Stops early, with
    // what it has, once `cancel` is set.
    static std::optional<FolderEntries> read(const QString &folder,
                                             const std::function<bool(QByteArrayView)> &keep,
                                             const std::atomic<bool> &cancel);

    FolderEntries(FolderEntries &&) noexcept;
    FolderEntries &operator=(FolderEntries &&) noexcept;
    ~FolderEntries();

    qsizetype count() const { return qsizetype(m_starts.size()); }
    // Entry i's name without its trailing NUL.
    QByteArrayView name(qsizetype i) const;

    // Looks entries up until none is left. Any number of threads may call this at once: each
    // claims the next entries not yet claimed, so the threads share the work whatever else they
    // did first. Returns early once `cancel` is set.
    void lookUpSizes(const std::atomic<bool> &cancel);
    // Once every lookUpSizes call has returned: the size of entry i when it is a regular file or
    // a link to one, else -1 (gone, a broken link, a device, a folder, or not looked up).
    qint64 size(qsizetype i) const { return m_sizes[size_t(i)]; }

private:
    struct OpenFolder;
    FolderEntries();

    std::unique_ptr<OpenFolder> m_folder;
    // The names, each followed by a NUL, one after another.
    std::string m_bytes;
    std::vector<size_t> m_starts;
    std::vector<qint64> m_sizes;
    std::unique_ptr<std::atomic<size_t>> m_nextLookup;
};

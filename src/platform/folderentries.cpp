#include "folderentries.h"

#include "filenames.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

// Kept open for the lookups, which are made relative to it.
struct FolderEntries::OpenFolder {
    DIR *dir;
    explicit OpenFolder(DIR *d) : dir(d) { }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    ~OpenFolder() { ::closedir(dir); }
};

FolderEntries::FolderEntries() = default;
FolderEntries::FolderEntries(FolderEntries &&) noexcept = default;
FolderEntries &FolderEntries::operator=(FolderEntries &&) noexcept = default;
FolderEntries::~FolderEntries() = default;

std::optional<FolderEntries> FolderEntries::read(const QString &folder,
                                                 const std::function<bool(QByteArrayView)> &keep,
                                                 const std::atomic<bool> &cancel)
{
    const QByteArray folderBytes = fileNameToBytes(folder);
    // The system call would read the name only up to a NUL and open another folder.
    if (folderBytes.isEmpty() || folderBytes.contains('\0'))
        return std::nullopt;
    FolderEntries entries;
    DIR *dir = ::opendir(folderBytes.constData());
    if (!dir)
        return std::nullopt;
    entries.m_folder = std::make_unique<OpenFolder>(dir);
    while (!cancel.load(std::memory_order_relaxed)) {
        const dirent *e = ::readdir(dir);
        if (!e)
            break;
        // Most folders are known as such from the entry itself, without a lookup.
        if (e->d_type == DT_DIR)
            continue;
        const QByteArrayView name(e->d_name, qsizetype(std::strlen(e->d_name)));
        if (!keep(name))
            continue;
        entries.m_starts.push_back(entries.m_bytes.size());
        entries.m_bytes.append(name.data(), size_t(name.size()) + 1);
    }
    entries.m_sizes.assign(entries.m_starts.size(), -1);
    entries.m_nextLookup = std::make_unique<std::atomic<size_t>>(0);
    return entries;
}

QByteArrayView FolderEntries::name(qsizetype i) const
{
    const size_t start = m_starts[size_t(i)];
    const size_t end = size_t(i) + 1 < m_starts.size() ? m_starts[size_t(i) + 1] : m_bytes.size();
    return QByteArrayView(m_bytes.data() + start, qsizetype(end - start - 1));
}

void FolderEntries::lookUpSizes(const std::atomic<bool> &cancel)
{
    // Small enough that the threads end together, large enough that claiming costs nothing.
    constexpr size_t kClaim = 256;
    const int folder = ::dirfd(m_folder->dir);
    while (!cancel.load(std::memory_order_relaxed)) {
        const size_t begin = m_nextLookup->fetch_add(kClaim, std::memory_order_relaxed);
        if (begin >= m_starts.size())
            return;
        const size_t end = std::min(begin + kClaim, m_starts.size());
        for (size_t i = begin; i < end; ++i) {
            // Relative to the open folder, so that a long folder path costs nothing here.
            struct stat st;
            if (::fstatat(folder, m_bytes.data() + m_starts[i], &st, 0) == 0 && S_ISREG(st.st_mode))
                m_sizes[i] = qint64(st.st_size);
        }
    }
}

#include "folderlister.h"

#include "ctlPlayList.h"
#include "playlistfile.h"

#include <QFutureWatcher>
#include <QLocale>
#include <QPromise>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThreadPool>
#include <algorithm>
#include <dirent.h>
#include <numeric>
#include <sys/stat.h>
#include <vector>

QCollator naturalCollator()
{
    // The C locale names no collation, and Qt then compares code points and ignores numeric mode.
    // English collates in the common Unicode order that the other locales tailor.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    return collator;
}

namespace {

// Whether a file name matches a wildcard pattern, regardless of case.
class NameMatcher
{
public:
    explicit NameMatcher(const QString &pattern)
    {
        // "*.flv", the form Add folder uses, is a plain suffix test; an expression would cost as
        // much as looking up the file.
        const QStringView rest = QStringView(pattern).mid(1);
        if (pattern.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*'))
            && !rest.contains(QLatin1Char('?')) && !rest.contains(QLatin1Char('[')))
            m_suffix = rest.toString();
        else
            m_expression = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    }
    bool operator()(const QString &name) const
    {
        if (m_expression)
            return m_expression->match(name).hasMatch();
        return name.endsWith(m_suffix, Qt::CaseInsensitive);
    }

private:
    QString m_suffix;
    std::optional<QRegularExpression> m_expression;
};

// Natural order of `names` as indexes into it.
std::vector<int> naturalOrder(const QStringList &names, const std::atomic<bool> &cancel)
{
    // Sort keys are built once per name; comparing strings through the collator in the sort
    // would build them again for every comparison.
    const QCollator collator = naturalCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &name : names) {
        if (cancel.load(std::memory_order_relaxed))
            return {};
        keys.push_back(collator.sortKey(name));
    }
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : names[a] < names[b];
    });
    return order;
}

} // namespace

FolderListing listFolderFiles(const QString &folder, const QString &pattern,
                              const std::atomic<bool> &cancel)
{
    FolderListing listing;
    const QByteArray folderBytes = fileNameToBytes(folder);
    if (folderBytes.isEmpty() || folderBytes.contains('\0'))
        return listing;
    DIR *dir = ::opendir(folderBytes.constData());
    if (!dir)
        return listing;
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    listing.opened = true;

    const NameMatcher matches(pattern);
    QStringList names;
    std::vector<qint64> sizes;
    while (!cancel.load(std::memory_order_relaxed)) {
        const dirent *e = ::readdir(dir);
        if (!e)
            break;
        // Most folders are known as such from the entry itself, without a lookup.
        if (e->d_type == DT_DIR)
            continue;
        QString name = fileNameFromBytes(e->d_name);
        if (!matches(name))
            continue;
        // Looked up relative to the open folder, so that a long folder path costs nothing here. A
        // file that has gone, a broken link and anything but a regular file are left out.
        struct stat st;
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.append(std::move(name));
        sizes.push_back(st.st_size);
    }
    const std::vector<int> order = naturalOrder(names, cancel);

    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    listing.files.reserve(qsizetype(order.size()));
    for (int i : order)
        listing.files.append({prefix + names.at(i), names.at(i), QString::number(sizes[size_t(i)])});
    return listing;
}

FolderLister::FolderLister(ctlPlayList &list, QObject *parent)
    : QObject(parent)
    , m_list(&list)
{
}

FolderLister::~FolderLister()
{
    cancel();
}

void FolderLister::FindFilesDir(const QString &folder, const QString &pattern)
{
    m_queue.append({folder, pattern});
    if (m_queue.size() == 1)
        startNext();
}

void FolderLister::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    // Deleting the watcher drops its pending finished notice; the worker ends on its own.
    delete m_watcher;
    m_watcher = nullptr;
    m_queue.clear();
    m_cursor.reset();
}

QStringList FolderLister::LstDirs() const
{
    QStringList folders;
    for (const Request &r : m_queue)
        folders << r.folder;
    return folders;
}

void FolderLister::startNext()
{
    if (m_queue.isEmpty()) {
        m_cursor.reset();
        return;
    }
    if (!m_cursor)
        m_cursor.emplace(Qt::BusyCursor);

    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto promise = std::make_shared<QPromise<FolderListing>>();
    m_watcher = new QFutureWatcher<FolderListing>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &FolderLister::listed);
    m_watcher->setFuture(promise->future());
    promise->start();
    const Request &request = m_queue.first();
    QThreadPool::globalInstance()->start(
        [promise, cancel = m_cancel, folder = request.folder, pattern = request.pattern] {
            promise->addResult(listFolderFiles(folder, pattern, *cancel));
            promise->finish();
        });
}

void FolderLister::listed()
{
    const FolderListing listing = m_watcher->future().resultCount() > 0 ? m_watcher->result()
                                                                         : FolderListing();
    m_watcher->deleteLater();
    m_watcher = nullptr;
    m_cancel.reset();
    const Request request = m_queue.takeFirst();

    int added = 0;
    bool full = false;
    if (m_list) {
        for (const ListedFile &f : listing.files) {
            if (m_list->ListCount() >= kMaxPlaylistItems) {
                full = true;
                break;
            }
            if (!m_list->AddItem(f.Filename, QString(), f.Title, f.Time, 0))
                break;
            ++added;
        }
    }
    // The state is whole before the signal: its receiver may show a message box, whose event
    // loop lets the next folder's listing run, or call back into the lister.
    startNext();
    emit folderAdded(request.folder, added, full);
}

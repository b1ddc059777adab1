#include "folderlisting.h"

#include "backgroundpool.h"
#include "filenames.h"
#include "folderentries.h"
#include "naturalorder.h"

#include <QLatin1StringView>
#include <QRegularExpression>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <optional>
#include <vector>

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
        for (QChar c : std::as_const(m_suffix))
            m_asciiSuffix = m_asciiSuffix && c.unicode() < 0x80;
    }
    bool operator()(const QString &name) const
    {
        if (m_expression)
            return m_expression->match(name).hasMatch();
        return name.endsWith(m_suffix, Qt::CaseInsensitive);
    }
    // A look at a name's bytes before it is decoded: false only for a name that cannot match.
    // Decoding turns ASCII bytes into the same characters, one for one, so a name whose last
    // bytes are ASCII matches an ASCII suffix exactly when those bytes do.
    bool mayMatch(QByteArrayView bytes) const
    {
        if (m_expression || !m_asciiSuffix)
            return true;
        // A name never decodes to more characters than it has bytes.
        if (bytes.size() < m_suffix.size())
            return false;
        const QByteArrayView tail = bytes.last(m_suffix.size());
        if (std::any_of(tail.begin(), tail.end(), [](char c) { return uchar(c) >= 0x80; }))
            return true;
        return QLatin1StringView(tail).compare(m_suffix, Qt::CaseInsensitive) == 0;
    }

private:
    QString m_suffix;
    bool m_asciiSuffix = true;
    std::optional<QRegularExpression> m_expression;
};

// The rows for the entries whose names match, in natural order, without their sizes, and for
// each row the entry it comes from.
QList<ListedFile> orderedRows(const FolderEntries &entries, const NameMatcher &matches,
                              const QString &folder, const std::atomic<bool> &cancel,
                              std::vector<qsizetype> &entryOfRow)
{
    QStringList names;
    std::vector<qsizetype> entryOfName;
    for (qsizetype i = 0; i < entries.count(); ++i) {
        QString name = fileNameFromBytes(entries.name(i));
        if (matches(name)) {
            names.append(std::move(name));
            entryOfName.push_back(i);
        }
    }
    const std::vector<int> order = naturalOrder(names, cancel);

    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QList<ListedFile> rows;
    rows.reserve(qsizetype(order.size()));
    entryOfRow.reserve(order.size());
    for (int i : order) {
        rows.append({prefix + names.at(i), names.at(i), QString()});
        entryOfRow.push_back(entryOfName[size_t(i)]);
    }
    return rows;
}

} // namespace

FolderListing listFolderFiles(const QString &folder, const QString &pattern,
                              const std::atomic<bool> &cancel)
{
    const NameMatcher matches(pattern);
    std::optional<FolderEntries> entries = FolderEntries::read(
        folder, [&](QByteArrayView name) { return matches.mayMatch(name); }, cancel);
    if (!entries)
        return {};

    FolderListing listing;
    std::vector<qsizetype> entryOfRow;
    {
        // The lookups are most of the time a large folder takes. They run on other processors
        // while this thread orders the names, and then this thread joins in. More than three
        // rarely pays for a file system.
        const int helpers = std::clamp(QThread::idealThreadCount() - 1, 0, 3);
        std::vector<QFuture<void>> lookups;
        for (int i = 0; i < helpers; ++i)
            lookups.push_back(QtConcurrent::run(&backgroundPool(), [&] { entries->lookUpSizes(cancel); }));
        listing.files = orderedRows(*entries, matches, folder, cancel, entryOfRow);
        entries->lookUpSizes(cancel);
        // They refer to this frame. One not started yet runs here.
        for (QFuture<void> &lookup : lookups)
            lookup.waitForFinished();
    }

    // Only regular files are kept, a file that went while the folder was read among the rest.
    qsizetype kept = 0;
    for (qsizetype row = 0; row < listing.files.size(); ++row) {
        const qint64 size = entries->size(entryOfRow[size_t(row)]);
        if (size < 0)
            continue;
        ListedFile &file = listing.files[kept++];
        if (kept - 1 != row)
            file = std::move(listing.files[row]);
        file.Time = QString::number(size);
    }
    listing.files.resize(kept);
    return listing;
}

FeedWork folderFilesWork(const QString &folder, const QString &pattern)
{
    return [folder, pattern](FeedSink &sink) {
        const FolderListing listing = listFolderFiles(folder, pattern, sink.stopFlag());
        // Handed over in pieces, so that the playlist fills while the rest waits its turn.
        constexpr qsizetype kPiece = 512;
        for (qsizetype i = 0; i < listing.files.size(); i += kPiece) {
            if (!sink.put(listing.files.mid(i, kPiece)))
                break;
        }
        return QString();
    };
}

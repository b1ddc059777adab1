#pragma once

#include "ctlPlayList.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

// Test files named by raw bytes, so that names Qt cannot spell (invalid UTF-8) can be made too.

inline QByteArray bytesOf(const QString &qtPath)
{
    return QFile::encodeName(qtPath);
}

// Creates or replaces the file `path` with `content`; stops the test program when that fails.
inline void writeRaw(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, content.constData(), size_t(content.size())) != content.size())
        qFatal("cannot write %s", path.constData());
    ::close(fd);
}

// Removes `path` and everything below it, whatever the names' bytes (QDir cannot reach names that
// are not valid UTF-8).
inline void removeTree(const QByteArray &path)
{
    ::nftw(
        path.constData(), [](const char *p, const struct stat *, int, FTW *) { return ::remove(p); },
        16, FTW_DEPTH | FTW_PHYS);
}

// One playlist row's fields as GetData delivers them.
struct Row {
    QString Filename;
    QString FileName2;
    QString Title;
    QString Time;
    qint32 TimeInSeconds = 0;
    bool operator==(const Row &) const = default;
};

inline QList<Row> rowsOf(ctlPlayList &list)
{
    QList<Row> rows;
    for (int i = 1; i <= list.ListCount(); ++i) {
        if (!list.GetData(qint16(i)))
            qFatal("GetData(%d) failed", i);
        rows.append({list.gFileName(), list.gFileName2(), list.gTitle(), list.gTime(),
                     list.gTimeInSeconds()});
    }
    return rows;
}

// Fills `list` with `count` placeholder rows, for tests of the item limit.
inline void fillWithPlaceholders(ctlPlayList &list, int count)
{
    for (int i = 0; i < count; ++i)
        list.AddItem(QStringLiteral("/placeholder.flv"), QString(), QStringLiteral("placeholder"),
                     QStringLiteral("1"), 0);
}

namespace QTest {
template <> inline char *toString(const Row &row)
{
    return QTest::toString(QStringLiteral("{%1 | %2 | %3 | %4 | %5}")
                               .arg(row.Filename, row.FileName2, row.Title, row.Time)
                               .arg(row.TimeInSeconds));
}
} // namespace QTest

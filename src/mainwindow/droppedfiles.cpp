/*
 * Parses a dropped "text/uri-list" line by line, keeping only local file: addresses decoded to
 * their raw bytes.
 */
#include "droppedfiles.h"

#include "filenames.h"

#include <QMimeData>

QStringList droppedFileNames(const QByteArray &uriList)
{
    QStringList names;
    for (QByteArray line : uriList.split('\n')) {
        line = line.trimmed();
        // Comments are allowed in the list.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The scheme is compared case-insensitively.
        if (!line.toLower().startsWith("file://"))
            continue;
        QByteArray rest = line.mid(7);
        // file://host/path: only this machine's files can be opened.
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray host = rest.left(slash);
        if (!host.isEmpty() && host.toLower() != "localhost")
            continue;
        const QByteArray path = QByteArray::fromPercentEncoding(rest.mid(slash));
        // "%00" decodes to a NUL byte, which no file name can hold, so that line is skipped.
        if (path.contains('\0'))
            continue;
        names << fileNameFromBytes(path);
    }
    return names;
}

QStringList droppedFileNames(const QMimeData &data)
{
    const QString uriList = QStringLiteral("text/uri-list");
    if (!data.hasFormat(uriList))
        return {};
    return droppedFileNames(data.data(uriList));
}

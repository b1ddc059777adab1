/*
 * Handles the text of playlist files and the names taken from paths. readPlaylistLines reads the
 * device in 64 KiB chunks, splits them at CR and LF, and hands each line to its callback, even
 * when a line is split across two reads. writePlaylistLines gathers names into a buffer and writes
 * it out each time it reaches a chunk, then once more at the end. savePlaylistNames opens a
 * FileWriter, writes the lines and only then commits.
 */
#include "playlistfile.h"

#include "ctlPlayList.h"
#include "files.h"
#include "filewriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Reads and writes go in pieces of this size.
constexpr qsizetype kChunkBytes = 64 * 1024;

} // namespace

qint64 FileSizeOrZero(const QString &path)
{
    return regularFileSize(path).value_or(0);
}

QString FileTitleOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot at or before the last slash sits in a folder name or is absent (-1): for "a.b/c",
    // slash is 3 and dot is 1, so the result is "". For "/x/song.flv", slash is 2 and dot is 7,
    // giving mid(3, 4) = "song".
    if (dot <= slash)
        return {};
    return path.mid(slash + 1, dot - slash - 1);
}

QString FileExtensionOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return {};
    return path.mid(dot + 1);
}

QString readPlaylistLines(QIODevice &in, const std::function<bool(QByteArrayView line)> &onLine)
{
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    QByteArray line;
    bool overlong = false;
    // The last line end was a CR, so an LF right after it belongs to that line end.
    bool afterCr = false;
    // Set by any byte of content, so a last line with no line end is still delivered at the end of
    // input, but input ending in a line end adds no empty line.
    bool lineStarted = false;

    auto endLine = [&] {
        // An overlong line never reaches onLine and never stops the reading.
        const bool goOn = overlong || onLine(line);
        line.resize(0);
        overlong = false;
        lineStarted = false;
        return goOn;
    };

    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            return in.errorString();
        if (n == 0)
            break;
        const char *p = chunk.constData();
        const char *const end = p + n;
        // A CR was the last byte of the previous chunk, so an LF opening this chunk completes that
        // CR LF instead of ending an empty line.
        if (afterCr && *p == '\n')
            ++p;
        afterCr = false;
        while (p < end) {
            const char *stop = p;
            while (stop < end && *stop != '\r' && *stop != '\n')
                ++stop;
            if (stop > p) {
                lineStarted = true;
                // Once too long, the line's bytes are dropped and nothing more is kept until its
                // line end, so memory stays near kMaxLineBytes.
                if (!overlong && line.size() + (stop - p) > kMaxLineBytes) {
                    overlong = true;
                    line.resize(0);
                }
                if (!overlong)
                    line.append(p, stop - p);
            }
            if (stop == end)
                break;
            if (!endLine())
                return {};
            // A CR LF within the chunk is one line end; a CR as the chunk's last byte waits for
            // the next read.
            if (*stop == '\r' && stop + 1 < end && stop[1] == '\n')
                ++stop;
            else if (*stop == '\r' && stop + 1 == end)
                afterCr = true;
            p = stop + 1;
        }
    }
    if (lineStarted)
        endLine();
    return {};
}

QString writePlaylistLines(QIODevice &out, const QStringList &fileNames, int *leftOut)
{
    if (leftOut)
        *leftOut = 0;
    QByteArray buffer;
    buffer.reserve(kChunkBytes + 4096);
    // A write may take only part of the data, as a filling disk does. Qt reports that without
    // the system's reason, so the rest is written again: the next attempt fails with the reason.
    auto writeBuffer = [&] {
        for (qsizetype done = 0; done < buffer.size();) {
            const qint64 n = out.write(buffer.constData() + done, buffer.size() - done);
            if (n <= 0)
                return false;
            done += n;
        }
        buffer.resize(0);
        return true;
    };
    for (const QString &name : fileNames) {
        if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'))) {
            if (leftOut)
                ++*leftOut;
            continue;
        }
        buffer += fileNameToBytes(name);
        buffer += "\r\n";
        // Writing every 64 KiB bounds the buffer however many names there are.
        if (buffer.size() >= kChunkBytes && !writeBuffer())
            return out.errorString();
    }
    if (!writeBuffer())
        return out.errorString();
    // A buffered file device shows a full disk only when its buffer goes out.
    if (auto *file = qobject_cast<QFileDevice *>(&out); file && !file->flush())
        return file->errorString();
    return {};
}

QStringList playlistNames(ctlPlayList &list)
{
    QStringList names;
    const int count = list.ListCount();
    names.reserve(count);
    // Items are numbered from 1 to ListCount; an item whose GetData fails is left out of the
    // names.
    for (int i = 1; i <= count; ++i) {
        if (list.GetData(qint16(i)))
            names << list.gFileName();
    }
    return names;
}

QString savePlaylistNames(const QStringList &names, const QString &path, int *leftOut)
{
    FileWriter file;
    if (QString error = file.open(path); !error.isEmpty())
        return error;
    if (QString error = writePlaylistLines(file.device(), names, leftOut); !error.isEmpty())
        return error;
    // An open or write error returns before commit.
    return file.commit();
}

QString SavePlaylist(ctlPlayList &list, const QString &path, int *leftOut)
{
    return savePlaylistNames(playlistNames(list), path, leftOut);
}

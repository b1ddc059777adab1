// The playlist file reader and writer on arbitrary bytes. The input's first byte sets how many
// bytes the device hands over per read (a few, so line ends fall across reads, or all it is asked
// for), its second byte after how many lines the reader is told to stop; the rest is the file,
// where each of the first five 0x01 bytes stands for a long run of letters, so that inputs of a
// fuzzer's size reach lines too long to keep and the reader's own read boundaries.
//
// Properties: the reader delivers exactly the lines a plain byte-by-byte reading of the line rule
// finds (CR LF, LF and a lone CR end a line; an unended last line counts; overlong lines are
// skipped), stops where it is told, and names written then read come back the same, byte for byte.

#include "fuzzcheck.h"

#include "filenames.h"
#include "playlistfile.h"

#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A pipe-like device that hands over at most `piece` bytes on every other read and a few hundred
// times that in between, so that read boundaries fall at varied places without a long file
// costing a read per byte.
class Trickle : public QIODevice
{
public:
    Trickle(const QByteArray &data, qsizetype piece)
        : m_data(data)
        , m_piece(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *to, qint64 max) override
    {
        m_short = !m_short;
        const qint64 n = std::min<qint64>({max, m_short ? m_piece : m_piece * 251, m_data.size() - m_pos});
        std::memcpy(to, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qsizetype m_piece;
    qsizetype m_pos = 0;
    bool m_short = false;
};

QByteArray expandRuns(const QByteArray &input)
{
    QByteArray file;
    int runs = 0;
    for (const char c : input) {
        if (c == '\x01' && runs < 5) {
            ++runs;
            // Four runs fall just short of the longest line kept, so a few more bytes reach it.
            file += QByteArray(kMaxLineBytes / 4 - runs, char('a' + runs));
        } else {
            file += c;
        }
    }
    return file;
}

std::vector<QByteArray> plainLines(const QByteArray &file)
{
    std::vector<QByteArray> lines;
    QByteArray line;
    bool started = false;
    for (qsizetype i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            started = false;
            if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            started = true;
        }
    }
    if (started)
        lines.push_back(line);
    std::erase_if(lines, [](const QByteArray &l) { return l.size() > kMaxLineBytes; });
    return lines;
}

std::vector<QByteArray> readAll(QIODevice &in, size_t stopAfter)
{
    std::vector<QByteArray> lines;
    const QString error = readPlaylistLines(in, [&](QByteArrayView line) {
        lines.push_back(line.toByteArray());
        return lines.size() < stopAfter;
    });
    FUZZ_CHECK(error.isEmpty());
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype piece = data[0] >= 0xC0 ? kMaxLineBytes * 4 : 1 + data[0] % 64;
    const size_t stopAfter = data[1] == 0 ? SIZE_MAX : data[1];
    const QByteArray file = expandRuns(fuzzBytes(data + 2, size - 2));

    const std::vector<QByteArray> expected = plainLines(file);
    Trickle device(file, piece);
    const std::vector<QByteArray> lines = readAll(device, stopAfter);
    FUZZ_CHECK(lines.size() == std::min(expected.size(), stopAfter));
    FUZZ_CHECK(std::equal(lines.begin(), lines.end(), expected.begin()));

    // Every line read is a name the playlist can hold; writing them must give the same bytes back.
    QStringList names;
    QByteArray joined;
    for (const QByteArray &line : expected) {
        names << fileNameFromBytes(line);
        joined += line + "\r\n";
    }
    // A name holding a line end would read back as other names; the writer leaves it out.
    names.insert(names.size() / 2, fileNameFromBytes(file.left(8)) + QLatin1Char('\n'));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    FUZZ_CHECK(writePlaylistLines(out, names).isEmpty());
    FUZZ_CHECK(out.data() == joined);

    QBuffer in(&out.buffer());
    in.open(QIODevice::ReadOnly);
    std::vector<QByteArray> again = readAll(in, SIZE_MAX);
    FUZZ_CHECK(again == expected);
    return 0;
}

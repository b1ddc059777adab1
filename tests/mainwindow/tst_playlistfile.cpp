/*
 * Tests reading and writing .fpl playlists line by line, the file title, extension and size
 * helpers, and saving and loading a real ctlPlayList through SavePlaylist and PlaylistFeed. Every
 * test gets a fresh temporary folder from init, and cleanup restores the working directory before
 * deleting that folder, so tests may change into the folder and leave files behind. readAllLines
 * and linesOf collect each line readPlaylistLines hands out, and FailingDevice makes reads or
 * writes fail on demand. loadPlaylist runs one feed per call and spins the event loop until the
 * feed reports its outcome, so every load result is final when it returns.
 */
#include "ctlPlayList.h"
#include "playlistfeed.h"
#include "playlistfile.h"
#include "rawfiles.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A device that hands out `data` and then fails, as a disk with a bad sector would.
class FailingDevice : public QIODevice
{
public:
    // The caller must open the device before use; the tests open it Unbuffered so each read or
    // write reaches readData or writeData directly.
    explicit FailingDevice(QByteArray data) : m_data(std::move(data)) { }

protected:
    // Serves bytes from the front of m_data, up to max per call, and fails once nothing is left
    // instead of reporting end of file. For "a\r\nb\r\nhalf" (10 bytes), the first call returns 10
    // and the next returns -1 with the error set, so the text "half" never gets a line end.
    qint64 readData(char *out, qint64 max) override
    {
        if (m_data.isEmpty()) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        // Clamps to what is left, so a short remainder comes out in one call.
        const qint64 n = qMin(max, qint64(m_data.size()));
        memcpy(out, m_data.constData(), size_t(n));
        m_data.remove(0, n);
        return n;
    }
    // Rejects every write, so any writer sees a failure on its first byte.
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }

private:
    // Bytes not yet handed out; they shrink with each read.
    QByteArray m_data;
};

// Keeps reading to the end, because the callback always returns true. Lines read before a failure
// are still returned, and the reader's error string goes to error when one is given. That string
// is empty on success.
QList<QByteArray> readAllLines(QIODevice &in, QString *error = nullptr)
{
    QList<QByteArray> lines;
    const QString e = readPlaylistLines(in, [&](QByteArrayView line) {
        // Copied into an owned QByteArray so the collected lines do not depend on the view's
        // storage.
        lines << line.toByteArray();
        return true;
    });
    if (error)
        *error = e;
    return lines;
}

// Wraps content in a read-only in-memory buffer and drops the error, for tests that only check the
// split into lines.
QList<QByteArray> linesOf(const QByteArray &content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return readAllLines(buffer);
}

// Loads `path` into `list` through a feed of its own and waits, from the event loop, until its
// items are in.
PlaylistFeed::Outcome loadPlaylist(ctlPlayList &list, const QString &path)
{
    // Each call binds a fresh feed to list, so loads never share queued work. The outcome stays
    // unset until the completion callback runs.
    PlaylistFeed feed(list);
    std::optional<PlaylistFeed::Outcome> outcome;
    feed.enqueue(path, playlistFileWork(path), [&](const PlaylistFeed::Outcome &o) { outcome = o; });
    // qWaitFor processes events while it polls, which lets the feed deliver its outcome. After 60
    // seconds the call returns a result with -1 added and a marker error, so any comparison fails
    // visibly instead of hanging.
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 60000))
        return {-1, false, QStringLiteral("<still loading>")};
    return *outcome;
}

// Returns a marker on failure so a missing file never compares equal to expected empty content.
QByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// The .fpl reader and writer, the path helpers, and saving and loading a real playlist control.
class tst_PlaylistFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row, giving each one its own empty folder.
    void init();
    void cleanup();

    void titleAndExtension_data();
    void titleAndExtension();
    void fileSizes_data();
    void fileSizes();
    void sizeBeyondFourGigabytes();

    void readLines_data();
    void readLines();
    void readFailureKeepsEarlierLines();
    void writeLines();
    void writeFailures();

    void roundTripKeepsEveryByte();
    void emptyPlaylistIsAnEmptyFile();
    void loadResolvesAndDrops_data();
    void loadResolvesAndDrops();
    void loadingTwiceAddsTwice();
    void playlistsThatLoadNothingSilently_data();
    void playlistsThatLoadNothingSilently();
    void unreadablePlaylist();
    void readErrorIsReported();
    void loadStopsAtTheLimit_data();
    void loadStopsAtTheLimit();
    void longPlaylistKeepsItsOrder();

    void saveFailures_data();
    void saveFailures();
    void failedSaveLeavesOldPlaylistWhole();
    void saveToPipe();
    void saveNameKeepsItsBytes();
    void saveKeepsTheFilesPermissions();
    void saveInFolderThatTakesNoNewFilesWritesInPlace();
    void saveToDeviceWritesIt();

private:
    // Names inside the current test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The default content is 4 bytes, so a loaded row for such a file shows the size "4".
    QString makeFile(const QString &name, const QByteArray &content = "FLV1")
    {
        writeRaw(bytesOf(path(name)), content);
        return path(name);
    }
    // Owned here and replaced in init, so no files carry over between tests or rows.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Some tests change the working directory into the temporary folder, so the original is kept
    // to be restored.
    QString m_previousCurrent;
};

void tst_PlaylistFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousCurrent = QDir::currentPath();
}

void tst_PlaylistFile::cleanup()
{
    // Restored before the folder is removed, so the process is never left inside a deleted
    // directory.
    QDir::setCurrent(m_previousCurrent);
    removeTree(bytesOf(m_dir->path()));
    m_dir.reset();
}

// The cases fix the rules. The extension is what follows the last dot of the last path part, and
// the title is what lies between the last slash and that dot. With no dot in the last part, both
// are empty. A leading dot alone gives an empty title (".profile"), but ".hidden.flv" keeps
// ".hidden" as its title.
void tst_PlaylistFile::titleAndExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("extension");
    QTest::newRow("video") << "/v/clip.flv" << "clip" << "flv";
    QTest::newRow("no dot") << "/v/clip" << "" << "";
    QTest::newRow("dot only in folder") << "/v.d/clip" << "" << "";
    QTest::newRow("several dots") << "/v/a.b.c" << "a.b" << "c";
    QTest::newRow("hidden") << "/v/.hidden.flv" << ".hidden" << "flv";
    QTest::newRow("dot first") << "/v/.profile" << "" << "profile";
    QTest::newRow("dot last") << "list." << "list" << "";
    QTest::newRow("bare name") << "list" << "" << "";
    QTest::newRow("bare name with extension") << "list.txt" << "list" << "txt";
    QTest::newRow("address") << "http://example.com/a.flv" << "a" << "flv";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_PlaylistFile::titleAndExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, extension);
    QCOMPARE(FileTitleOf(path), title);
    QCOMPARE(FileExtensionOf(path), extension);
}

// Only regular files, directly or through a link, have a known size. Missing names, folders,
// broken links and pipes have no known size and report 0.
void tst_PlaylistFile::fileSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("known");
    QTest::newRow("file") << "five.flv" << qint64(5) << true;
    QTest::newRow("empty file") << "empty.flv" << qint64(0) << true;
    QTest::newRow("link to a file") << "link.flv" << qint64(5) << true;
    QTest::newRow("missing") << "missing.flv" << qint64(0) << false;
    QTest::newRow("folder") << "folder.flv" << qint64(0) << false;
    QTest::newRow("broken link") << "broken.flv" << qint64(0) << false;
    QTest::newRow("pipe") << "pipe.flv" << qint64(0) << false;
    // Without the NUL check the system would look up five.flv.
    QTest::newRow("NUL inside") << QString::fromLatin1("five.flv\0.txt", 13) << qint64(0) << false;
    // Longer than the room most names are looked up in.
    const QString deep = QStringList(6, QString(200, 'd')).join('/');
    // The deep path is six 200-character parts joined by slashes, 1205 characters before
    // "/long.flv". The 4-byte default content gives size 4.
    QTest::newRow("long path") << deep + "/long.flv" << qint64(4) << true;
    QTest::newRow("long path, missing") << deep + "/missing.flv" << qint64(0) << false;
}

// Every row builds the full set of files and then checks just its own name.
void tst_PlaylistFile::fileSizes()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, known);
    makeFile("five.flv", "FLV12");
    makeFile("empty.flv", "");
    QVERIFY(QDir(m_dir->path()).mkdir("folder.flv"));
    QVERIFY(QFile::link(path("five.flv"), path("link.flv")));
    QVERIFY(QFile::link(path("nowhere.flv"), path("broken.flv")));
    // mkfifo returns 0 on success, making a named pipe that must count as no regular file.
    QCOMPARE(::mkfifo(bytesOf(path("pipe.flv")).constData(), 0644), 0);
    const QString deep = QStringList(6, QString(200, 'd')).join('/');
    QVERIFY(QDir(m_dir->path()).mkpath(deep));
    makeFile(deep + "/long.flv", "FLV1");

    // The optional form tells an empty file (known, 0) from an unusable name (unknown).
    // FileSizeOrZero folds both into 0, which is why both forms are checked against the same size.
    const std::optional<qint64> got = regularFileSize(path(name));
    QCOMPARE(got.has_value(), known);
    QCOMPARE(got.value_or(0), size);
    QCOMPARE(FileSizeOrZero(path(name)), size);
}

// 5 << 30 is 5368709120 bytes, past the 32-bit range. Cut to 32 bits it would read as 1073741824,
// so the exact text proves the full width is kept.
void tst_PlaylistFile::sizeBeyondFourGigabytes()
{
    // A sparse file takes no room on the disk.
    QFile big(path("big.flv"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // resize extends the file without writing data, and the test is skipped where the file system
    // refuses that length.
    if (!big.resize(qint64(5) << 30))
        QSKIP("the file system cannot hold a 5 GiB file");
    big.close();
    QCOMPARE(FileSizeOrZero(path("big.flv")), qint64(5) << 30);

    // A one-line playlist naming the big file; the loaded row's Time holds its size as decimal
    // text.
    writeRaw(bytesOf(path("big.fpl")), bytesOf(path("big.flv")) + "\r\n");
    ctlPlayList list;
    QCOMPARE(loadPlaylist(list, path("big.fpl")).added, 1);
    QCOMPARE(rowsOf(list).value(0).Time, QStringLiteral("5368709120"));
}

// Each of CR LF, LF and a lone CR ends exactly one line. So "\n\r" is two line ends and gives an
// empty line between "b" and "c". A final line without an end still counts, but a trailing line
// end adds no empty line, and empty input gives no lines at all.
void tst_PlaylistFile::readLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb\n") << L{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << L{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << L{"a", "b", "c", "d"};
    QTest::newRow("empty lines") << QByteArray("a\r\n\r\nb\n\rc") << L{"a", "", "b", "", "c"};
    QTest::newRow("no last line end") << QByteArray("a\r\nb") << L{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << L{};
    QTest::newRow("only a line end") << QByteArray("\r\n") << L{""};
    QTest::newRow("NUL kept") << QByteArray("x\0y\r\n", 5) << L{QByteArray("x\0y", 3)};
    // Read in 64 KiB pieces: the CR ends one piece, its LF begins the next.
    QTest::newRow("CR LF across pieces")
        << QByteArray(65535, 'a') + "\r\nb" << L{QByteArray(65535, 'a'), "b"};
    // A line of exactly kMaxLineBytes is kept. One byte more and the whole line is skipped, and
    // reading goes on with the next line, as the 1 MiB row shows.
    QTest::newRow("longest line") << QByteArray(kMaxLineBytes, 'a') + "\n" << L{QByteArray(kMaxLineBytes, 'a')};
    QTest::newRow("1 MiB line skipped") << QByteArray(1 << 20, 'x') + "\r\nb\r\n" << L{"b"};
    // An overlong line is dropped even when it is last and has no line end.
    QTest::newRow("overlong last line") << "a\n" + QByteArray(kMaxLineBytes + 1, 'x') << L{"a"};
}

void tst_PlaylistFile::readLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(linesOf(content), lines);
}

void tst_PlaylistFile::readFailureKeepsEarlierLines()
{
    // The device yields all 10 bytes and then fails. "a" and "b" had line ends and are returned,
    // while the unterminated "half" is dropped with the device's error string.
    FailingDevice device("a\r\nb\r\nhalf");
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QString error;
    QCOMPARE(readAllLines(device, &error), (QList<QByteArray>{"a", "b"}));
    QCOMPARE(error, QStringLiteral("Input/output error"));

    // Stopping is the caller's choice too.
    QBuffer buffer;
    buffer.setData("a\nb\nc\n");
    buffer.open(QIODevice::ReadOnly);
    int seen = 0;
    // The callback returns true for the first line (1 < 2) and false for the second, so exactly
    // two lines are seen. Stopping this way is not an error, so the result is empty.
    QVERIFY(readPlaylistLines(buffer, [&](QByteArrayView) { return ++seen < 2; }).isEmpty());
    QCOMPARE(seen, 2);
}

void tst_PlaylistFile::writeLines()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // fileNameFromBytes turns raw bytes that are not UTF-8 into a name, and the writer must put
    // the same bytes back, as the expected output shows.
    const QString latin1 = fileNameFromBytes("/v/caf\xe9.flv");
    // Every written line ends with CR LF, and the empty name still produces a bare CR LF line.
    QVERIFY(writePlaylistLines(buffer, {"/v/a b.flv", latin1, "http://x/y.flv", "/v/two\nlines.flv",
                                        "/v/cr\r.flv", ""})
                .isEmpty());
    // Names that would read back as other names are left out.
    QCOMPARE(buffer.data(), QByteArray("/v/a b.flv\r\n/v/caf\xe9.flv\r\nhttp://x/y.flv\r\n\r\n"));
}

void tst_PlaylistFile::writeFailures()
{
    // With no data and a write that always fails, the writer's first write already errors.
    FailingDevice device({});
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(writePlaylistLines(device, {"/v/a.flv"}), QStringLiteral("No space left on device"));

    // A file device keeps the lines in its buffer; the full disk shows when they go out.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full");
    // /dev/full takes buffered writes and fails only when they are pushed out, so the expected
    // error shows that late failures are reported too.
    QCOMPARE(writePlaylistLines(full, {"/v/a.flv"}), QStringLiteral("No space left on device"));
}

void tst_PlaylistFile::roundTripKeepsEveryByte()
{
    const QByteArray folder = bytesOf(m_dir->path()) + '/';
    // Names with spaces, punctuation, non-ASCII text, bytes that are not UTF-8, no extension, and
    // leading and trailing blanks, all of which must survive byte for byte.
    const QList<QByteArray> names = {
        "with space.flv", "a&b.flv", "100%.flv", "\xc3\x9cn\xc3\xaf" "c\xc3\xb8" "d\xc3\xa9 \xe6\x97\xa5.flv",
        "caf\xe9.flv", "\xff\xfe.flv", "noext", " lead and trail .flv "};
    ctlPlayList list;
    QByteArray expectedFile;
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray full = folder + names[i];
        // File i holds i + 1 bytes, so each loaded row's size text identifies which file it came
        // from.
        writeRaw(full, QByteArray(i + 1, 'v'));
        list.AddItem(fileNameFromBytes(full), QString(), QString(), QString(), 0);
        expectedFile += full + "\r\n";
    }
    QVERIFY(SavePlaylist(list, path("all.fpl")).isEmpty());
    QCOMPARE(fileContent(path("all.fpl")), expectedFile);

    ctlPlayList loaded;
    // A row already in the list, to show that loading appends after it rather than replacing the
    // list.
    loaded.AddItem("/already/there.flv", QString(), "there", "9", 0);
    const PlaylistFeed::Outcome load = loadPlaylist(loaded, path("all.fpl"));
    QCOMPARE(load.error, QString());
    QCOMPARE(load.added, names.size());
    const QList<Row> rows = rowsOf(loaded);
    QCOMPARE(rows.size(), names.size() + 1);
    QCOMPARE(rows[0].Filename, QStringLiteral("/already/there.flv"));
    for (int i = 0; i < names.size(); ++i) {
        const Row &row = rows[i + 1];
        QCOMPARE(fileNameToBytes(row.Filename), folder + names[i]);
        QCOMPARE(row.Title, FileTitleOf(row.Filename));
        QCOMPARE(row.Time, QString::number(i + 1));
        QCOMPARE(row.FileName2, QString());
        QCOMPARE(row.TimeInSeconds, 0);
        QCOMPARE(FileSizeOrZero(row.Filename), qint64(i + 1));
    }
    // Rows are shifted by one for the row already there, so rows[4] holds names[3].
    QCOMPARE(rows[4].Title, QStringLiteral("Ünïcødé 日"));
    // rows[7] is "noext", whose title is empty because its name has no dot.
    QCOMPARE(rows[7].Title, QString());
    // Qt's own file name conversion cannot reach the invalid UTF-8 names: why they go through
    // fileNameToBytes.
    QVERIFY(!QFileInfo::exists(rows[5].Filename));

    // And saving the loaded list again gives the same bytes after the first line.
    QVERIFY(SavePlaylist(loaded, path("again.fpl")).isEmpty());
    // Loading and saving again reproduces the earlier bytes, after the line for the row that was
    // already there.
    QCOMPARE(fileContent(path("again.fpl")), "/already/there.flv\r\n" + expectedFile);
}

void tst_PlaylistFile::emptyPlaylistIsAnEmptyFile()
{
    ctlPlayList list;
    writeRaw(bytesOf(path("old.fpl")), "/v/old.flv\r\n");
    // Saving an empty list replaces the old content with a zero-byte file.
    QVERIFY(SavePlaylist(list, path("old.fpl")).isEmpty());
    QCOMPARE(QFileInfo(path("old.fpl")).size(), qint64(0));
    // A zero-byte playlist loads without error and adds nothing.
    const PlaylistFeed::Outcome load = loadPlaylist(list, path("old.fpl"));
    QCOMPARE(load.added, 0);
    QCOMPARE(load.error, QString());
    QCOMPARE(list.ListCount(), qint16(0));
}

void tst_PlaylistFile::loadResolvesAndDrops_data()
{
    // "%D" stands for the test's folder, which is also the current directory. The loaded names
    // are relative to it.
    QTest::addColumn<QByteArray>("content");
    // Missing, zero-byte, folder and address lines are dropped, as are lines containing a NUL.
    // Paths are cleaned of doubled slashes, "." and "..". Lines are taken byte for byte, so
    // leading or trailing blanks name files that do not exist.
    QTest::addColumn<QList<QByteArray>>("loaded");
    using L = QList<QByteArray>;
    QTest::newRow("full path") << QByteArray("%D/clip.flv\r\n") << L{"clip.flv"};
    QTest::newRow("relative to current directory") << QByteArray("clip.flv\r\n") << L{"clip.flv"};
    QTest::newRow("relative, missing") << QByteArray("gone.flv\r\n") << L{};
    QTest::newRow("not clean") << QByteArray("%D//sub/../sub/./inner.flv\r\nsub/../clip.flv\r\n")
                               << L{"sub/inner.flv", "clip.flv"};
    QTest::newRow("address") << QByteArray("http://example.com/clip.flv\r\n") << L{};
    QTest::newRow("zero bytes") << QByteArray("%D/empty.flv\r\n") << L{};
    QTest::newRow("folder") << QByteArray("%D/sub\r\n%D/sub/\r\n") << L{};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n%D/clip.flv") << L{"clip.flv"};
    QTest::newRow("no extension") << QByteArray("%D/noext\n") << L{"noext"};
    QTest::newRow("LF and CR") << QByteArray("%D/clip.flv\n%D/noext\r%D/clip.flv")
                               << L{"clip.flv", "noext", "clip.flv"};
    QTest::newRow("NUL in line") << QByteArray("%D/clip.flv\0junk\r\n", 19) << L{};
    QTest::newRow("1 MiB line") << QByteArray(1 << 20, 'c') + "\r\n%D/noext\r\n" << L{"noext"};
    QTest::newRow("latin-1 name") << QByteArray("%D/caf\xe9.flv\r\ncaf\xe9.flv\r\n")
                                  << L{"caf\xe9.flv", "caf\xe9.flv"};
    QTest::newRow("blanks kept") << QByteArray(" clip.flv\r\nclip.flv \r\n") << L{};
}

void tst_PlaylistFile::loadResolvesAndDrops()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, loaded);
    const QByteArray folder = bytesOf(m_dir->path());
    const QHash<QByteArray, QByteArray> files = {
        {"clip.flv", "FLV12"}, {"sub/inner.flv", "FLV1234"}, {"noext", "FL"},
        {"empty.flv", ""}, {"caf\xe9.flv", "FLV"}};
    // Relative playlist lines resolve against the working directory; cleanup restores the old one.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    for (auto f = files.cbegin(); f != files.cend(); ++f)
        writeRaw(folder + '/' + f.key(), f.value());
    // Replaces the folder marker in a copy, so the fetched row data stays as written.
    writeRaw(folder + "/list.fpl", QByteArray(content).replace("%D", folder));

    ctlPlayList list;
    const PlaylistFeed::Outcome load = loadPlaylist(list, path("list.fpl"));
    QCOMPARE(load.error, QString());
    QCOMPARE(load.added, loaded.size());
    QList<Row> expected;
    for (const QByteArray &name : loaded) {
        const QString filename = fileNameFromBytes(folder + '/' + name);
        // Expected rows carry the full path, an empty second field, the title derived from the
        // name, the file's size as text and 0 seconds.
        expected.append({filename, QString(), FileTitleOf(filename),
                         QString::number(files.value(name).size()), 0});
    }
    QCOMPARE(rowsOf(list), expected);
}

void tst_PlaylistFile::loadingTwiceAddsTwice()
{
    const QString clip = makeFile("clip.flv");
    writeRaw(bytesOf(path("list.fpl")), bytesOf(clip) + "\r\n");
    ctlPlayList list;
    loadPlaylist(list, path("list.fpl"));
    loadPlaylist(list, path("list.fpl"));
    // Loading does not remove duplicates: the same playlist twice gives two identical rows, each
    // sized 4 from makeFile's default content.
    QCOMPARE(rowsOf(list), (QList<Row>{{clip, "", "clip", "4", 0}, {clip, "", "clip", "4", 0}}));
}

void tst_PlaylistFile::playlistsThatLoadNothingSilently_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("added");
    QTest::newRow("missing") << "missing.fpl" << 0;
    QTest::newRow("folder") << "folder.fpl" << 0;
    QTest::newRow("binary garbage") << "garbage.fpl" << 0;
    // No hidden attribute here: a dot name is a playlist like any other.
    QTest::newRow("hidden name") << ".hidden.fpl" << 1;
}

void tst_PlaylistFile::playlistsThatLoadNothingSilently()
{
    QFETCH(QString, name);
    QFETCH(int, added);
    QVERIFY(QDir(m_dir->path()).mkdir("folder.fpl"));
    // 256 KiB of pseudo-random bytes from the fixed seed 7, so every run reads the same garbage;
    // fillRange fills all of it as 65536 32-bit words.
    QByteArray garbage(256 * 1024, '\0');
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    writeRaw(bytesOf(path("garbage.fpl")), garbage);
    writeRaw(bytesOf(path(".hidden.fpl")), bytesOf(makeFile("clip.flv")) + "\r\n");

    ctlPlayList list;
    // A missing playlist, a folder and garbage all finish with no error and nothing added.
    const PlaylistFeed::Outcome load = loadPlaylist(list, path(name));
    QCOMPARE(load.error, QString());
    QCOMPARE(load.added, added);
    QCOMPARE(int(list.ListCount()), added);
}

void tst_PlaylistFile::unreadablePlaylist()
{
    const QString clip = makeFile("clip.flv");
    writeRaw(bytesOf(path("locked.fpl")), bytesOf(clip) + "\r\n");
    // Clears every permission bit; the test is skipped when the runner can still open the file.
    QVERIFY(QFile::setPermissions(path("locked.fpl"), QFileDevice::Permissions()));
    if (QFile f(path("locked.fpl")); f.open(QIODevice::ReadOnly))
        QSKIP("running with the right to read any file (root)");
    ctlPlayList list;
    const PlaylistFeed::Outcome load = loadPlaylist(list, path("locked.fpl"));
    // The error is the system's message for the failed open, and the list stays empty.
    QCOMPARE(load.error, QStringLiteral("Permission denied"));
    QCOMPARE(list.ListCount(), qint16(0));
}

void tst_PlaylistFile::readErrorIsReported()
{
    // A regular file that opens but cannot be read from its start.
    const QString mem = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(mem).isFile())
        QSKIP("no /proc/self/mem");
    ctlPlayList list;
    const PlaylistFeed::Outcome load = loadPlaylist(list, mem);
    // The read failure comes back as the outcome's error, with nothing added.
    QCOMPARE(load.error, QStringLiteral("Input/output error"));
    QCOMPARE(load.added, 0);
}

void tst_PlaylistFile::loadStopsAtTheLimit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("room");
    QTest::newRow("short playlist") << 5 << 2;
    // Stopping early in a long playlist ends the load while lookups are still on their way.
    QTest::newRow("long playlist") << 20000 << 700;
}

// Five clip files repeat through the playlist, and the list is prefilled so that exactly room
// slots are free.
void tst_PlaylistFile::loadStopsAtTheLimit()
{
    QFETCH(int, lines);
    QFETCH(int, room);
    QByteArray content;
    for (int i = 0; i < 5; ++i)
        makeFile(QStringLiteral("clip%1.flv").arg(i));
    for (int i = 0; i < lines; ++i)
        content += bytesOf(path(QStringLiteral("clip%1.flv").arg(i % 5))) + "\r\n";
    writeRaw(bytesOf(path("list.fpl")), content);
    MessageRecorder messages;
    ctlPlayList list;
    fillWithPlaceholders(list, kMaxPlaylistItems - room);
    const PlaylistFeed::Outcome load = loadPlaylist(list, path("list.fpl"));
    // Exactly room items go in, and the outcome says the list became full.
    QCOMPARE(load.added, room);
    QVERIFY(load.full);
    QCOMPARE(load.error, QString());
    QCOMPARE(int(list.ListCount()), kMaxPlaylistItems);
    // The last slot holds line room - 1, which names clip((room - 1) % 5). For room 700 that is
    // clip4 (699 % 5 = 4), and for room 2 it is clip1.
    QVERIFY(list.GetData(qint16(kMaxPlaylistItems)));
    QCOMPARE(list.gFileName(), path(QStringLiteral("clip%1.flv").arg((room - 1) % 5)));
    // Reaching the limit is reported by exactly one message, whatever the number of lines left
    // over.
    QCOMPARE(messages.requests.size(), 1);
    QCOMPARE(messages.requests[0].text, QStringLiteral("TOO MANY FILES!(MAX=30000)"));

    // A full list that gets no further file from the playlist is not reported as full.
    writeRaw(bytesOf(path("missing.fpl")), "/nowhere/a.flv\r\n");
    // The one line names a missing file, so nothing more is offered and no second message appears.
    QVERIFY(!loadPlaylist(list, path("missing.fpl")).full);
    QCOMPARE(messages.requests.size(), 1);
}

// A long playlist is looked up in pieces on several threads; the items must still come in the
// file's order, each with its own file's size, whatever lines drop out around them.
void tst_PlaylistFile::longPlaylistKeepsItsOrder()
{
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QByteArray lines;
    QStringList expected;
    // Lines follow i % 5. Case 0 names a file never made and case 1 an empty file, so both drop
    // out. Case 2 is a relative name ending in LF. Cases 3 and 4 are full paths. So 3 of every 5
    // lines, 1800 in all, are expected.
    for (int i = 0; i < 3000; ++i) {
        const QString name = QStringLiteral("clip %1.flv").arg(i);
        switch (i % 5) {
        case 0:
            lines += bytesOf(path(name)) + "\r\n"; // never made
            break;
        case 1:
            lines += bytesOf(makeFile(name, QByteArray())) + "\r\n";
            break;
        case 2:
            makeFile(name, QByteArray(i % 9 + 1, 'x'));
            lines += name.toUtf8() + "\n";
            expected << name;
            break;
        default:
            lines += bytesOf(makeFile(name, QByteArray(i % 9 + 1, 'x'))) + "\r\n";
            expected << name;
        }
    }
    writeRaw(bytesOf(path("list.fpl")), lines);
    ctlPlayList list;
    const PlaylistFeed::Outcome load = loadPlaylist(list, path("list.fpl"));
    QCOMPARE(load.added, expected.size());
    const QList<Row> rows = rowsOf(list);
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].Filename, path(expected[i]));
        QCOMPARE(rows[i].Title, FileTitleOf(rows[i].Filename));
        // Strips "clip " and ".flv" to recover i. "clip 12.flv" gives 12, so its size is 12 % 9 +
        // 1 = 4.
        const int n = expected[i].mid(5).chopped(4).toInt();
        QCOMPARE(rows[i].Time, QString::number(n % 9 + 1));
    }
}

void tst_PlaylistFile::saveFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("inside a file") << "file/list.fpl" << "Not a directory";
    QTest::newRow("missing folder") << "nowhere/list.fpl" << "No such file or directory";
    QTest::newRow("read-only folder") << "readonly/list.fpl" << "Permission denied";
}

// "file" is a regular file, so a path inside it fails with Not a directory.
void tst_PlaylistFile::saveFailures()
{
    QFETCH(QString, target);
    QFETCH(QString, error);
    makeFile("file");
    QVERIFY(QDir(m_dir->path()).mkdir("readonly"));
    // Owner may read and enter the folder but not create files in it; the case is skipped when the
    // runner can write there anyway.
    QVERIFY(QFile::setPermissions(path("readonly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (target.startsWith("readonly") && ::access(bytesOf(path("readonly")).constData(), W_OK) == 0)
        QSKIP("running with the right to write anywhere (root)");
    ctlPlayList list;
    list.AddItem("/v/a.flv", QString(), "a", "1", 0);
    QCOMPARE(SavePlaylist(list, path(target)), error);
    // A failed save leaves no file at the target.
    QVERIFY(!QFileInfo::exists(path(target)));
}

void tst_PlaylistFile::failedSaveLeavesOldPlaylistWhole()
{
    writeRaw(bytesOf(path("list.fpl")), "/v/old.flv\r\n");
    ctlPlayList list;
    // 100 long names make roughly 5000 bytes of playlist, far past the 1000-byte limit set below.
    for (int i = 0; i < 100; ++i)
        list.AddItem(QStringLiteral("/v/a rather long name for a video, number %1.flv").arg(i), QString(),
                     QString(), QString(), 0);

    // A file size limit makes the new file's writes fail as a full disk would, for any user.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1000;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = SavePlaylist(list, path("list.fpl"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(error, QStringLiteral("File too large"));
    // The old playlist keeps its content, and the folder holds no leftover file, hidden ones
    // included.
    QCOMPARE(fileContent(path("list.fpl")), QByteArray("/v/old.flv\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.fpl"});
}

void tst_PlaylistFile::saveToDeviceWritesIt()
{
    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(full))
        QSKIP("no /dev/full");
    ctlPlayList list;
    list.AddItem("/v/a.flv", QString(), "a", "1", 0);
    // The save writes to the existing device and reports the system's full-disk message.
    QCOMPARE(SavePlaylist(list, full), QStringLiteral("No space left on device"));
    // Still the device: it was written to, not replaced by a file.
    struct stat st;
    QCOMPARE(::stat("/dev/full", &st), 0);
    QVERIFY(S_ISCHR(st.st_mode));
}

// Saving onto a pipe: with nobody reading, the save fails at once with the system's reason rather
// than waiting for a reader; with a reader, the reader gets the playlist.
void tst_PlaylistFile::saveToPipe()
{
    const QString pipe = path("pipe.fpl");
    QCOMPARE(::mkfifo(bytesOf(pipe).constData(), 0644), 0);
    ctlPlayList list;
    list.AddItem("/v/a.flv", QString(), "a", "1", 0);
    // The save runs on another thread so a save stuck opening the pipe cannot block the test
    // thread; qWaitFor polls with its default 5-second timeout.
    std::future<QString> saved = std::async(std::launch::async, [&] { return SavePlaylist(list, pipe); });
    const bool answered = QTest::qWaitFor(
        [&] { return saved.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!answered) {
        // Let the waiting save go, so the test ends with its failure rather than hangs; the
        // failure is already known, so how this wait ends does not matter.
        const int reader = ::open(bytesOf(pipe).constData(), O_RDONLY | O_NONBLOCK);
        (void)QTest::qWaitFor([&] { return saved.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        ::close(reader);
    }
    QVERIFY2(answered, "the save waited for a reader");
    // The expected text is the system's message for a pipe that no reader has open.
    QCOMPARE(saved.get(), QStringLiteral("No such device or address"));

    // Opening the read end without blocking returns at once and gives the next save a reader.
    const int reader = ::open(bytesOf(pipe).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QVERIFY(SavePlaylist(list, pipe).isEmpty());
    char buffer[64] = {};
    // 10 bytes: the 8-character name plus CR LF. The zeroed buffer lets QByteArray stop at the
    // first NUL.
    QCOMPARE(::read(reader, buffer, sizeof buffer), qsizetype(10));
    QCOMPARE(QByteArray(buffer), QByteArray("/v/a.flv\r\n"));
    ::close(reader);
}

// A name that is not UTF-8, as the command line or a loaded playlist may give it.
void tst_PlaylistFile::saveNameKeepsItsBytes()
{
    const QByteArray name = bytesOf(m_dir->path()) + "/caf\xe9.fpl";
    ctlPlayList list;
    list.AddItem("/v/a.flv", QString(), "a", "1", 0);
    QVERIFY(SavePlaylist(list, fileNameFromBytes(name)).isEmpty());
    struct stat st;
    QCOMPARE(::stat(name.constData(), &st), 0);
    // The file exists under the exact raw bytes and holds the single 10-byte line.
    QCOMPARE(qint64(st.st_size), qint64(10));
    // Not where Qt's own conversion of the name points.
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/caf\uFFFD.fpl")));
}

void tst_PlaylistFile::saveKeepsTheFilesPermissions()
{
    writeRaw(bytesOf(path("shared.fpl")), "/v/old.flv\r\n");
    QCOMPARE(::chmod(bytesOf(path("shared.fpl")).constData(), 0640), 0);
    ctlPlayList list;
    list.AddItem("/v/a.flv", QString(), "a", "1", 0);
    // The save must leave mode 0640 in place while replacing the content.
    QVERIFY(SavePlaylist(list, path("shared.fpl")).isEmpty());
    struct stat st;
    QCOMPARE(::stat(bytesOf(path("shared.fpl")).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(fileContent(path("shared.fpl")), QByteArray("/v/a.flv\r\n"));
}

// A playlist the user may write, in a folder the user may not: it is written in place, since a
// replacement cannot be made beside it.
void tst_PlaylistFile::saveInFolderThatTakesNoNewFilesWritesInPlace()
{
    QVERIFY(QDir(m_dir->path()).mkdir("shared"));
    writeRaw(bytesOf(path("shared/list.fpl")), "/v/old.flv\r\n/v/older.flv\r\n");
    QCOMPARE(::chmod(bytesOf(path("shared/list.fpl")).constData(), 0666), 0);
    // The folder now rejects new files, so no replacement can be made beside the playlist.
    QCOMPARE(::chmod(bytesOf(path("shared")).constData(), 0555), 0);
    // Whoever runs the tests must be unable to add files there; the super-user can, so the save
    // runs as nobody in a child process then.
    QCOMPARE(::chmod(bytesOf(m_dir->path()).constData(), 0755), 0);
    ctlPlayList list;
    list.AddItem("/v/a.flv", QString(), "a", "1", 0);
    const QString target = path("shared/list.fpl");
    // Maps the save's result to an exit code, 0 for success, so the parent can read it.
    const auto save = [&] { return SavePlaylist(list, target).isEmpty() ? 0 : 1; };
    int status = 0;
    if (::geteuid() == 0) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Exit code 2 means the child could not change its identity, and 3 means it could
            // still create a file there, so only a real in-place save yields 0. _exit skips the
            // cleanup the parent still has to run.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            // Sure enough that nobody cannot add a file there.
            const int probe = ::open(bytesOf(path("shared/probe")).constData(), O_WRONLY | O_CREAT, 0644);
            if (probe >= 0)
                ::_exit(3);
            ::_exit(save());
        }
        int raw = 0;
        QCOMPARE(::waitpid(child, &raw, 0), child);
        QVERIFY(WIFEXITED(raw));
        status = WEXITSTATUS(raw);
    } else {
        status = save();
    }
    ::chmod(bytesOf(path("shared")).constData(), 0755);
    QCOMPARE(status, 0);
    QCOMPARE(fileContent(target), QByteArray("/v/a.flv\r\n"));
    // The save wrote in place and left no other file in the folder.
    QCOMPARE(QDir(path("shared")).entryList(QDir::Files | QDir::Hidden), QStringList{"list.fpl"});
}

// Runs each private slot in turn, with init and cleanup around each.
QTEST_MAIN(tst_PlaylistFile)
#include "tst_playlistfile.moc"

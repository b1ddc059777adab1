/*
 * Drives the Playlist menu's commands end to end against a real ctlPlayList in a fresh temporary
 * directory, with file and address dialogs answered by ScriptedDialogs and message boxes captured
 * by MessageRecorder. init builds a plain QWidget that owns both the list and the PlaylistCommands
 * under test, and cleanup destroys it, so no state carries from one test to the next. Adding and
 * loading go through the commands' feed from the event loop, and saving may finish after the
 * command returns. Tests therefore wait until the feed is no longer busy, or no save is in
 * progress, before comparing rows (via rowsOf), written files or recorded messages.
 */
#include "ctlPlayList.h"
#include "dialogprovider.h"
#include "filedialog.h"
#include "frmopen.h"
#include "backgroundpool.h"
#include "playlistcommands.h"
#include "playlistfeed.h"
#include "playlistfile.h"
#include "rawfiles.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The Playlist menu's commands with real files, a real playlist control and substituted dialogs.
class tst_PlaylistCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void addFiles_data();
    void addFiles();
    void addDroppedInTheOrderGiven();
    void addFilesStopsAtTheLimit();
    void addUrl_data();
    void addUrl();
    void addUrlAtTheLimit();
    void removeSelected();
    void clearPlaylist();

    void loadCommand_data();
    void loadCommand();
    void loadCommandReportsFailure();
    void loadCommandAtTheLimit();
    void saveCommand_data();
    void saveCommand();
    void saveCommandReportsFailure();
    void saveCommandSaysWhatItLeftOut_data();
    void saveCommandSaysWhatItLeftOut();
    void saveCommandNeverWaitsForAReader();
    void commandLinePlaylist_data();
    void commandLinePlaylist();
    void commandsAddInTheOrderGiven();
    void stoppingALongLoad_data();
    void stoppingALongLoad();

    void showMenuPopsUpPlaylistMenu();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Lets the queued commands' files in, from the event loop.
    void waitForAdds() { QTRY_VERIFY_WITH_TIMEOUT(!m_commands->feed().busy(), 30000); }
    void waitForSaves() { QTRY_COMPARE_WITH_TIMEOUT(m_commands->savesInProgress(), 0, 30000); }
    // Writes the raw bytes to the file and returns its full path; the default content is 4 bytes
    // long, so such a file's expected time column is "4".
    QString makeFile(const QString &name, const QByteArray &content = "FLV1")
    {
        writeRaw(bytesOf(path(name)), content);
        return path(name);
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    // Points at the instance that ScriptedDialogs::install() returns; the test does not own it and
    // only drops it through setDialogProvider(nullptr).
    ScriptedDialogs *m_dialogs = nullptr;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<QWidget> m_window;
    ctlPlayList *m_list = nullptr;
    PlaylistCommands *m_commands = nullptr;
    // Holds the working directory from before the test, because commandLinePlaylist changes it to
    // the temporary directory.
    QString m_previousCurrent;
};

void tst_PlaylistCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousCurrent = QDir::currentPath();
    m_dialogs = &ScriptedDialogs::install();
    m_messages = std::make_unique<MessageRecorder>();
    m_window = std::make_unique<QWidget>();
    // Both objects are children of m_window, so resetting the window deletes them; tests that
    // close the window null these pointers themselves.
    m_list = new ctlPlayList(m_window.get());
    // The window passed here is the owner that the dialog and message requests are expected to
    // carry.
    m_commands = new PlaylistCommands(*m_list, m_window.get());
}

void tst_PlaylistCommands::cleanup()
{
    // No command leaves its wait cursor behind.
    QVERIFY(!QApplication::overrideCursor());
    // Closes the window first, while the recorder and the dialog provider still exist to receive
    // anything the window's teardown asks for.
    m_window.reset();
    m_messages.reset();
    setDialogProvider(nullptr);
    // Restores the directory before the temporary one is removed, so the process is not left
    // sitting in a deleted directory.
    QDir::setCurrent(m_previousCurrent);
    m_dir.reset();
}

void tst_PlaylistCommands::addFiles_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("one") << QStringList{"a.flv"} << QStringList{"a.flv"};
    QTest::newRow("three in the dialog's order") << QStringList{"c.flv", "a b.flv", "noext"}
                                                 << QStringList{"c.flv", "a b.flv", "noext"};
    QTest::newRow("empty file") << QStringList{"empty.flv"} << QStringList{"empty.flv"};
    // Gone since the dialog listed it: left out, the others go in.
    QTest::newRow("vanished file") << QStringList{"a.flv", "gone.flv", "c.flv"}
                                   << QStringList{"a.flv", "c.flv"};
    QTest::newRow("cancelled") << QStringList{} << QStringList{};
}

void tst_PlaylistCommands::addFiles()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, added);
    // The expected time column is each file's size in bytes: for example "c.flv" holds 8 bytes and
    // "noext" holds 1.
    const QHash<QString, QByteArray> contents = {
        {"a.flv", "FLV1"}, {"a b.flv", "FLV123"}, {"c.flv", "FLV12345"}, {"noext", "F"}, {"empty.flv", ""}};
    for (auto c = contents.cbegin(); c != contents.cend(); ++c)
        makeFile(c.key(), c.value());
    for (const QString &name : chosen)
        m_dialogs->files.otherwise << path(name);

    // A row that is already present shows that the command appends after the existing rows rather
    // than replacing them.
    m_list->AddItem("/already/there.flv", QString(), "there", "1", 0);
    m_commands->addFiles();
    waitForAdds();
    QCOMPARE(m_dialogs->fileRequests().size(), 1);
    QCOMPARE(m_dialogs->fileRequests()[0].owner, m_window.get());
    // The file name and the title come from the chosen path and its bare name, and the fourth
    // column is the size as text; a vanished name has no file, so it produces no row.
    QList<Row> expected = {{"/already/there.flv", "", "there", "1", 0}};
    for (const QString &name : added)
        expected.append({path(name), "", name, QString::number(contents[name].size()), 0});
    QCOMPARE(rowsOf(*m_list), expected);
    QVERIFY(m_messages->requests.isEmpty());
}

// What a file manager drops: files, folders and playlists, each added as its own command adds
// it, in the order given; other files are left out.
void tst_PlaylistCommands::addDroppedInTheOrderGiven()
{
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    // The two clips are created in an order that a plain text sort would keep; the expected result
    // has "clip 9" before "clip 10", so the folder's files go in by number, and notes.txt inside
    // the folder is left out.
    makeFile("folder/clip 10.flv");
    makeFile("folder/clip 9.flv");
    makeFile("folder/notes.txt");
    const QString listed = makeFile("listed.flv");
    // A playlist file of one CRLF-terminated line, which the drop expands in place into the path
    // it names.
    writeRaw(bytesOf(path("list.fpl")), bytesOf(listed) + "\r\n");
    makeFile("a.flv");
    // The upper-case extension is still taken as a video.
    makeFile("B.FLV", "FLV123");
    makeFile("notes.txt");
    m_commands->addDropped({path("a.flv"), path("folder"), path("notes.txt"), path("list.fpl"), path("B.FLV"),
                            path("missing.flv")});
    waitForAdds();
    QStringList filenames;
    for (const Row &row : rowsOf(*m_list))
        filenames << row.Filename;
    QCOMPARE(filenames, (QStringList{path("a.flv"), path("folder/clip 9.flv"), path("folder/clip 10.flv"),
                                     listed, path("B.FLV")}));
    QVERIFY(m_messages->requests.isEmpty());
}

void tst_PlaylistCommands::addFilesStopsAtTheLimit()
{
    for (const char *name : {"a.flv", "b.flv", "c.flv"})
        m_dialogs->files.otherwise << makeFile(name);
    // Leaves room for exactly one more item, so only the first chosen file, a.flv, fits and the
    // other two are refused.
    fillWithPlaceholders(*m_list, kMaxPlaylistItems - 1);
    // The message comes after the wait cursor is gone.
    bool cursorDuringMessage = true;
    // Replaces the plain recorder with a hook that also samples the override cursor at the moment
    // the message is shown.
    setMessageHook([&](const MessageRequest &request) {
        m_messages->requests << request;
        cursorDuringMessage = QApplication::overrideCursor() != nullptr;
        return true;
    });
    m_commands->addFiles();
    waitForAdds();
    QCOMPARE(int(m_list->ListCount()), kMaxPlaylistItems);
    // GetData takes a 1-based index, so this reads the last row, which must be the one file that
    // fit.
    QVERIFY(m_list->GetData(qint16(kMaxPlaylistItems)));
    QCOMPARE(m_list->gFileName(), path("a.flv"));
    QCOMPARE(m_messages->requests.size(), 1);
    const MessageRequest &m = m_messages->requests[0];
    QCOMPARE(m.text, QStringLiteral("TOO MANY FILES!(MAX=30000)"));
    QCOMPARE(m.title, QStringLiteral("NOTE:"));
    QCOMPARE(m.icon, MessageRequest::Icon::Critical);
    QCOMPARE(m.parent, m_window.get());
    QVERIFY(!cursorDuringMessage);
}

void tst_PlaylistCommands::addUrl_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("time");
    QTest::newRow("20 characters") << std::optional<QString>("http://example.c/a.f") << "20";
    // An answer that is only the default prefix, even if that prefix is repeated, adds nothing.
    QTest::newRow("default text left") << std::optional<QString>("http://") << "";
    QTest::newRow("only http:// twice") << std::optional<QString>("http://http://") << "";
    QTest::newRow("upper case kept") << std::optional<QString>("HTTP://") << "7";
    QTest::newRow("other scheme") << std::optional<QString>("ftp://x/v.flv") << "13";
    QTest::newRow("no check") << std::optional<QString>("  not an address ") << "17";
    // The emoji counts as one character although it takes two UTF-16 units, giving 10 rather than
    // 11.
    QTest::newRow("characters, not UTF-16 units") << std::optional<QString>("http://x/😀") << "10";
    // "*" opens the file dialog instead, which has no answers scripted here, so nothing is added.
    QTest::newRow("browse") << std::optional<QString>("*") << "";
    QTest::newRow("cancel") << std::optional<QString>("") << "";
    QTest::newRow("close box") << std::optional<QString>() << "";
}

void tst_PlaylistCommands::addUrl()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, time);
    m_dialogs->address.otherwise = answer;
    // Seeds a stale result so that any row built from it, rather than from this dialog's answer,
    // would show up in the comparison.
    UrlResult() = QStringLiteral("left over from before");
    m_commands->addUrl();
    waitForAdds();
    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(m_dialogs->asked[0].kind, ScriptedDialogs::Kind::Address);
    QCOMPARE(m_dialogs->asked[0].owner, m_window.get());
    QList<Row> expected;
    // An empty expected time means that answer must add no row at all.
    if (!time.isEmpty())
        expected.append({*answer, "", *answer, time, 0});
    QCOMPARE(rowsOf(*m_list), expected);
}

void tst_PlaylistCommands::addUrlAtTheLimit()
{
    // With the list already full, the URL is refused before anything is added, and the limit
    // message is shown once.
    fillWithPlaceholders(*m_list, kMaxPlaylistItems);
    m_dialogs->address.otherwise = QStringLiteral("http://example.com/a.flv");
    m_commands->addUrl();
    waitForAdds();
    QCOMPARE(int(m_list->ListCount()), kMaxPlaylistItems);
    QCOMPARE(m_messages->requests.size(), 1);
    QCOMPARE(m_messages->requests[0].text, QStringLiteral("TOO MANY FILES!(MAX=30000)"));
}

void tst_PlaylistCommands::removeSelected()
{
    for (const char *name : {"/v/1.flv", "/v/2.flv", "/v/3.flv"})
        m_list->AddItem(name, QString(), name, "1", 0);
    // No current row: Remove(0), which removes nothing.
    m_commands->removeSelected();
    QCOMPARE(m_list->ListCount(), qint16(3));
    // Selection is 1-based: index 2 is "/v/2.flv", which is why rows 1 and 3 remain.
    m_list->SelectIndex(2);
    m_commands->removeSelected();
    QCOMPARE(rowsOf(*m_list), (QList<Row>{{"/v/1.flv", "", "/v/1.flv", "1", 0}, {"/v/3.flv", "", "/v/3.flv", "1", 0}}));
}

void tst_PlaylistCommands::clearPlaylist()
{
    m_list->AddItem("/v/1.flv", QString(), "1", "1", 0);
    m_commands->clearPlaylist();
    QCOMPARE(m_list->ListCount(), qint16(0));
}

void tst_PlaylistCommands::loadCommand_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("added");
    QTest::newRow("chosen") << "list.fpl" << 1;
    // A name without an extension gets .fpl appended, so "list" opens list.fpl; "list.txt" is read
    // as it is and yields its two lines.
    QTest::newRow("no extension: .fpl appended") << "list" << 1;
    QTest::newRow("other extension kept") << "list.txt" << 2;
    // A chosen playlist that does not exist adds nothing and shows no message, as the empty
    // message list below confirms.
    QTest::newRow("missing: silence") << "missing.fpl" << 0;
    QTest::newRow("cancelled") << "" << 0;
}

void tst_PlaylistCommands::loadCommand()
{
    QFETCH(QString, answer);
    QFETCH(int, added);
    const QString clip = makeFile("clip.flv");
    writeRaw(bytesOf(path("list.fpl")), bytesOf(clip) + "\r\n");
    writeRaw(bytesOf(path("list.txt")), bytesOf(clip) + "\r\n" + bytesOf(clip) + "\r\n");
    m_dialogs->file.otherwise = answer.isEmpty() ? QString() : path(answer);
    m_commands->loadPlaylistCommand();
    waitForAdds();

    QCOMPARE(m_dialogs->fileRequests().size(), 1);
    const FileDialogRequest r = m_dialogs->fileRequests()[0];
    QCOMPARE(r.owner, m_window.get());
    QCOMPARE(r.initialName, QStringLiteral("playlist"));
    // The filter is given in "description|pattern" form and compared after conversion by
    // qtNameFilters.
    QCOMPARE(r.nameFilters, qtNameFilters("Flash Playlist (*.fpl)|*.fpl"));
    QCOMPARE(r.title, QString());
    QCOMPARE(int(m_list->ListCount()), added);
    QVERIFY(m_messages->requests.isEmpty());
}

void tst_PlaylistCommands::loadCommandReportsFailure()
{
    // A regular file that opens but cannot be read from its start.
    if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
        QSKIP("no /proc/self/mem");
    // Reading /proc/self/mem from offset 0 fails with EIO, which is where the expected
    // "Input/output error" text comes from.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path("unreadable.fpl")));
    m_dialogs->file.otherwise = path("unreadable.fpl");
    m_commands->loadPlaylistCommand();
    waitForAdds();
    QCOMPARE(m_messages->requests.size(), 1);
    const MessageRequest &m = m_messages->requests[0];
    QCOMPARE(m.text, QStringLiteral("Error:Input/output error"));
    QCOMPARE(m.title, QStringLiteral("error while load play list"));
    QCOMPARE(m.icon, MessageRequest::Icon::Exclamation);
    QCOMPARE(m.buttons, MessageRequest::Buttons::Ok);
    QCOMPARE(m.parent, m_window.get());
}

void tst_PlaylistCommands::loadCommandAtTheLimit()
{
    QByteArray lines;
    for (int i = 0; i < 3; ++i)
        lines += bytesOf(makeFile(QStringLiteral("clip%1.flv").arg(i))) + "\r\n";
    writeRaw(bytesOf(path("list.fpl")), lines);
    // One free slot: the first Load playlist adds one of the three lines, and the second adds
    // none.
    fillWithPlaceholders(*m_list, kMaxPlaylistItems - 1);
    m_dialogs->file.otherwise = path("list.fpl");
    // Each command that meets the full list says so once; a Load playlist of 3 lines does not
    // say it for each line left out.
    QSignalSpy finished(&m_commands->feed(), &PlaylistFeed::finished);
    m_commands->loadPlaylistCommand();
    m_commands->loadPlaylistCommand();
    waitForAdds();
    QCOMPARE(int(m_list->ListCount()), kMaxPlaylistItems);
    QCOMPARE(m_messages->requests.size(), 2);
    for (const MessageRequest &m : std::as_const(m_messages->requests))
        QCOMPARE(m.title, QStringLiteral("NOTE:"));
    QCOMPARE(finished.size(), 2);
    // The first finished report carries 1 and the second carries 0, matching the single free slot;
    // both carry true and an empty string.
    QCOMPARE(finished[0], (QVariantList{path("list.fpl"), 1, true, QString()}));
    QCOMPARE(finished[1], (QVariantList{path("list.fpl"), 0, true, QString()}));
}

void tst_PlaylistCommands::saveCommand_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension: .fpl appended") << "list" << "list.fpl";
    QTest::newRow("other extension kept") << "list.txt" << "list.txt";
    // old.fpl already holds two other lines and is overwritten with no dialog asked, since only
    // the file request is scripted.
    QTest::newRow("existing replaced without a question") << "old.fpl" << "old.fpl";
    QTest::newRow("cancelled") << "" << "";
}

void tst_PlaylistCommands::saveCommand()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    // This file always exists, so the directory listing below must contain it whether or not
    // anything else was written.
    writeRaw(bytesOf(path("old.fpl")), "/v/old.flv\r\n/v/older.flv\r\n");
    m_list->AddItem("/v/a.flv", QString(), "a", "1", 0);
    // A URL row is written as it is, beside the local path, one CRLF-terminated line per row.
    m_list->AddItem("http://x/b.flv", QString(), "b", "1", 0);
    m_dialogs->file.otherwise = answer.isEmpty() ? QString() : path(answer);
    m_commands->savePlaylistCommand();
    waitForSaves();

    QCOMPARE(m_dialogs->fileRequests().size(), 1);
    const FileDialogRequest r = m_dialogs->fileRequests()[0];
    QCOMPARE(r.owner, m_window.get());
    QCOMPARE(r.initialName, QStringLiteral("playlist"));
    QCOMPARE(r.nameFilters, qtNameFilters("Flash Playlist (*.fpl)|*.fpl"));
    QStringList expectedFiles{"old.fpl"};
    if (!written.isEmpty()) {
        QFile f(path(written));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("/v/a.flv\r\nhttp://x/b.flv\r\n"));
        expectedFiles << written;
    }
    // When the answer is old.fpl, the name appears twice in the list of expected files, so the
    // duplicate is removed before the comparison.
    expectedFiles.removeDuplicates();
    expectedFiles.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), expectedFiles);
    QVERIFY(m_messages->requests.isEmpty());
}

void tst_PlaylistCommands::saveCommandReportsFailure()
{
    makeFile("file");
    m_list->AddItem("/v/a.flv", QString(), "a", "1", 0);
    // "file" is a regular file, so creating "file/list.fpl" fails with ENOTDIR; the list itself
    // stays unchanged.
    m_dialogs->file.otherwise = path("file/list.fpl");
    m_commands->savePlaylistCommand();
    waitForSaves();
    QCOMPARE(m_messages->requests.size(), 1);
    const MessageRequest &m = m_messages->requests[0];
    QCOMPARE(m.text, QStringLiteral("Error:Not a directory"));
    QCOMPARE(m.title, QStringLiteral("error while save play list"));
    QCOMPARE(m.icon, MessageRequest::Icon::Exclamation);
    QCOMPARE(m.buttons, MessageRequest::Buttons::Ok);
    QCOMPARE(m.parent, m_window.get());
    QCOMPARE(m_list->ListCount(), qint16(1));
}

void tst_PlaylistCommands::saveCommandSaysWhatItLeftOut_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::newRow("nothing left out") << QStringList{"/v/a.flv"} << QByteArray("/v/a.flv\r\n") << QString();
    QTest::newRow("one") << QStringList{"/v/a.flv", "/v/two\nlines.flv"} << QByteArray("/v/a.flv\r\n")
                         << "Error:1 item was not saved: its name holds a line break";
    // The first and third names hold a carriage return and a line feed; both kinds count, and the
    // count sets the singular or plural wording.
    QTest::newRow("two") << QStringList{"/v/cr\r.flv", "/v/a.flv", "/v/lf\n.flv"} << QByteArray("/v/a.flv\r\n")
                         << "Error:2 items were not saved: their names hold a line break";
}

// Names that would read back as other names are left out of the file; the user hears how many,
// after the rest was saved.
void tst_PlaylistCommands::saveCommandSaysWhatItLeftOut()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, written);
    QFETCH(QString, message);
    for (const QString &name : names)
        m_list->AddItem(name, QString(), "t", "1", 0);
    m_dialogs->file.otherwise = path("list.fpl");
    m_commands->savePlaylistCommand();
    waitForSaves();
    QFile f(path("list.fpl"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), written);
    if (message.isEmpty()) {
        QVERIFY(m_messages->requests.isEmpty());
        return;
    }
    QCOMPARE(m_messages->requests.size(), 1);
    QCOMPARE(m_messages->requests[0].text, message);
    QCOMPARE(m_messages->requests[0].title, QStringLiteral("error while save play list"));
}

// A pipe whose reader has stopped reading takes what fits in its buffer and then makes the writer
// wait, as a stalled network disk does: the window goes on meanwhile, and the save ends whole
// once the reader reads again.
void tst_PlaylistCommands::saveCommandNeverWaitsForAReader()
{
    const QByteArray pipe = bytesOf(path("pipe.fpl"));
    // A FIFO lets the reader decide when the written bytes drain.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    // Opening the read end non-blocking returns at once; with a reader present, the command's open
    // for writing does not block, and later reads return immediately when the pipe is empty.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    // Far more than a pipe's buffer of 64 KiB.
    QByteArray expected;
    // Each line is about 46 to 49 bytes with its CRLF, so 5000 lines come to roughly 240 KB.
    for (int i = 1; i <= 5000; ++i) {
        const QString name = QStringLiteral("/videos/a rather long folder name/clip %1.flv").arg(i);
        m_list->AddItem(name, QString(), "t", "1", 0);
        expected += name.toUtf8() + "\r\n";
    }
    m_dialogs->file.otherwise = path("pipe.fpl");
    m_commands->savePlaylistCommand();
    // Here the command has returned with the writer stuck on the full pipe; the event loop runs.
    bool ticked = false;
    // A zero-delay timer fires only once control is back in the event loop, which proves the
    // command did not block while writing.
    QTimer::singleShot(0, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    // Exactly one save is still running, stuck on the full pipe.
    QCOMPARE(m_commands->savesInProgress(), 1);
    QByteArray read;
    char buffer[65536];
    // The inner loop drains everything available until read returns 0 or -1 (EAGAIN on the empty
    // non-blocking pipe), and the wait ends only when the save reports done.
    QVERIFY(QTest::qWaitFor([&] {
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
            read.append(buffer, n);
        return m_commands->savesInProgress() == 0;
    }, 30000));
    // The last bytes may arrive between the final drain and the save finishing, so the pipe is
    // drained once more before comparing.
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
        read.append(buffer, n);
    QCOMPARE(read.size(), expected.size());
    QCOMPARE(read, expected);
    QVERIFY(m_messages->requests.isEmpty());
}

void tst_PlaylistCommands::commandLinePlaylist_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::newRow("relative name") << "list.fpl" << 2;
    QTest::newRow("full path") << "%D/list.fpl" << 2;
    QTest::newRow("empty playlist") << "empty.fpl" << 0;
    QTest::newRow("missing") << "missing.fpl" << 0;
}

void tst_PlaylistCommands::commandLinePlaylist()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    // The relative name "list.fpl" and the relative entries inside it resolve against this
    // directory.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    writeRaw(bytesOf(path("list.fpl")), "a.flv\r\nb.flv\r\n");
    writeRaw(bytesOf(path("empty.fpl")), "");
    makeFile("a.flv");
    makeFile("b.flv");
    QSignalSpy loaded(m_commands, &PlaylistCommands::commandLinePlaylistLoaded);
    // "%D" stands for the temporary directory, so the same row also exercises an absolute path.
    m_commands->loadCommandLinePlaylist(name.replace("%D", m_dir->path()));
    // Nothing is in before the event loop runs; the selection follows the load.
    QCOMPARE(m_list->ListCount(), qint16(0));
    // The load completes from the event loop, and the signal fires once even when nothing was
    // added.
    QVERIFY(loaded.wait());
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(int(m_list->ListCount()), count);
    // The first row is selected after a load that added rows; an empty or missing playlist leaves
    // the selection at 0.
    QCOMPARE(m_list->Selected(), qint16(count > 0 ? 1 : 0));
    QVERIFY(m_messages->requests.isEmpty());
}

// Commands that add files queue up: each one's files come after those of the commands before it,
// however long the earlier ones take.
void tst_PlaylistCommands::commandsAddInTheOrderGiven()
{
    QByteArray lines;
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        lines += bytesOf(makeFile(QStringLiteral("listed%1.flv").arg(i))) + "\r\n";
        expected << path(QStringLiteral("listed%1.flv").arg(i));
    }
    writeRaw(bytesOf(path("long.fpl")), lines);
    m_dialogs->files.otherwise << makeFile("chosen.flv");
    QSignalSpy finished(&m_commands->feed(), &PlaylistFeed::finished);
    m_commands->loadPlaylistFile(path("long.fpl"));
    m_commands->addFiles();
    m_commands->loadPlaylistFile(path("long.fpl"));
    // The Add files command is queued as the directory of its chosen file with a trailing slash,
    // between the two playlist loads.
    QCOMPARE(m_commands->feed().pending(), (QStringList{path("long.fpl"), m_dir->path() + '/', path("long.fpl")}));
    waitForAdds();
    // The expected order is all 3000 listed files, then the chosen file, then the 3000 again.
    expected = expected + QStringList{path("chosen.flv")} + expected;
    QStringList filenames;
    for (const Row &row : rowsOf(*m_list))
        filenames << row.Filename;
    QCOMPARE(filenames, expected);
    QCOMPARE(finished.size(), 3);
    // The middle report belongs to Add files and carries 1 (its one chosen file) and false.
    QCOMPARE(finished[1], (QVariantList{m_dir->path() + '/', 1, false, QString()}));
}

void tst_PlaylistCommands::stoppingALongLoad_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Clear playlist") << "clear";
    QTest::newRow("the window closes") << "close";
}

// A long playlist loads in the background: the command returns at once and the window goes on
// answering; the user may then clear the list or close the window before the load is through.
void tst_PlaylistCommands::stoppingALongLoad()
{
    QFETCH(QString, how);
    constexpr int kLines = 20000;
    QByteArray lines;
    for (int i = 0; i < 5; ++i)
        makeFile(QStringLiteral("clip%1.flv").arg(i));
    for (int i = 0; i < kLines; ++i)
        lines += bytesOf(path(QStringLiteral("clip%1.flv").arg(i % 5))) + "\r\n";
    writeRaw(bytesOf(path("long.fpl")), lines);
    QSignalSpy finished(&m_commands->feed(), &PlaylistFeed::finished);
    m_commands->loadPlaylistFile(path("long.fpl"));
    // The command returns before anything is added, with the feed busy and the busy cursor
    // showing.
    QCOMPARE(m_list->ListCount(), qint16(0));
    QVERIFY(m_commands->feed().busy());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    // One pass of the event loop at a time, until the first slice of items is in.
    while (m_list->ListCount() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Fewer rows than lines are in, so the load is stopped while it is still running.
    QVERIFY(m_list->ListCount() < kLines);
    QVERIFY(m_commands->feed().busy());

    if (how == "clear") {
        m_commands->clearPlaylist();
    } else {
        // Deleting the window also deletes the list and the commands, which are its children, so
        // the pointers are nulled and the list checks below are skipped.
        m_window.reset();
        m_list = nullptr;
        m_commands = nullptr;
    }
    // Stopping the load, either way, must restore the cursor at once.
    QVERIFY(!QApplication::overrideCursor());
    // The reader and its lookups end on their own; nothing they found arrives any more.
    QVERIFY(backgroundPoolDone(std::chrono::seconds(30)));
    // Two passes let any result that was still queued be delivered, so the zero count below shows
    // that none of them reached the list or the feed's signal.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 0);
    QVERIFY(m_messages->requests.isEmpty());
    if (m_list) {
        QCOMPARE(m_list->ListCount(), qint16(0));
        QVERIFY(!m_commands->feed().busy());
    }
}

void tst_PlaylistCommands::showMenuPopsUpPlaylistMenu()
{
    QMenu mnuList;
    mnuList.addAction(QStringLiteral("&Add files ..."));
    // showPlaylistMenu is connected the way the window would connect it, to the list's request for
    // its menu.
    connect(m_list, &ctlPlayList::ShowMenu, &mnuList, [&] { showPlaylistMenu(mnuList); });
    Q_EMIT m_list->ShowMenu();
    // The popup may become visible only after the event loop runs, hence the retrying check.
    QTRY_VERIFY(mnuList.isVisible());
    mnuList.close();
}

QTEST_MAIN(tst_PlaylistCommands)
#include "tst_playlistcommands.moc"

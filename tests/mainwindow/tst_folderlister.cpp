/*
 * Tests adding a folder's files to a playlist. Most tests drive PlaylistCommands::addFolder with
 * ScriptedDialogs answering the folder chooser, wait for PlaylistFeed::finished and compare the
 * playlist rows. Others call listFolderFiles directly with a cancel flag that stays false, or
 * queue folderFilesWork on a bare PlaylistFeed. Each test gets a fresh temporary folder from init,
 * and cleanup lets background listings end before that folder is deleted. The finished signal
 * carries the folder, the number of files added, whether the playlist limit stopped the listing,
 * and a string that is empty in every case shown.
 */
#include "backgroundpool.h"
#include "ctlPlayList.h"
#include "dialogprovider.h"
#include "folderlisting.h"
#include "playlistfeed.h"
#include "playlistcommands.h"
#include "playlistfile.h"
#include "rawfiles.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <sys/stat.h>

namespace {

// Lets every listing in the background end and its result arrive.
void settle()
{
    // Blocks until the shared pool has no running work, so every listing has produced its result
    // before events are handled.
    backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    // A second pass delivers events that were posted while the first pass was being handled.
    QCoreApplication::processEvents();
}

} // namespace

// Add folder: which files of a folder are added, in which order, and how a listing in the
// background meets a playlist that is cleared or closed meanwhile.
class tst_FolderLister : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void addsExactlyTheFlvFilesInNaturalOrder();
    void patterns_data();
    void patterns();
    void manyFilesAmongOtherEntries();
    void undecodableNameIsListedByItsBytes();
    void foldersThatAddNothing_data();
    void foldersThatAddNothing();
    void cancelledChooserListsNothing();
    void foldersWaitTheirTurn();
    void stopsAtTheLimitWithOneMessage();
    void clearingDuringListingKeepsListEmpty();
    void closingDuringListing_data();
    void closingDuringListing();
    void folderVanishingDuringListing();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void makeFile(const QString &name, const QByteArray &content = "FLV1")
    {
        // Written by raw bytes, so the same helper makes names that are not valid text. The
        // default content is four bytes, which is the size a listing reports for such a file.
        writeRaw(bytesOf(path(name)), content);
    }
    // Answers every folder chooser with `folder`; no other dialog is expected.
    void chooseFolder(const QString &folder)
    {
        // The installed dialog object stays reachable through m_dialogs, so titles() can read back
        // what was asked.
        m_dialogs = &ScriptedDialogs::install();
        m_dialogs->folder.otherwise = folder;
    }
    // The titles of the dialogs asked for, each followed by "<owned>" when it had an owner.
    QStringList titles() const
    {
        QStringList t;
        // asked holds one entry per dialog requested, in order. A dialog with no owner adds only
        // its title.
        for (const ScriptedDialogs::Asked &a : m_dialogs->asked) {
            t << a.title;
            if (a.owner)
                t << QStringLiteral("<owned>");
        }
        return t;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs *m_dialogs = nullptr;
};

void tst_FolderLister::init()
{
    // A new folder for every test, so files from one test never show up in another's listing.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs = nullptr;
}

void tst_FolderLister::cleanup()
{
    // Background listings must finish before the folder is removed, or they could read a tree that
    // is being deleted.
    settle();
    // Removes the scripted dialogs so a later test cannot be answered by this test's script.
    setDialogProvider(nullptr);
    // Works on byte paths, so names made from raw bytes are removed along with everything else.
    removeTree(bytesOf(m_dir->path()));
    m_dir.reset();
}

void tst_FolderLister::addsExactlyTheFlvFilesInNaturalOrder()
{
    const QStringList flv = {"clip10.flv", "clip2.flv", "clip1.flv", ".hidden.flv", "LOUD.FLV",
                             "Mixed.Flv", "empty.flv"};
    for (const QString &name : flv)
        makeFile(name, name == "empty.flv" ? QByteArray() : name.toUtf8());
    makeFile("notes.txt");
    makeFile("video.flv.bak");
    makeFile("flv");
    QVERIFY(QDir(m_dir->path()).mkpath("sub/deeper"));
    makeFile("sub/inner.flv");
    makeFile("sub/deeper/deep.flv");
    QVERIFY(QDir(m_dir->path()).mkdir("folder.flv"));
    // A link to a regular file counts as that file: it is listed under its own name with the
    // target's size of 9 bytes (the length of "clip1.flv").
    QVERIFY(QFile::link(path("clip1.flv"), path("link.flv")));
    // A link to a folder, a dangling link and a fifo all end in .flv, and none of them may be
    // listed.
    QVERIFY(QFile::link(path("sub"), path("linked folder.flv")));
    QVERIFY(QFile::link(path("nowhere.flv"), path("broken.flv")));
    QCOMPARE(::mkfifo(bytesOf(path("pipe.flv")).constData(), 0644), 0);

    MessageRecorder messages;
    QWidget window;
    ctlPlayList list(&window);
    // One row already present shows that new rows are appended after it, not put in its place.
    list.AddItem("/already/there.flv", QString(), "there", "1", 0);
    PlaylistCommands commands(list, &window);
    QSignalSpy added(&commands.feed(), &PlaylistFeed::finished);
    chooseFolder(m_dir->path());
    commands.addFolder();
    // Only one dialog is asked for, and it has no "<owned>" marker.
    QCOMPARE(titles(), QStringList{"Add Folder to playlist:"});

    // The listing runs in the background: nothing is in yet, and the busy cursor shows.
    QCOMPARE(list.ListCount(), qint16(1));
    // The folder stays pending while its listing runs.
    QCOMPARE(commands.feed().pending(), QStringList{m_dir->path()});
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    QVERIFY(added.wait());
    // Natural order without regard to case. clip1, clip2 and clip10 sort by the number, and
    // ".hidden" comes first. Subfolders, "notes.txt", "video.flv.bak" and the bare "flv" do not
    // appear.
    const QStringList order = {".hidden.flv", "clip1.flv", "clip2.flv", "clip10.flv", "empty.flv",
                               "link.flv", "LOUD.FLV", "Mixed.Flv"};
    QList<Row> expected = {{"/already/there.flv", "", "there", "1", 0}};
    for (const QString &name : order) {
        // Each file holds its own name as content, so its size is the name's length. For example,
        // "LOUD.FLV" gives 8. The empty file gives 0, and the link gives 9 from its target.
        const QString size = name == "empty.flv" ? "0" : QString::number(name == "link.flv" ? 9 : name.size());
        expected.append({m_dir->path() + '/' + name, "", name, size, 0});
    }
    QCOMPARE(rowsOf(list), expected);
    QCOMPARE(added.size(), 1);
    // Eight files were added, and the limit was not reached.
    QCOMPARE(added[0], (QVariantList{m_dir->path(), int(order.size()), false, QString()}));
    QVERIFY(commands.feed().pending().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(messages.requests.isEmpty());
}

void tst_FolderLister::patterns_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");
    // The same five names match whatever the case of the suffix in the pattern, and they come out
    // sorted.
    const QStringList flv = {".flv", "a1.flv", "a2.FLV", "b.flv", "café.flv"};
    QTest::newRow("suffix") << "" << "*.flv" << flv;
    QTest::newRow("upper-case pattern") << "" << "*.FLV" << flv;
    QTest::newRow("question mark") << "" << "a?.flv" << QStringList{"a1.flv", "a2.FLV"};
    QTest::newRow("everything") << "" << "*"
                                << QStringList{".flv", "a1.flv", "a2.FLV", "b.flv", "c.txt",
                                               "café.flv", "d.flvé", "e.VIDÉ", "f.\u212A"};
    // A folder given with a trailing slash still gives paths with only one slash, as checked
    // below.
    QTest::newRow("folder with slash") << "/" << "b*" << QStringList{"b.flv"};
    QTest::newRow("suffix not ASCII") << "" << "*.vidé" << QStringList{"e.VIDÉ"};
    QTest::newRow("case folded beyond ASCII") << "" << "*.k" << QStringList{"f.\u212A"};
    // A suffix longer than every name must match nothing rather than compare past the start of a
    // name.
    QTest::newRow("suffix longer than names") << "" << "*.flvflv" << QStringList{};
}

void tst_FolderLister::patterns()
{
    QFETCH(QString, folder);
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    for (const char *name : {"a1.flv", "a2.FLV", "b.flv", "c.txt", ".flv", "café.flv", "d.flvé",
                             "e.VIDÉ", "f.\u212A"})
        makeFile(QString::fromUtf8(name));
    const std::atomic<bool> noCancel{false};
    const FolderListing listing = listFolderFiles(m_dir->path() + folder, pattern, noCancel);
    QStringList got;
    for (const ListedFile &f : listing.files) {
        // Filename is the folder joined to Title by exactly one slash, whether or not the folder
        // ended in one.
        QCOMPARE(f.Filename, m_dir->path() + '/' + f.Title);
        got << f.Title;
    }
    QCOMPARE(got, names);
}

// Files are looked up on several threads; each row must still get its own file's size, and the
// entries that are not regular files must drop out without shifting the others.
void tst_FolderLister::manyFilesAmongOtherEntries()
{
    QStringList expected;
    for (int i = 1; i <= 1500; ++i) {
        const QString name = QStringLiteral("clip %1.flv").arg(i);
        // Every seventh name, starting at 3, is a dangling link, and every seventh, starting at 5,
        // is a fifo. For example, i = 10 gives 3, so "clip 10.flv" is a dangling link and must not
        // appear.
        switch (i % 7) {
        case 3:
            QVERIFY(QFile::link(path("nowhere"), path(name)));
            break;
        case 5:
            QCOMPARE(::mkfifo(bytesOf(path(name)).constData(), 0644), 0);
            break;
        default:
            // The size is i % 13 bytes. For example, "clip 27.flv" holds 1 byte and "clip 13.flv"
            // holds none.
            makeFile(name, QByteArray(i % 13, 'x'));
            // Natural order matches the loop order, so expected needs no sorting.
            expected << name;
        }
    }
    const std::atomic<bool> noCancel{false};
    const FolderListing listing = listFolderFiles(m_dir->path(), "*.flv", noCancel);
    QStringList got;
    for (const ListedFile &f : listing.files) {
        got << f.Title;
        // mid(5) drops "clip " and chopped(4) drops ".flv", giving i back. For "clip 27.flv", Time
        // must be "1".
        QCOMPARE(f.Time, QString::number(f.Title.mid(5).chopped(4).toInt() % 13));
    }
    QCOMPARE(got, expected);
}

void tst_FolderLister::undecodableNameIsListedByItsBytes()
{
    const QByteArray folder = bytesOf(m_dir->path());
    // File names written as raw bytes that the listing must carry through without loss. Their
    // contents are 5 bytes and 3 bytes.
    writeRaw(folder + "/caf\xe9.flv", "FLV12");
    writeRaw(folder + "/\xff.flv", "FLV");
    const std::atomic<bool> noCancel{false};
    const FolderListing listing = listFolderFiles(m_dir->path(), "*.flv", noCancel);
    QCOMPARE(listing.files.size(), 2);
    QSet<QByteArray> names;
    for (const ListedFile &f : listing.files) {
        // Converting Filename back to bytes must give the name on disk. The size check shows that
        // Filename opens the same file.
        names << fileNameToBytes(f.Filename);
        QCOMPARE(FileSizeOrZero(f.Filename), f.Time.toLongLong());
    }
    QCOMPARE(names, (QSet<QByteArray>{folder + "/caf\xe9.flv", folder + "/\xff.flv"}));
}

void tst_FolderLister::foldersThatAddNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("no video files") << "plain";
    // The listing is not recursive: a.flv inside nested/inner is never reached.
    QTest::newRow("only subfolders hold videos") << "nested";
    QTest::newRow("missing") << "missing";
    // A path that names a file, not a folder, must finish quietly with nothing added.
    QTest::newRow("a file") << "plain/notes.txt";
}

void tst_FolderLister::foldersThatAddNothing()
{
    QFETCH(QString, folder);
    QVERIFY(QDir(m_dir->path()).mkpath("plain"));
    QVERIFY(QDir(m_dir->path()).mkpath("nested/inner"));
    makeFile("plain/notes.txt");
    makeFile("nested/inner/a.flv");

    MessageRecorder messages;
    QWidget window;
    ctlPlayList list(&window);
    PlaylistCommands commands(list, &window);
    QSignalSpy added(&commands.feed(), &PlaylistFeed::finished);
    chooseFolder(path(folder));
    commands.addFolder();
    QVERIFY(added.wait());
    // Zero files added, and no message box in any of these cases.
    QCOMPARE(added[0].at(1).toInt(), 0);
    QCOMPARE(list.ListCount(), qint16(0));
    QVERIFY(messages.requests.isEmpty());
}

void tst_FolderLister::cancelledChooserListsNothing()
{
    QWidget window;
    ctlPlayList list(&window);
    PlaylistCommands commands(list, &window);
    // An empty answer stands for a cancelled chooser.
    chooseFolder(QString());
    commands.addFolder();
    // The chooser is not tied to the main window.
    QCOMPARE(titles(), QStringList{"Add Folder to playlist:"});
    // Nothing is queued, so the busy cursor is never set.
    QVERIFY(commands.feed().pending().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_FolderLister::foldersWaitTheirTurn()
{
    QVERIFY(QDir(m_dir->path()).mkpath("first"));
    QVERIFY(QDir(m_dir->path()).mkpath("second"));
    makeFile("first/b.flv");
    makeFile("first/a.flv");
    makeFile("second/c.flv");
    ctlPlayList list;
    PlaylistFeed feed(list);
    QSignalSpy added(&feed, &PlaylistFeed::finished);
    // The folders are queued in the order "second", then "first" with a trailing slash. Each one
    // is listed only after the one before it has finished.
    for (const QString &folder : {path("second"), path("first") + '/'})
        feed.enqueue(folder, folderFilesWork(folder, "*.flv"));
    // pending keeps the folders in the order they were queued, including the trailing slash as
    // given.
    QCOMPARE(feed.pending(), (QStringList{path("second"), path("first") + '/'}));
    QTRY_COMPARE(added.size(), 2);
    QCOMPARE(added[0].at(0).toString(), path("second"));
    QStringList filenames;
    for (const Row &row : rowsOf(list))
        filenames << row.Filename;
    // Rows follow the queue order, and within a folder they are sorted: c, then a, then b.
    QCOMPARE(filenames, (QStringList{path("second/c.flv"), path("first/a.flv"), path("first/b.flv")}));
}

void tst_FolderLister::stopsAtTheLimitWithOneMessage()
{
    for (int i = 1; i <= 5; ++i)
        makeFile(QStringLiteral("clip%1.flv").arg(i));
    MessageRecorder messages;
    QWidget window;
    ctlPlayList list(&window);
    // Leaves room for exactly two more rows, so only clip1 and clip2 of the five files fit.
    fillWithPlaceholders(list, kMaxPlaylistItems - 2);
    PlaylistCommands commands(list, &window);
    QSignalSpy added(&commands.feed(), &PlaylistFeed::finished);
    chooseFolder(m_dir->path());
    commands.addFolder();
    QVERIFY(added.wait());
    // Two files were added, and the true value reports that the limit stopped the listing.
    QCOMPARE(added[0], (QVariantList{m_dir->path(), 2, true, QString()}));
    QCOMPARE(int(list.ListCount()), kMaxPlaylistItems);
    // Row kMaxPlaylistItems is the last row, and it holds clip2.
    QVERIFY(list.GetData(qint16(kMaxPlaylistItems)));
    QCOMPARE(list.gFileName(), path("clip2.flv"));
    // The five files give a single message, not one per file that did not fit.
    QCOMPARE(messages.requests.size(), 1);
    const MessageRequest &m = messages.requests.first();
    QCOMPARE(m.text, QStringLiteral("TOO MANY FILES!(MAX=30000)"));
    QCOMPARE(m.title, QStringLiteral("NOTE:"));
    QCOMPARE(m.icon, MessageRequest::Icon::Critical);
    QCOMPARE(m.buttons, MessageRequest::Buttons::Ok);
    QCOMPARE(m.parent, &window);
}

void tst_FolderLister::clearingDuringListingKeepsListEmpty()
{
    for (int i = 0; i < 500; ++i)
        makeFile(QStringLiteral("clip%1.flv").arg(i));
    QWidget window;
    ctlPlayList list(&window);
    PlaylistCommands commands(list, &window);
    QSignalSpy added(&commands.feed(), &PlaylistFeed::finished);
    chooseFolder(m_dir->path());
    // Two listings of the same folder are queued, and both are still running when the list is
    // cleared.
    commands.addFolder();
    commands.addFolder();
    commands.clearPlaylist();
    settle();
    QCOMPARE(list.ListCount(), qint16(0));
    // Clearing drops the queued listings: neither reports finished, and none of their rows reach
    // the list.
    QCOMPARE(added.size(), 0);
    QVERIFY(commands.feed().pending().isEmpty());
    QVERIFY(!QApplication::overrideCursor());

    // The lister is ready for the next command.
    commands.addFolder();
    QVERIFY(added.wait());
    // Exactly 500 rows appear, so nothing left over from the cleared listings arrived alongside
    // the new one.
    QCOMPARE(list.ListCount(), qint16(500));
}

void tst_FolderLister::closingDuringListing_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::newRow("main window closes") << true;
    QTest::newRow("playlist control goes first") << false;
}

void tst_FolderLister::closingDuringListing()
{
    QFETCH(bool, wholeWindow);
    for (int i = 0; i < 500; ++i)
        makeFile(QStringLiteral("clip%1.flv").arg(i));
    auto *window = new QWidget;
    auto *list = new ctlPlayList(window);
    // commands is a child of window, so deleting the window deletes it too.
    auto *commands = new PlaylistCommands(*list, window);
    QSignalSpy added(&commands->feed(), &PlaylistFeed::finished);
    chooseFolder(m_dir->path());
    commands->addFolder();
    if (wholeWindow) {
        delete window;
        // The listing still running in the background must end without touching the deleted
        // objects, and the cursor must be restored.
        settle();
        QVERIFY(!QApplication::overrideCursor());
    } else {
        // With only the list gone, the feed still reports finished, with nothing added.
        delete list;
        QVERIFY(added.wait());
        QCOMPARE(added[0].at(1).toInt(), 0);
        delete window;
    }
}

void tst_FolderLister::folderVanishingDuringListing()
{
    QVERIFY(QDir(m_dir->path()).mkdir("going"));
    QSet<QString> names;
    for (int i = 0; i < 3000; ++i) {
        const QString name = QStringLiteral("clip%1.flv").arg(i);
        makeFile("going/" + name);
        names << name;
    }
    MessageRecorder messages;
    ctlPlayList list;
    PlaylistFeed feed(list);
    QSignalSpy added(&feed, &PlaylistFeed::finished);
    // The folder is removed right after it is queued, while 3000 files are still being read.
    feed.enqueue(path("going"), folderFilesWork(path("going"), "*.flv"));
    QVERIFY(QDir(path("going")).removeRecursively());
    QVERIFY(added.wait());

    // How much was read before the folder went depends on timing; what was added is real.
    QVERIFY(list.ListCount() <= 3000);
    // The count that was reported matches the rows that were actually added.
    QCOMPARE(added[0].at(1).toInt(), int(list.ListCount()));
    for (const Row &row : rowsOf(list)) {
        QVERIFY(names.contains(row.Title));
        // Each row names a file that was created, at its full path inside the removed folder.
        QCOMPARE(row.Filename, path("going/") + row.Title);
    }
    QVERIFY(messages.requests.isEmpty());
}

QTEST_MAIN(tst_FolderLister)
#include "tst_folderlister.moc"

/*
 * Runs parsed command lines against a real main window, using real files and headless players, and
 * checks the effects. Each test gives an argument list to parseCommandLine, passes the actions to
 * runCommandLine, and then checks the document windows in the MDI area, the playlist, PlayMode,
 * the menus and any recorded message requests. initTestCase copies one silent fixture video under
 * two names into a temporary folder and makes that folder current, so relative names resolve
 * against it. init builds a fresh message recorder and a shown window for each test, and cleanup
 * tears them down in reverse order. The last two tests check that the window asks for its command
 * line once, whether or not it is ever activated.
 */
#include "commandline.h"
#include "commandlinerunner.h"
#include "filenames.h"
#include "frmDocument.h"
#include "ctlPlayList.h"
#include "frmMain.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// The command line carried out on a real main window, with real files and real (headless) players.
class tst_CommandLineRunner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensTheNamedVideo_data();
    void opensTheNamedVideo();
    void playlistPlaysFromItemOne_data();
    void playlistPlaysFromItemOne();
    void invalidArgumentStopsWithMessage();
    void nameThatIsNotUtf8Plays_data();
    void nameThatIsNotUtf8Plays();
    void switchesTakeEffect();
    void fullscreenSwitchKeepsMenus();
    void tooOldPlayerOpensNothing();
    void firstActivationRunsOnce();
    void windowOnScreenButNeverActivatedRunsOnce();

private:
    // Forwards to parseCommandLine so that data rows need only a string list.
    std::vector<CommandLineAction> parse(const QStringList &args) { return parseCommandLine(args); }
    // Created once in initTestCase and kept for the whole run.
    std::unique_ptr<HeadlessPlayers> m_headless;
    std::unique_ptr<MessageRecorder> m_messages;
    // Replaced in every init; tooOldPlayerOpensNothing resets it and builds its own window
    // instead.
    std::unique_ptr<frmMain> m_window;
    // Holds "Clip One.FLV" and "b.flv", two copies of the same fixture. It is the current folder
    // for the run, and playlist tests add .fpl files to it.
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

namespace {

// Keeps activation from the window, as a desktop that leaves the focus elsewhere does.
class NoActivation : public QObject
{
public:
    // Returns true only for WindowActivate, which swallows that event; every other event still
    // reaches the window.
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::WindowActivate;
    }
};

} // namespace

void tst_CommandLineRunner::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
    // One name has a space and an upper-case extension, to test quoting and case; the other is
    // short and lower case.
    for (const char *name : {"Clip One.FLV", "b.flv"})
        QVERIFY(QFile::copy(fixture(QStringLiteral("flv1_silent.flv")), m_dir.filePath(QLatin1String(name))));
    m_oldCwd = QDir::currentPath();
    // Relative command-line arguments and the relative names inside playlists resolve against this
    // folder.
    QDir::setCurrent(m_dir.path());
}

void tst_CommandLineRunner::init()
{
    m_messages = std::make_unique<MessageRecorder>();
    // A new window per test, so play mode, playlist contents and documents never carry over from
    // one test to the next.
    m_window = std::make_unique<frmMain>();
    m_window->show();
}

void tst_CommandLineRunner::cleanup()
{
    // The window is destroyed while the recorder still exists. Flushing DeferredDelete then runs
    // any pending deleteLater calls now rather than during the next test.
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

void tst_CommandLineRunner::opensTheNamedVideo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("opened"); // empty: nothing opens
    const QString dir = QDir(m_dir.path()).canonicalPath();
    QTest::newRow("nothing") << QStringList{} << QString();
    // The surrounding quotes are stripped and the name keeps its case; the expected title is the
    // full path inside m_dir.
    QTest::newRow("relative name in quotes, case kept")
        << QStringList{"\"Clip One.FLV\""} << m_dir.filePath(QStringLiteral("Clip One.FLV"));
    // "sub" does not exist in m_dir, yet "/./sub/../b.flv" must still resolve to b.flv, and the
    // title shows the cleaned path.
    QTest::newRow("absolute path with dots") << QStringList{m_dir.path() + QStringLiteral("/./sub/../b.flv")}
                                             << m_dir.filePath(QStringLiteral("b.flv"));
    // Two videos still give a single document window, and it shows the last one named.
    QTest::newRow("a later video replaces an earlier one")
        << QStringList{"Clip One.FLV", "b.flv"} << m_dir.filePath(QStringLiteral("b.flv"));
    QTest::newRow("missing file: silence") << QStringList{"nothing-here.flv"} << QString();
    // The name must match exactly in case, so "clip one.flv" finds nothing; as with a missing
    // file, no message appears.
    QTest::newRow("wrong case does not find the file") << QStringList{"clip one.flv"} << QString();
}

void tst_CommandLineRunner::opensTheNamedVideo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, opened);
    runCommandLine(*m_window, parse(args));
    // Neither an opened file nor a missing one raises a message.
    QVERIFY(m_messages->requests.isEmpty());
    const QList<QMdiSubWindow *> windows = m_window->mdiArea()->subWindowList();
    if (opened.isEmpty()) {
        QVERIFY(windows.isEmpty());
        return;
    }
    QCOMPARE(windows.size(), 1);
    auto *doc = qobject_cast<frmDocument *>(windows.first());
    QVERIFY(doc);
    // The title, the text box and the window's current document must all agree on the same
    // absolute path.
    QCOMPARE(doc->windowTitle(), opened);
    QCOMPARE(doc->rtfText()->text(), opened);
    QCOMPARE(m_window->frmDoc(), doc);
    // Waits up to 10 seconds for PlayComplete, which shows that the fixture actually plays to its
    // end.
    QSignalSpy complete(doc, &frmDocument::PlayComplete);
    QVERIFY(complete.wait(10000));
}

void tst_CommandLineRunner::playlistPlaysFromItemOne_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("mode");
    // The list file names two videos. "/randomize" makes PlayMode 2, yet playback still starts at
    // item 1; the other rows keep the default mode of 1.
    QTest::newRow("random mode still starts at item 1") << QStringList{"list.fpl", "/randomize"} << 2 << 2;
    // b.flv comes before the playlist but does not open; the document shown is the list's first
    // item, "Clip One.FLV". The upper-case extension is still read as a playlist.
    QTest::newRow("a video next to a playlist is not used") << QStringList{"b.flv", "LIST.FPL"} << 2 << 1;
    // The same list loaded twice appends rather than replaces, so 2 items become 4.
    QTest::newRow("loaded in turn, appended") << QStringList{"list.fpl", "list.fpl"} << 4 << 1;
}

void tst_CommandLineRunner::playlistPlaysFromItemOne()
{
    QFETCH(QStringList, args);
    QFETCH(int, items);
    QFETCH(int, mode);
    QFile list(m_dir.filePath(QStringLiteral("list.fpl")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The names are separated by CRLF.
    list.write("Clip One.FLV\r\nb.flv\r\n"); // relative: resolved against the current folder
    list.close();
    // The copy fails when LIST.FPL is already there from an earlier row; the exists check accepts
    // that case.
    QVERIFY(QFile::copy(list.fileName(), m_dir.filePath(QStringLiteral("LIST.FPL"))) || QFile::exists(m_dir.filePath(QStringLiteral("LIST.FPL"))));

    runCommandLine(*m_window, parse(args));
    // The playlists load in the background; playing starts once the last of them is in.
    QCOMPARE(m_window->flvPlayList()->ListCount(), qint16(0));
    QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    QTRY_COMPARE(m_window->mdiArea()->subWindowList().size(), 1);
    QVERIFY(m_messages->requests.isEmpty());
    QCOMPARE(m_window->flvPlayList()->ListCount(), qint16(items));
    QCOMPARE(m_window->PlayMode, qint16(mode));
    const QList<QMdiSubWindow *> windows = m_window->mdiArea()->subWindowList();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(qobject_cast<frmDocument *>(windows.first())->windowTitle(), m_dir.filePath(QStringLiteral("Clip One.FLV")));
    // CurrentIndex and the selected row both count from 1, so 1 means the first item.
    QCOMPARE(m_window->CurrentIndex(), 1);
    QCOMPARE(m_window->flvPlayList()->Selected(), qint16(1));
}

void tst_CommandLineRunner::invalidArgumentStopsWithMessage()
{
    // "/normal" would set PlayMode to 0 (see switchesTakeEffect), so a PlayMode of 1 afterwards
    // shows that nothing after "/foo" was applied.
    runCommandLine(*m_window, parse({"b.flv", "/playlist", "/foo", "/normal"}));
    // Exactly one message: the invalid argument is reported once, and nothing else is reported.
    QCOMPARE(m_messages->requests.size(), 1);
    const MessageRequest &m = m_messages->requests.first();
    QCOMPARE(m.text, QStringLiteral("Invalid command line: /foo"));
    QCOMPARE(m.title, QStringLiteral("Plenx Vidorra"));
    QCOMPARE(m.icon, MessageRequest::Icon::Information);
    QCOMPARE(m.buttons, MessageRequest::Buttons::Ok);
    // What came before stays; what follows and the playing step do not happen.
    QVERIFY(m_window->Picture1()->isVisible());
    QCOMPARE(m_window->PlayMode, qint16(1));
    QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
}

void tst_CommandLineRunner::nameThatIsNotUtf8Plays_data()
{
    QTest::addColumn<bool>("playlist");
    QTest::newRow("a video") << false;
    QTest::newRow("a playlist naming a video") << true;
}

// Names as a file manager hands them over, in an older 8-bit encoding: the bytes must reach the
// file system and the player unchanged.
void tst_CommandLineRunner::nameThatIsNotUtf8Plays()
{
    QFETCH(bool, playlist);
    // Uses POSIX open and write with the raw byte name, so no text decoding stands between the
    // test and the file system. It returns false if the open fails or the write is short.
    const auto writeBytes = [](const QByteArray &name, const QByteArray &bytes) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (fd >= 0)
            ::close(fd);
        return ok;
    };
    // The folder is encoded the usual way, while the file name's bytes are written literally and
    // are not valid UTF-8.
    const QByteArray video = QFile::encodeName(m_dir.path()) + "/caf\xe9.flv";
    QFile source(fixture(QStringLiteral("flv1_silent.flv")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(writeBytes(video, source.readAll()));
    QByteArray argument = video;
    if (playlist) {
        argument = QFile::encodeName(m_dir.path()) + "/list-\xe9.fpl";
        // The playlist's only line is the video's full byte path followed by CRLF.
        QVERIFY(writeBytes(argument, video + "\r\n"));
    }

    // Listening from the moment the movie window joins the area: its player may report playing
    // before a test that polled for the window would see it.
    bool played = false;
    connect(m_window->mdiArea(), &QMdiArea::subWindowActivated, this, [&played](QMdiSubWindow *w) {
        if (auto *doc = qobject_cast<frmDocument *>(w)) {
            // statusChanged can fire many times; played latches to true once Playing has been
            // seen.
            connect(doc, &frmDocument::statusChanged, doc, [&played](ReportedState state) {
                played = played || state == ReportedState::Playing;
            });
        }
    });
    // The array is shaped as main would receive it, program name first, and argumentsFromArgv
    // converts both entries.
    const char *argv[] = {"vidorra", argument.constData()};
    runCommandLine(*m_window, parse(argumentsFromArgv(2, argv)));
    QTRY_VERIFY(m_window->frmDoc());
    QVERIFY(m_messages->requests.isEmpty());
    // Converting the shown name back to bytes must give exactly the bytes written, so the name
    // survived its trip through QString.
    QCOMPARE(fileNameToBytes(m_window->frmDoc()->rtfText()->text()), video);
    QTRY_VERIFY_WITH_TIMEOUT(played, 10000);
}

void tst_CommandLineRunner::switchesTakeEffect()
{
    // The double-dash form is accepted like the slash form. "/normal" sets PlayMode to 0, and only
    // the first of the three play-mode menu items stays checked.
    runCommandLine(*m_window, parse({"--playlist", "/normal"}));
    QVERIFY(m_window->Picture1()->isVisible());
    QVERIFY(m_window->menus().mnuViewList->isChecked());
    QCOMPARE(m_window->PlayMode, qint16(0));
    const auto &modes = m_window->menus().mnuListplaymode;
    QVERIFY(modes[0]->isChecked());
    QVERIFY(!modes[1]->isChecked());
    QVERIFY(!modes[2]->isChecked());
}

void tst_CommandLineRunner::fullscreenSwitchKeepsMenus()
{
    // "/fullscreen" maximizes the window but keeps the menu bar and the frame, and b.flv still
    // opens as one document.
    runCommandLine(*m_window, parse({"b.flv", "/fullscreen", "/repeat"}));
    QVERIFY(m_window->isMaximized());
    QVERIFY(m_window->menus().mnuViewRefresh->isChecked());
    QVERIFY(m_window->menuBar()->isVisible());
    QVERIFY(!(m_window->windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(m_window->PlayMode, qint16(1));
    QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
}

void tst_CommandLineRunner::tooOldPlayerOpensNothing()
{
    // The shared window goes first. OldPlayers, alive for this scope, makes the players count as
    // too old, and a local window is built under it.
    m_window.reset();
    OldPlayers old(OldPlayers::Kind::TooOld);
    frmMain window;
    m_messages->requests.clear(); // the install prompt of the load
    // With a player that is too old, b.flv opens no document and raises no further message.
    runCommandLine(window, parse({"b.flv"}));
    QVERIFY(window.mdiArea()->subWindowList().isEmpty());
    QVERIFY(m_messages->requests.isEmpty());
}

void tst_CommandLineRunner::firstActivationRunsOnce()
{
    frmMain window; // never shown, so never activated by the platform
    QSignalSpy requested(&window, &frmMain::commandLineRequested);
    QVERIFY(!window.CommandLineDone);
    // WindowActivate is sent directly twice; only the first may request the command line, and
    // CommandLineDone turns from false to true.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QCoreApplication::sendEvent(&window, &activate);
    QCOMPARE(requested.size(), 1);
    QVERIFY(window.CommandLineDone);
}

// A desktop may show the new window without activating it, keeping the focus where the user
// typed the command; the command line must not wait for a click.
void tst_CommandLineRunner::windowOnScreenButNeverActivatedRunsOnce()
{
    frmMain window;
    NoActivation noActivation;
    // The filter goes in before show, so platform activation never arrives; the single request
    // must come from showing alone.
    window.installEventFilter(&noActivation);
    QSignalSpy requested(&window, &frmMain::commandLineRequested);
    window.show();
    QTRY_COMPARE(requested.size(), 1);
    // After real activation and a second hide and show, the count must still be 1.
    window.removeEventFilter(&noActivation);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(requested.size(), 1);
}

// QTEST_MAIN creates the full application object that real windows need.
QTEST_MAIN(tst_CommandLineRunner)
#include "tst_commandlinerunner.moc"

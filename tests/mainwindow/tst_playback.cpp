#include "ctlPlayList.h"
#include "dialogprovider.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "frmopen.h"
#include "mpvflashplayer.h"
#include "scripteddialogs.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A playlist played one item after another in real movie windows with real (headless) players.
class tst_Playback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void normalOrderStopsAfterTheLast();
    void repeatWrapsToTheFirst();
    void skipsItemsThatAreNotVideos();
    void brokenVideoBetweenGoodOnesIsSkipped();
    void stopsWhenNothingInTheListPlays_data();
    void stopsWhenNothingInTheListPlays();
    void randomOrderKeepsPlayingTheOneGoodItem();
    void pausedVideoStaysOpenUntilItEnds();
    void nextItemStartsWithTheUsersSound();
    void repeatChosenWhilePlayingStartsNextAtOnce();
    void itemsStartedInQuickSuccessionLeaveOneWindow();
    void modeChosenBeforeAnythingPlayed_data();
    void modeChosenBeforeAnythingPlayed();
    void enablePlayOffStopsAutoAdvance();
    void fileOpenKeepsBothWindowsAndListGoesOn();
    void openUrlPlaysOutsideTheList();
    void openUrlBrowseRunsFileOpen();

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    void addItems(const QStringList &names);
    void startAt(int row);
    QStringList openWindows() const;

    std::unique_ptr<HeadlessPlayers> m_headless;
    std::unique_ptr<frmMain> m_window;
    QTemporaryDir m_dir;
    QStringList m_started; // files of the movie windows, in the order they were opened
};

namespace {

// Records every movie window as it joins the document area. It belongs to the area it watches,
// so it goes with the window at the end of each test.
class StartLog : public QObject
{
public:
    StartLog(QStringList &log, QObject *watched)
        : QObject(watched)
        , m_log(log)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt announces a sub-window more than once as it settles in the area.
        if (event->type() == QEvent::ChildAdded) {
            auto *doc = qobject_cast<frmDocument *>(static_cast<QChildEvent *>(event)->child());
            if (doc && !m_seen.contains(doc)) {
                m_seen.append(doc);
                m_log.append(doc->rtfText()->text());
            }
        }
        return false;
    }

private:
    QStringList &m_log;
    QList<QPointer<frmDocument>> m_seen;
};

} // namespace

void tst_Playback::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
    for (const char *name : {"1.flv", "2.flv", "3.flv", "extra.flv"})
        QVERIFY(QFile::copy(fixture(QStringLiteral("short.flv")), file(QLatin1String(name))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("flv1_silent.flv")), file(QStringLiteral("long.flv"))));
    for (const char *name : {"g1.flv", "g2.flv", "g3.flv"})
        QVERIFY(QFile::copy(fixture(QStringLiteral("garbage.flv")), file(QLatin1String(name))));
    QFile notes(file(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a video\n");
}

void tst_Playback::init()
{
    m_started.clear();
    m_window = std::make_unique<frmMain>();
    m_window->resize(800, 600);
    m_window->show();
    new StartLog(m_started, m_window->mdiArea()->viewport());
}

void tst_Playback::cleanup()
{
    m_window.reset();
    setDialogProvider(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Playback::addItems(const QStringList &names)
{
    for (const QString &name : names) {
        const QString path = name.startsWith(QLatin1String("http")) ? name : file(name);
        QVERIFY(m_window->flvPlayList()->AddItem(path, QString(), name, QStringLiteral("1"), 0));
    }
}

void tst_Playback::startAt(int row)
{
    QVERIFY(m_window->flvPlayList()->SelectIndex(qint16(row)));
    m_window->flvPlayList_RePlay();
}

QStringList tst_Playback::openWindows() const
{
    QStringList files;
    for (QMdiSubWindow *w : m_window->mdiArea()->subWindowList())
        files << qobject_cast<frmDocument *>(w)->rtfText()->text();
    return files;
}

void tst_Playback::normalOrderStopsAfterTheLast()
{
    addItems({"1.flv", "2.flv", "3.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 3, 10000);
    QSignalSpy complete(m_window->frmDoc(), &frmDocument::PlayComplete);
    QVERIFY(complete.wait(5000));
    QVERIFY(waitForEndPause(m_window->frmDoc()->instance(1)));
    QCOMPARE(m_started, (QStringList{file("1.flv"), file("2.flv"), file("3.flv")}));
    // The last window stays; each earlier one closed when its successor reported.
    QCOMPARE(openWindows(), QStringList{file("3.flv")});
    QCOMPARE(m_window->CurrentIndex(), 3);
    QVERIFY(m_window->PreviousDoc() == nullptr);
    QCOMPARE(m_window->flvPlayList()->Selected(), qint16(3));
}

void tst_Playback::repeatWrapsToTheFirst()
{
    addItems({"1.flv", "2.flv", "3.flv"});
    m_window->setPlayModeChecks(1);
    startAt(2);
    QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 3, 10000);
    m_window->menus().mnuListPlayPause->trigger(); // stop the loop here
    QCOMPARE(m_started, (QStringList{file("2.flv"), file("3.flv"), file("1.flv")}));
    QCOMPARE(m_window->CurrentIndex(), 1);
}

void tst_Playback::skipsItemsThatAreNotVideos()
{
    addItems({"1.flv", "notes.txt", "missing.flv", "http://127.0.0.1:9/a.flv", "3.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 2, 10000);
    QSignalSpy complete(m_window->frmDoc(), &frmDocument::PlayComplete);
    QVERIFY(complete.wait(5000));
    QVERIFY(waitForEndPause(m_window->frmDoc()->instance(1)));
    QCOMPARE(m_started, (QStringList{file("1.flv"), file("3.flv")}));
    QCOMPARE(m_window->CurrentIndex(), 5);
}

void tst_Playback::brokenVideoBetweenGoodOnesIsSkipped()
{
    addItems({"1.flv", "g1.flv", "3.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 3, 10000);
    QCOMPARE(m_started, (QStringList{file("1.flv"), file("g1.flv"), file("3.flv")}));
}

void tst_Playback::stopsWhenNothingInTheListPlays_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("repeat") << 1;
    QTest::newRow("randomize") << 2;
}

void tst_Playback::stopsWhenNothingInTheListPlays()
{
    QFETCH(int, mode);
    addItems({"g1.flv", "g2.flv", "g3.flv"});
    m_window->setPlayModeChecks(mode);
    startAt(1);
    // Every item gets its window (random draws may repeat some first)...
    QTRY_COMPARE_WITH_TIMEOUT(QSet<QString>(m_started.begin(), m_started.end()).size(), 3, 10000);
    // ...and the end of the window that completed the round starts nothing more.
    QPointer<frmDocument> last = m_window->frmDoc();
    const qsizetype started = m_started.size();
    QPointer<MpvFlashPlayer> player = qobject_cast<MpvFlashPlayer *>(last->instance(1));
    QVERIFY(player);
    QTRY_VERIFY(!player || !player->failureText().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(m_started.size(), started);
    QVERIFY(m_window->frmDoc() == last);
    if (mode == 1)
        QCOMPARE(m_started.size(), 3);
    QVERIFY(m_window->menus().mnuListPlayPause->isChecked());
}

// Random draws repeat items, so a run of broken items can be longer than the list: the list must
// not give up while the good item has not been tried.
void tst_Playback::randomOrderKeepsPlayingTheOneGoodItem()
{
    addItems({"1.flv", "g1.flv", "g2.flv", "g3.flv", "g1.flv", "g2.flv", "g3.flv", "g1.flv", "g2.flv", "g3.flv"});
    m_window->setPlayModeChecks(2);
    startAt(2);
    QTRY_VERIFY_WITH_TIMEOUT(m_started.size() >= 60, 30000);
    m_window->menus().mnuListPlayPause->trigger();
    QVERIFY(m_started.count(file("1.flv")) >= 2);
}

// A user's pause in the movie window's own controls is not the end of the video.
void tst_Playback::pausedVideoStaysOpenUntilItEnds()
{
    addItems({"long.flv", "2.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    QSignalSpy status(m_window->frmDoc(), &frmDocument::PlayStatusChange);
    QTRY_VERIFY(status.contains(QVariantList{QStringLiteral("state"), QStringLiteral("2")}));
    auto *player = qobject_cast<MpvFlashPlayer *>(m_window->frmDoc()->instance(1));
    QVERIFY(player);
    player->setUserPaused(true);
    QTRY_VERIFY(player->isPaused());
    QCoreApplication::processEvents();
    QCOMPARE(m_started, QStringList{file("long.flv")});
    QCOMPARE(openWindows(), QStringList{file("long.flv")});
    // Resumed, it plays to its end and the list goes on.
    player->setUserPaused(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 2, 10000);
    QCOMPARE(m_started.last(), file("2.flv"));
}

void tst_Playback::nextItemStartsWithTheUsersSound()
{
    addItems({"long.flv", "2.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    PlayerComponent *first = nullptr;
    QTRY_VERIFY((first = m_window->frmDoc()->instance(1)));
    QSignalSpy firstVolume(first, &PlayerComponent::volumeChanged);
    QTRY_VERIFY(!firstVolume.isEmpty());
    // The user turns the sound down and off in the first window.
    Q_EMIT first->volumeChanged(40.0);
    Q_EMIT first->muteChanged(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 2, 10000);
    PlayerComponent *next = m_window->frmDoc()->instance(1);
    QVERIFY(next != first);
    // What the player does with it is the player's own test.
    QCOMPARE(next->sound().volume, std::optional<double>(40.0));
    QCOMPARE(next->sound().mute, std::optional<bool>(true));
}

void tst_Playback::repeatChosenWhilePlayingStartsNextAtOnce()
{
    addItems({"long.flv", "2.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    QSignalSpy status(m_window->frmDoc(), &frmDocument::PlayStatusChange);
    QTRY_VERIFY(status.contains(QVariantList{QStringLiteral("state"), QStringLiteral("2")}));
    QPointer<frmDocument> first = m_window->frmDoc();
    m_window->menus().mnuListplaymode[1]->trigger();
    // The next item starts now, long before the first video would end.
    QCOMPARE(m_started, (QStringList{file("long.flv"), file("2.flv")}));
    QVERIFY(first);
    QTRY_VERIFY(first.isNull()); // closed when the new window reported
    QCOMPARE(m_window->PlayMode, qint16(1));
}

// Each start makes the window before it the one to close at the new window's first report; a
// second start before that report must not forget the first window.
void tst_Playback::itemsStartedInQuickSuccessionLeaveOneWindow()
{
    addItems({"long.flv", "long.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    m_window->menus().mnuListplaymode[1]->trigger();
    m_window->menus().mnuListplaymode[1]->trigger();
    QCOMPARE(m_started.size(), 3);
    QTRY_COMPARE(openWindows().size(), 1);
    QCOMPARE(openWindows(), QStringList{file("long.flv")});
}

void tst_Playback::modeChosenBeforeAnythingPlayed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("starts");
    QTest::newRow("normal starts nothing") << 0 << false;
    QTest::newRow("repeat starts item 1") << 1 << true;
    QTest::newRow("randomize starts an item") << 2 << true;
}

void tst_Playback::modeChosenBeforeAnythingPlayed()
{
    QFETCH(int, mode);
    QFETCH(bool, starts);
    addItems({"1.flv", "2.flv", "3.flv"});
    m_window->menus().mnuListplaymode[mode]->trigger();
    QCOMPARE(m_window->PlayMode, qint16(mode));
    QCOMPARE(m_started.size(), starts ? 1 : 0);
    if (mode == 1)
        QCOMPARE(m_started.first(), file("1.flv"));
    if (starts)
        QVERIFY(m_window->CurrentIndex() >= 1 && m_window->CurrentIndex() <= 3);
    m_window->menus().mnuListPlayPause->trigger();
}

void tst_Playback::enablePlayOffStopsAutoAdvance()
{
    addItems({"1.flv", "2.flv"});
    startAt(1);
    m_window->menus().mnuListPlayPause->trigger();
    QVERIFY(!m_window->menus().mnuListPlayPause->isChecked());
    QSignalSpy complete(m_window->frmDoc(), &frmDocument::PlayComplete);
    QVERIFY(complete.wait(5000));
    QVERIFY(waitForEndPause(m_window->frmDoc()->instance(1)));
    QCOMPARE(m_started, QStringList{file("1.flv")});
    QCOMPARE(openWindows(), QStringList{file("1.flv")});
    // A play request puts the switch back.
    startAt(2);
    QVERIFY(m_window->menus().mnuListPlayPause->isChecked());
}

void tst_Playback::fileOpenKeepsBothWindowsAndListGoesOn()
{
    ScriptedDialogs::install().file.next << file("extra.flv");
    addItems({"long.flv", "2.flv"});
    m_window->setPlayModeChecks(0);
    startAt(1);
    QPointer<frmDocument> listWindow = m_window->frmDoc();
    m_window->menus().mnuFileOpen->trigger();
    QCOMPARE(m_started, (QStringList{file("long.flv"), file("extra.flv")}));
    QCOMPARE(openWindows().size(), 2);
    QCOMPARE(m_window->CurrentIndex(), 1);
    // The opened file's end continues the list after CurrentIndex.
    QTRY_COMPARE_WITH_TIMEOUT(m_started.size(), 3, 10000);
    QCOMPARE(m_started.last(), file("2.flv"));
    QVERIFY(listWindow);
    QCOMPARE(m_window->CurrentIndex(), 2);
}

void tst_Playback::openUrlPlaysOutsideTheList()
{
    ScriptedDialogs::install().address.next << QStringLiteral("http://");
    addItems({"1.flv"});
    m_window->menus().mnuOpenUrl->trigger();
    QCOMPARE(m_started, QStringList{QStringLiteral("http://")});
    QCOMPARE(m_window->flvPlayList()->ListCount(), qint16(1));
    QVERIFY(m_window->frmDoc() == nullptr);
    QCOMPARE(m_window->CurrentIndex(), 0);
}

void tst_Playback::openUrlBrowseRunsFileOpen()
{
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    dialogs.address.next << QStringLiteral("*");
    dialogs.file.next << file("extra.flv");
    m_window->menus().mnuOpenUrl->trigger();
    QCOMPARE(dialogs.askedFor(ScriptedDialogs::Kind::OpenFile).size(), 1);
    QCOMPARE(m_started, QStringList{file("extra.flv")});
    QCOMPARE(m_window->frmDoc()->rtfText()->text(), file("extra.flv"));
}

QTEST_MAIN(tst_Playback)
#include "tst_playback.moc"

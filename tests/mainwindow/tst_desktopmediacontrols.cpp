#include "ctlPlayList.h"
#include "desktopmediacontrols.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "playercomponent.h"
#include "screensaverinhibitor.h"
#include "testsupport.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The desktop's media commands on a real main window with real (headless) players: what they show
// of the active movie window, what they do to it and to the list, and the screen kept awake while
// something plays.
class tst_DesktopMediaControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pauseAndPlayFollowTheWindow();
    void nextAndPreviousWalkTheList_data();
    void nextAndPreviousWalkTheList();
    void stopClosesAndPlayStartsTheCurrentRow();
    void playWithNothingOpenStartsTheFirstRow();
    void screenStaysAwakeOnlyWhileSomethingPlays();

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Plays the list's row, and waits until its window plays.
    void startAt(int row);
    MediaStatus::Playback playback() const { return m_controls->mediaStatus().playback; }
    QString title() const { return m_controls->mediaStatus().title; }

    std::unique_ptr<HeadlessPlayers> m_headless;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<DesktopMediaControls> m_controls;
    QTemporaryDir m_dir;
};

using Playback = MediaStatus::Playback;

void tst_DesktopMediaControls::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
    // Long enough that nothing ends by itself during a test.
    for (const char *name : {"a.flv", "b.flv", "c.flv"})
        QVERIFY(QFile::copy(fixture(QStringLiteral("long.flv")), file(QLatin1String(name))));
}

void tst_DesktopMediaControls::init()
{
    m_window = std::make_unique<frmMain>();
    m_window->resize(800, 600);
    m_window->show();
    m_controls = std::make_unique<DesktopMediaControls>(*m_window);
    for (const char *name : {"a.flv", "b.flv", "c.flv"})
        QVERIFY(m_window->flvPlayList()->AddItem(file(QLatin1String(name)), QString(), QString(), QString(), 0));
}

void tst_DesktopMediaControls::cleanup()
{
    m_controls.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_DesktopMediaControls::startAt(int row)
{
    QVERIFY(m_window->flvPlayList()->SelectIndex(qint16(row)));
    m_window->flvPlayList_RePlay();
    QTRY_COMPARE(playback(), Playback::Playing);
}

void tst_DesktopMediaControls::pauseAndPlayFollowTheWindow()
{
    QCOMPARE(playback(), Playback::Stopped);
    QCOMPARE(m_controls->mediaStatus().track, 0u);
    QSignalSpy changed(m_controls.get(), &DesktopMediaControls::changed);
    startAt(1);
    const MediaStatus playing = m_controls->mediaStatus();
    QCOMPARE(playing.title, QStringLiteral("a"));
    QCOMPARE(playing.url, QUrl::fromLocalFile(file("a.flv")).toString(QUrl::FullyEncoded));
    QTRY_COMPARE(m_controls->mediaStatus().lengthUs, qint64(30'000'000));
    QVERIFY(playing.track != 0);
    QTRY_VERIFY(m_controls->positionUs() > 0);

    const struct {
        void (DesktopMediaControls::*command)();
        Playback after;
    } steps[] = {
        {&DesktopMediaControls::pause, Playback::Paused},     {&DesktopMediaControls::pause, Playback::Paused},
        {&DesktopMediaControls::play, Playback::Playing},     {&DesktopMediaControls::play, Playback::Playing},
        {&DesktopMediaControls::playPause, Playback::Paused}, {&DesktopMediaControls::playPause, Playback::Playing},
    };
    Playback before = Playback::Playing;
    for (const auto &step : steps) {
        changed.clear();
        (m_controls.get()->*step.command)();
        QTRY_COMPARE(playback(), step.after);
        // The desktop hears of each real change.
        if (step.after != before)
            QTRY_VERIFY(!changed.isEmpty());
        before = step.after;
    }
    // The same window all along: no new track, no second window.
    QCOMPARE(m_controls->mediaStatus().track, playing.track);
    QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
}

void tst_DesktopMediaControls::nextAndPreviousWalkTheList_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("commands"); // n next, p previous
    QTest::addColumn<QStringList>("titles"); // after each command

    QTest::newRow("normal: forwards and back") << 0 << 1 << "npp" << QStringList{"b", "a", "a"};
    QTest::newRow("normal: nothing after the last") << 0 << 3 << "n" << QStringList{"c"};
    QTest::newRow("repeat: round both ways") << 1 << 3 << "np" << QStringList{"a", "c"};
    QTest::newRow("repeat: previous of the first is the last") << 1 << 1 << "p" << QStringList{"c"};
}

void tst_DesktopMediaControls::nextAndPreviousWalkTheList()
{
    QFETCH(int, mode);
    QFETCH(int, startRow);
    QFETCH(QString, commands);
    QFETCH(QStringList, titles);
    m_window->setPlayModeChecks(mode);
    startAt(startRow);
    for (int i = 0; i < commands.size(); ++i) {
        const quint64 track = m_controls->mediaStatus().track;
        const QString before = title();
        commands.at(i) == QLatin1Char('n') ? m_controls->next() : m_controls->previous();
        if (titles.at(i) == before) {
            // Nothing to go to: the window plays on.
            QCoreApplication::processEvents();
            QCOMPARE(m_controls->mediaStatus().track, track);
        } else {
            QTRY_COMPARE(title(), titles.at(i));
            QVERIFY(m_controls->mediaStatus().track != track);
        }
        QTRY_COMPARE(playback(), Playback::Playing);
        // The list's current row follows, and the window before is closed once the new one plays.
        QCOMPARE(m_window->flvPlayList()->Selected(), qint16(titles.at(i).at(0).unicode() - 'a' + 1));
        QTRY_COMPARE(m_window->mdiArea()->subWindowList().size(), 1);
    }
}

void tst_DesktopMediaControls::stopClosesAndPlayStartsTheCurrentRow()
{
    startAt(2);
    m_controls->stop();
    QTRY_COMPARE(playback(), Playback::Stopped);
    QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(m_controls->mediaStatus().track, 0u);
    m_controls->play();
    QTRY_COMPARE(playback(), Playback::Playing);
    QCOMPARE(title(), QStringLiteral("b"));
}

void tst_DesktopMediaControls::playWithNothingOpenStartsTheFirstRow()
{
    QCOMPARE(m_window->flvPlayList()->Selected(), qint16(0));
    m_controls->pause();
    QCoreApplication::processEvents();
    QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    m_controls->playPause();
    QTRY_COMPARE(playback(), Playback::Playing);
    QCOMPARE(title(), QStringLiteral("a"));
}

void tst_DesktopMediaControls::screenStaysAwakeOnlyWhileSomethingPlays()
{
    const ScreenSaverInhibitor *screenSaver = m_window->screenSaver();
    QVERIFY(!screenSaver->inhibited());
    startAt(1);
    QTRY_VERIFY(screenSaver->inhibited());
    m_controls->pause();
    QTRY_VERIFY(!screenSaver->inhibited());
    m_controls->play();
    QTRY_VERIFY(screenSaver->inhibited());
    auto *first = m_window->frmDoc();
    QVERIFY(first && first->rtfText()->text() == file("a.flv"));
    // A second window opened on its own and paused there, while the first plays: still awake.
    QVERIFY(m_window->openInNewDocument(file("c.flv")));
    frmDocument *second = m_window->frmDoc();
    QVERIFY(second != first && second->player());
    // Once it has played, nothing more comes from it: what follows is the first window's doing.
    QSignalSpy status(second, &frmDocument::statusChanged);
    QTRY_VERIFY(status.contains(QVariantList{QVariant::fromValue(ReportedState::Playing)}));
    second->player()->setUserPaused(true);
    QTRY_VERIFY(second->player()->isPaused());
    QVERIFY(!first->player()->isPaused());
    QVERIFY(screenSaver->inhibited());
    // Closing the one that plays leaves nothing playing.
    first->close();
    QTRY_VERIFY(!screenSaver->inhibited());
}

QTEST_MAIN(tst_DesktopMediaControls)
#include "tst_desktopmediacontrols.moc"

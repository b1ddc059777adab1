#include "backgroundpool.h"
#include "mpvflashplayer.h"
#include "mpvplayer.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QImage>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <clocale>

Q_DECLARE_METATYPE(VideoSurface)

// The component on real libmpv (no video, no sound): the states it reports for real files,
// pausing, files it cannot play, and giving up a player whose stream has stalled.
class tst_MpvFlashPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void reportsStatesInOrder_data();
    void reportsStatesInOrder();
    void pauseAndResume();
    void tellsWhatTheDesktopShows();
    void reportsNothingWithoutEnableJs();
    void stopPlaySilencesReports();
    void stalledStreamIsGivenUpAtOnce();
    void playerThatCannotStartEndsFromTheEventLoop_data();
    void playerThatCannotStartEndsFromTheEventLoop();
    void versionIsRecentEnough();
    void videoSurfaceSuitsTheDisplay_data();
    void videoSurfaceSuitsTheDisplay();
    void softwareSurfaceShowsVideo();
    void nextPlayerTakesTheReadyCoreWithItsOwnSound();
    void doubleClickOnVideoAsksForFullScreen();

private:
    std::unique_ptr<HeadlessPlayers> m_headless;
};

namespace {

QString varsFor(const QString &file)
{
    return QStringLiteral("&autostart=true&file=") + QString::fromLatin1(QUrl::toPercentEncoding(file))
           + QStringLiteral("&enablejs=true");
}

// The state numbers of the component's reports, in order.
class StateLog
{
public:
    explicit StateLog(PlayerComponent &p)
    {
        QObject::connect(&p, &PlayerComponent::FlashCall, [this](const QString &request) {
            const QString head = QStringLiteral("<string>state</string><number>");
            const qsizetype at = request.indexOf(head);
            if (at >= 0)
                states.append(request.mid(at + head.size(), 1).toInt());
        });
    }
    bool waitFor(const QList<int> &expected, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return states.size() >= expected.size(); }, timeoutMs);
    }
    QList<int> states;
};

// A double click as a window system delivers it: press, release, double click, release.
void doubleClick(QWidget *w, QPoint at)
{
    const QPointF global = w->mapToGlobal(QPointF(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
}

// Shows a software-surface player at `size`, plays fixture `name` on it, and waits until it plays;
// `log` (made before, like any spy) sees its reports.
bool playShown(MpvFlashPlayer &player, StateLog &log, const QString &name, QSize size = {320, 240})
{
    player.resize(size);
    player.show();
    player.setFlashVars(varsFor(fixture(name)));
    player.Play();
    return log.waitFor({1, 2});
}

} // namespace

void tst_MpvFlashPlayer::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
}

void tst_MpvFlashPlayer::reportsStatesInOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("failureShown");
    QTest::newRow("flv1 with sound") << fixture(QStringLiteral("flv1_audio.flv")) << QList<int>{1, 2, 3, 0} << false;
    QTest::newRow("flv1 silent") << fixture(QStringLiteral("flv1_silent.flv")) << QList<int>{1, 2, 3, 0} << false;
    QTest::newRow("h264") << fixture(QStringLiteral("h264_audio.flv")) << QList<int>{1, 2, 3, 0} << false;
    QTest::newRow("missing file") << missingFile() << QList<int>{1, 3, 0} << true;
    QTest::newRow("signature then garbage") << fixture(QStringLiteral("garbage.flv")) << QList<int>{1, 3, 0} << true;
    // Port 9 (discard) has no listener on loopback here: the connection is refused.
    QTest::newRow("connection refused") << QStringLiteral("http://127.0.0.1:9/video.flv") << QList<int>{1, 3, 0}
                                        << true;
    QTest::newRow("HTTP error") << QStringLiteral("404") << QList<int>{1, 3, 0} << true;
}

void tst_MpvFlashPlayer::reportsStatesInOrder()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, states);
    QFETCH(bool, failureShown);
    LoopbackHttpServer notFound(LoopbackHttpServer::Mode::NotFound);
    if (file == QLatin1String("404"))
        file = notFound.url();
    MpvFlashPlayer player(VideoSurface::None);
    StateLog log(player);
    player.setFlashVars(varsFor(file));
    player.Play();
    QVERIFY(log.waitFor(states));
    // Nothing more may follow an end (a second 0 would start a second next item): once the pause
    // the end asked for is back from mpv, every event that could have reported is handled.
    QVERIFY(waitForEndPause(&player));
    QCOMPARE(log.states, states);
    QCOMPARE(!player.failureText().isEmpty(), failureShown);
    if (file == notFound.url())
        QVERIFY(notFound.connections() >= 1);
}

void tst_MpvFlashPlayer::pauseAndResume()
{
    MpvFlashPlayer player(VideoSurface::None);
    StateLog log(player);
    player.setFlashVars(varsFor(fixture(QStringLiteral("flv1_audio.flv"))));
    player.Play();
    QVERIFY(log.waitFor({1, 2}));
    // The host takes a reported pause for the end of the video: a user's pause reports nothing.
    player.setUserPaused(true);
    QTRY_VERIFY(player.isPaused());
    QCOMPARE(log.states, (QList<int>{1, 2}));
    player.setUserPaused(false);
    QTRY_VERIFY(!player.isPaused());
    // Resumed, the video plays to its real end, which is reported once.
    QVERIFY(log.waitFor({1, 2, 3, 0}));
    QCOMPARE(log.states, (QList<int>{1, 2, 3, 0}));
}

void tst_MpvFlashPlayer::tellsWhatTheDesktopShows()
{
    MpvFlashPlayer player(VideoSurface::None);
    QCOMPARE(player.durationSeconds(), -1.0);
    QCOMPARE(player.positionSeconds(), -1.0);
    QSignalSpy paused(&player, &PlayerComponent::pausedChanged);
    QSignalSpy duration(&player, &PlayerComponent::durationChanged);
    QSignalSpy volume(&player, &PlayerComponent::volumeChanged);
    player.setFlashVars(varsFor(fixture(QStringLiteral("long.flv"))));
    player.Play();
    // The fixture lasts 30 s.
    QTRY_VERIFY(duration.count() >= 1);
    QCOMPARE(qRound(player.durationSeconds()), 30);
    QTRY_VERIFY(player.positionSeconds() > 0.1);
    // Pausing from outside is told like any other pause.
    player.setUserPaused(true);
    QTRY_VERIFY(!paused.isEmpty() && paused.last().at(0).toBool());
    QVERIFY(player.isPaused());
    player.setVolume(40);
    QTRY_VERIFY(!volume.isEmpty() && volume.last().at(0).toDouble() == 40.0);
    player.setUserPaused(false);
    QTRY_VERIFY(!paused.last().at(0).toBool());
    QVERIFY(!player.isPaused());
}

void tst_MpvFlashPlayer::reportsNothingWithoutEnableJs()
{
    MpvFlashPlayer player(VideoSurface::None);
    StateLog log(player);
    player.setFlashVars(QStringLiteral("&autostart=true&file=")
                        + QString::fromLatin1(QUrl::toPercentEncoding(missingFile())));
    player.Play();
    // The failure is shown from mpv's end of the file, after every event that could report; and
    // a report of the failure itself would have been made right after it was shown.
    QTRY_VERIFY(!player.failureText().isEmpty());
    QVERIFY(log.states.isEmpty());
}

void tst_MpvFlashPlayer::stopPlaySilencesReports()
{
    MpvFlashPlayer player(VideoSurface::None);
    StateLog log(player);
    player.setFlashVars(varsFor(fixture(QStringLiteral("flv1_audio.flv"))));
    player.Play();
    QVERIFY(log.waitFor({1, 2}));
    player.StopPlay();
    player.Stop();
    // Until the same video, started only now, has played to its end.
    QVERIFY(playWitnessToTheEnd(fixture(QStringLiteral("flv1_audio.flv"))));
    QCOMPARE(log.states, (QList<int>{1, 2}));
}

void tst_MpvFlashPlayer::stalledStreamIsGivenUpAtOnce()
{
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Stall);
    {
        auto *player = new MpvFlashPlayer(VideoSurface::None);
        StateLog log(*player);
        player->setFlashVars(varsFor(server.url()));
        player->Play();
        QVERIFY(log.waitFor({1}));
        QTRY_COMPARE(server.connections(), 1);
        // The core is now waiting for bytes that never come.
        QTRY_COMPARE(server.answered(), 1);

        // The network timeout is many seconds; giving the player up must not wait for it.
        QElapsedTimer t;
        t.start();
        delete player;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    }
    // Let the core go before the test ends, so no thread is left in libmpv at exit.
    server.deleteLater();
    QVERIFY(backgroundPoolDone(std::chrono::seconds(30)));
}

void tst_MpvFlashPlayer::playerThatCannotStartEndsFromTheEventLoop_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QList<int>>("states");
    QTest::newRow("left alone") << QString() << QList<int>{3, 0};
    QTest::newRow("Stop") << QStringLiteral("Stop") << QList<int>{};
    QTest::newRow("StopPlay") << QStringLiteral("StopPlay") << QList<int>{};
}

void tst_MpvFlashPlayer::playerThatCannotStartEndsFromTheEventLoop()
{
    QFETCH(QString, then);
    QFETCH(QList<int>, states);
    MpvFlashPlayer player(VideoSurface::None);
    StateLog log(player);
    player.setFlashVars(varsFor(fixture(QStringLiteral("flv1_silent.flv"))));
    {
        // libmpv refuses to be created under a numeric locale other than "C" (it lets only the
        // spelling "C.UTF-8" through), as when a program forgets to set it.
        const auto restore = qScopeGuard([] { std::setlocale(LC_NUMERIC, "C"); });
        QVERIFY(std::setlocale(LC_NUMERIC, "C.utf8"));
        QVERIFY(!MpvPlayer(MpvPlayer::VideoOutput::None).isValid());
        player.Play();
    }
    // The host starts the next item when this one ends: an end reported inside Play() would nest.
    QVERIFY(log.states.isEmpty());
    if (then == QLatin1String("Stop"))
        player.Stop();
    else if (then == QLatin1String("StopPlay"))
        player.StopPlay();
    QCoreApplication::processEvents();
    QCOMPARE(log.states, states);
    QCOMPARE(player.failureText().isEmpty(), states.isEmpty());
}

void tst_MpvFlashPlayer::versionIsRecentEnough()
{
    MpvFlashPlayer player(VideoSurface::None);
    QVERIFY(player.FlashVersion() >= kRequiredFlashVersion);
}

void tst_MpvFlashPlayer::videoSurfaceSuitsTheDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<VideoSurface>("surface");
    const QString x11 = QStringLiteral("xcb");
    const QByteArray llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const QByteArray gpu = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";
    QTest::newRow("no display") << QStringLiteral("offscreen") << gpu << QByteArray() << VideoSurface::None;
    QTest::newRow("no display, asked for GL") << QStringLiteral("offscreen") << gpu << QByteArray("opengl")
                                              << VideoSurface::None;
    QTest::newRow("graphics card") << x11 << gpu << QByteArray() << VideoSurface::OpenGL;
    QTest::newRow("graphics card on wayland") << QStringLiteral("wayland") << gpu << QByteArray()
                                              << VideoSurface::OpenGL;
    QTest::newRow("llvmpipe") << x11 << llvmpipe << QByteArray() << VideoSurface::Software;
    QTest::newRow("softpipe") << x11 << QByteArray("softpipe") << QByteArray() << VideoSurface::Software;
    QTest::newRow("classic swrast") << x11 << QByteArray("Software Rasterizer") << QByteArray()
                                    << VideoSurface::Software;
    QTest::newRow("no GL context") << x11 << QByteArray() << QByteArray() << VideoSurface::Software;
    QTest::newRow("no GL context, asked for GL") << x11 << QByteArray() << QByteArray("opengl")
                                                 << VideoSurface::Software;
    QTest::newRow("llvmpipe, asked for GL") << x11 << llvmpipe << QByteArray("opengl") << VideoSurface::OpenGL;
    QTest::newRow("graphics card, asked for memory") << x11 << gpu << QByteArray("software")
                                                     << VideoSurface::Software;
    QTest::newRow("unknown request") << x11 << gpu << QByteArray("vulkan") << VideoSurface::OpenGL;
}

void tst_MpvFlashPlayer::videoSurfaceSuitsTheDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QByteArray, renderer);
    QFETCH(QByteArray, requested);
    QFETCH(VideoSurface, surface);
    QCOMPARE(int(videoSurfaceFor(platform, renderer, requested)), int(surface));
}

void tst_MpvFlashPlayer::softwareSurfaceShowsVideo()
{
    // Drawn in memory, the video needs nothing from the display, so this runs offscreen too.
    MpvFlashPlayer player(VideoSurface::Software);
    StateLog log(player);
    QVERIFY(playShown(player, log, QStringLiteral("flv1_silent.flv")));
    const auto colours = [&player] {
        const QImage frame = player.grab().toImage();
        QSet<QRgb> seen;
        for (int y = 20; y < frame.height() - 20; y += 3) {
            for (int x = 20; x < frame.width() - 20; x += 3)
                seen.insert(frame.pixel(x, y));
        }
        return seen.size();
    };
    // A black or empty surface has a handful of colours; the moving test pattern has hundreds, once
    // its first frames are drawn.
    QTRY_VERIFY2_WITH_TIMEOUT(colours() > 100, qPrintable(QString::number(colours())), 10000);
    QVERIFY(player.failureText().isEmpty());
    // Painted where the window has an alpha channel (a Wayland window's buffer), the picture must
    // cover what lies below it: every pixel opaque.
    QImage canvas(player.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    player.render(&canvas);
    int seeThrough = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            seeThrough += qAlpha(canvas.pixel(x, y)) != 255;
    }
    QCOMPARE(seeThrough, 0);
}

void tst_MpvFlashPlayer::nextPlayerTakesTheReadyCoreWithItsOwnSound()
{
    // Once a video with a picture plays, the core for the next one is made in the background.
    {
        MpvFlashPlayer first(VideoSurface::Software);
        StateLog log(first);
        QVERIFY(playShown(first, log, QStringLiteral("short.flv"), {160, 120}));
    }
    // The spare is in place, and the first core gone.
    QVERIFY(backgroundPoolDone(std::chrono::seconds(30)));

    MpvFlashPlayer next(VideoSurface::Software);
    next.setSound({30.0, true});
    StateLog log(next);
    QSignalSpy volumes(&next, &PlayerComponent::volumeChanged);
    QSignalSpy mutes(&next, &PlayerComponent::muteChanged);
    QVERIFY(playShown(next, log, QStringLiteral("flv1_audio.flv"), {160, 120}));
    // The core was started without knowing whose it would be: the first values it reports are
    // already the ones this player was given.
    QTRY_VERIFY(!volumes.isEmpty() && !mutes.isEmpty());
    QCOMPARE(volumes.first().at(0).toDouble(), 30.0);
    QCOMPARE(mutes.first().at(0).toBool(), true);
    QVERIFY(next.failureText().isEmpty());
}

void tst_MpvFlashPlayer::doubleClickOnVideoAsksForFullScreen()
{
    MpvFlashPlayer player(VideoSurface::Software);
    StateLog log(player);
    QSignalSpy requests(&player, &PlayerComponent::fullScreenRequested);
    QVERIFY(playShown(player, log, QStringLiteral("flv1_audio.flv")));
    auto *video = player.findChild<QWidget *>();
    QVERIFY(video);
    doubleClick(video, QPoint(160, 100));
    QTRY_COMPARE(requests.size(), 1);
}

QTEST_MAIN(tst_MpvFlashPlayer)
#include "tst_mpvflashplayer.moc"

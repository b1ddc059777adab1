/*
 * Drives frmDocument windows inside a QMdiArea, playing fixture files, a missing file, oddly named
 * files and a stalled loopback stream. It checks the order of PlayStatusChange and PlayComplete
 * events, the variables handed to the player instance, the layout after a resize, the stacking of
 * a second instance and what closing does. HeadlessPlayers is made once for the whole run, while
 * init and cleanup give every test a fresh area and delete it with its windows. EventLog keeps a
 * window's events in one list, so a single comparison checks content and order together.
 */
#include "backgroundpool.h"
#include "filenames.h"
#include "files.h"
#include "flashvars.h"
#include "frmDocument.h"
#include "mpvplayer.h"
#include "playercomponent.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

// Movie windows in a real document area, playing real files through libmpv (no video, no sound).
class tst_frmDocument : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void raisesEventsInOrder_data();
    void raisesEventsInOrder();
    void awkwardNamesReallyPlay_data();
    void awkwardNamesReallyPlay();
    void variablesDescribeTheWindow();
    void layoutFollowsResize();
    void secondPlayAddsInstanceInFront();
    void closingStopsEveryInstance();
    void closingDuringStalledStreamIsImmediate();

private:
    frmDocument *newWindow(const QString &file);
    std::unique_ptr<HeadlessPlayers> m_headless;
    std::unique_ptr<QMdiArea> m_area;
};

namespace {

// Both events of one window, in the order they were raised: "1", "2", "3" for status changes,
// "complete:<file>" for PlayComplete.
class EventLog
{
public:
    explicit EventLog(frmDocument *w)
    {
        QObject::connect(w, &frmDocument::PlayStatusChange, [this](const QString &kind, const QString &state) {
            // Reports of any kind other than "state" are logged with a leading "?", so they show
            // up in the comparison instead of passing unseen.
            events.append(kind == QLatin1String("state") ? state : QStringLiteral("?") + kind);
        });
        QObject::connect(w, &frmDocument::PlayComplete,
                         [this](const QString &file) { events.append(QStringLiteral("complete:") + file); });
    }
    bool waitForComplete(int timeoutMs = 10000)
    {
        // Waits until the newest entry is a completion; an earlier completion followed by further
        // events does not count.
        return QTest::qWaitFor([this] { return !events.isEmpty() && events.last().startsWith(QLatin1String("complete:")); },
                               timeoutMs);
    }
    QStringList events;
};

} // namespace

void tst_frmDocument::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
}

void tst_frmDocument::init()
{
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(800, 600);
    m_area->show();
}

void tst_frmDocument::cleanup()
{
    // Deleting the area deletes its subwindows. Sending DeferredDelete then runs any deleteLater
    // still pending from their closing, before the next test builds its own area.
    m_area.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmDocument *tst_frmDocument::newWindow(const QString &file)
{
    // Once added, the window belongs to the area, so no test deletes it itself.
    auto *w = new frmDocument;
    w->rtfText()->setText(file);
    w->setWindowTitle(file);
    m_area->addSubWindow(w);
    w->resize(400, 300);
    w->show();
    return w;
}

void tst_frmDocument::raisesEventsInOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("statuses");
    QTest::newRow("real video") << fixture(QStringLiteral("flv1_audio.flv")) << QStringList{"1", "2", "3"};
    // A file that cannot be opened or played still raises 1, 3 and a completion, but never 2.
    QTest::newRow("missing file") << missingFile() << QStringList{"1", "3"};
    QTest::newRow("not a video") << fixture(QStringLiteral("garbage.flv")) << QStringList{"1", "3"};
}

void tst_frmDocument::raisesEventsInOrder()
{
    QFETCH(QString, file);
    QFETCH(QStringList, statuses);
    frmDocument *w = newWindow(file);
    EventLog log(w);
    QVERIFY(w->Form_Play());
    QVERIFY(log.waitForComplete());
    // Nothing more may follow: once the pause the end asked for is back from mpv, every event
    // that could have reported is handled.
    QVERIFY(waitForEndPause(w->instance(1)));
    // The completion must carry the file exactly as it was handed in, and must come last.
    QCOMPARE(log.events, statuses + QStringList{QStringLiteral("complete:") + file});
}

void tst_frmDocument::awkwardNamesReallyPlay_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c.flv");
    QTest::newRow("percent and plus") << QStringLiteral("100% + 50%2B.flv");
    QTest::newRow("spaces") << QStringLiteral("  two  spaces .flv");
    QTest::newRow("non-ASCII") << QStringLiteral("čšž Ünïcode 映像.flv");
    // Bytes that are not UTF-8, as an old Latin-1 system names files.
    QTest::newRow("not UTF-8") << fileNameFromBytes("caf\xe9 \xff.flv");
}

void tst_frmDocument::awkwardNamesReallyPlay()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Written through the name's bytes: Qt's own file names cannot reach every byte string.
    QFile source(fixture(QStringLiteral("flv1_silent.flv")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray video = source.readAll();
    const int fd = ::open(fileNameToBytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    // A short write would leave a cut video, so the count written must equal the whole size.
    QCOMPARE(::write(fd, video.constData(), size_t(video.size())), ssize_t(video.size()));
    ::close(fd);
    // Checked before playing, so that a failure here points at the name's path handling rather
    // than at the player.
    QVERIFY(IsFlvFile(path));
    frmDocument *w = newWindow(path);
    EventLog log(w);
    QVERIFY(w->Form_Play());
    QVERIFY(log.waitForComplete());
    // "2" is only reported when the file itself was opened and played.
    QCOMPARE(log.events, (QStringList{"1", "2", "3", QStringLiteral("complete:") + path}));
}

void tst_frmDocument::variablesDescribeTheWindow()
{
    // The path is never opened; only the variables built for it are read, so the '&' in it must
    // come back whole.
    frmDocument *w = newWindow(QStringLiteral("/v/a&b.flv"));
    QVERIFY(w->Form_Play());
    const QWidget *client = w->widget();
    const QHash<QString, QString> vars = parseFlashVars(w->instance(1)->FlashVars());
    QCOMPARE(vars.value(QStringLiteral("file")), QStringLiteral("/v/a&b.flv"));
    QCOMPARE(vars.value(QStringLiteral("width")).toInt(), client->width());
    QCOMPARE(vars.value(QStringLiteral("height")).toInt(), client->height());
    // frameH is the window's height less the client's, e.g. 300 - 270 = 30; displayheight must
    // then be the screen height less that, such as 1080 - 30 = 1050.
    const int frameH = w->height() - client->height();
    QCOMPARE(vars.value(QStringLiteral("displayheight")).toInt(), w->screen()->geometry().height() - frameH);
    QCOMPARE(vars.value(QStringLiteral("autostart")), QStringLiteral("true"));
}

void tst_frmDocument::layoutFollowsResize()
{
    frmDocument *w = newWindow(fixture(QStringLiteral("flv1_audio.flv")));
    QVERIFY(w->Form_Play());
    w->resize(500, 360);
    const QWidget *client = w->widget();
    // Both instances fill the window's width and the client's height from the top left. The text
    // box keeps a 100-pixel margin on every side: a 480 by 320 client gives QRect(100, 100, 280,
    // 120).
    const QRect expected(0, 0, w->width(), client->height());
    QCOMPARE(w->instance(1)->geometry(), expected);
    QCOMPARE(w->instance(0)->geometry(), expected);
    QCOMPARE(w->rtfText()->geometry(), QRect(100, 100, client->width() - 200, client->height() - 200));
}

void tst_frmDocument::secondPlayAddsInstanceInFront()
{
    frmDocument *w = newWindow(fixture(QStringLiteral("flv1_audio.flv")));
    QVERIFY(w->Form_Play());
    // Taken before the second play: instance 1 keeps this geometry through the later resize, while
    // instances 0 and 2 follow the window.
    const QRect firstGeometry = w->instance(1)->geometry();
    QVERIFY(w->Form_Play());
    // After two plays the count is 3, so instance(2) is the one the second play added.
    QCOMPARE(w->instanceCount(), 3);
    // The newest is last among its siblings, which is on top.
    const QObjectList siblings = w->widget()->children();
    QCOMPARE(siblings.last(), w->instance(2));
    w->resize(520, 380);
    QCOMPARE(w->instance(1)->geometry(), firstGeometry);
    QCOMPARE(w->instance(2)->geometry(), w->instance(0)->geometry());
    QVERIFY(w->instance(2)->geometry() != firstGeometry);
}

void tst_frmDocument::closingStopsEveryInstance()
{
    frmDocument *w = newWindow(fixture(QStringLiteral("flv1_audio.flv")));
    EventLog log(w);
    QVERIFY(w->Form_Play());
    QVERIFY(w->Form_Play());
    // Waits for a 2, so the close comes while something is playing.
    QTRY_VERIFY(log.events.contains(QStringLiteral("2")));
    w->close();
    // Everything logged up to the close; nothing may be added after it.
    const qsizetype reported = log.events.size();
    // Until the same video, started only now, has played to its end.
    QVERIFY(playWitnessToTheEnd(fixture(QStringLiteral("flv1_audio.flv"))));
    QCOMPARE(log.events.size(), reported);
}

void tst_frmDocument::closingDuringStalledStreamIsImmediate()
{
    // The stream never finishes arriving, so the window's player is left waiting for data when the
    // close comes.
    auto server = std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Mode::Stall);
    frmDocument *w = newWindow(server->url());
    EventLog log(w);
    QVERIFY(w->Form_Play());
    QTRY_COMPARE(server->connections(), 1);
    // The core is now waiting for bytes that never come.
    QTRY_COMPARE(server->answered(), 1);
    // The clock covers the close, the deferred deletes and one pass of events; on failure the
    // elapsed milliseconds are printed.
    QElapsedTimer t;
    t.start();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    // The subwindow must be gone, not merely hidden.
    QVERIFY(m_area->subWindowList().isEmpty());
    // The server is stopped before the pool is waited on, with 30 s allowed for background work
    // still running.
    server.reset();
    QVERIFY(backgroundPoolDone(std::chrono::seconds(30)));
}

QTEST_MAIN(tst_frmDocument)
#include "tst_frmdocument.moc"

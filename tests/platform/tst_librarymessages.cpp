/*
 * Checks routeLibraryMessages(verbose). It sets PIPEWIRE_DEBUG and the level libraryMessageLevel
 * reports, and decides whether the player libraries' messages reach the lcPlayerLibraries
 * category. While two files play, a message handler counts messages in that category. cleanup
 * uninstalls the handler, clears the filter rules and unsets PIPEWIRE_DEBUG after each row, so one
 * row's settings cannot leak into the next.
 */
#include "librarymessages.h"
#include "mpvplayer.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Counts what reaches the player libraries' category, in place of stderr.
int &libraryMessages()
{
    // A function-local static, because the message handler is a plain function pointer with no
    // context of its own; the test resets it before each play-through.
    static int count = 0;
    return count;
}

void countLibraryMessages(QtMsgType, const QMessageLogContext &context, const QString &)
{
    // The category pointer can be null, so it is checked before the names are compared as bytes.
    if (context.category && QByteArray(context.category) == lcPlayerLibraries().categoryName())
        ++libraryMessages();
}

} // namespace

// Where libmpv's and the sound libraries' messages go: nowhere unless asked for.
class tst_LibraryMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void quietUnlessVerbose_data();
    void quietUnlessVerbose();

private:
    std::unique_ptr<HeadlessPlayers> m_headless;
};

void tst_LibraryMessages::initTestCase()
{
    // Made once and kept for every row of every test function.
    m_headless = std::make_unique<HeadlessPlayers>();
}

void tst_LibraryMessages::cleanup()
{
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
    qunsetenv("PIPEWIRE_DEBUG");
}

void tst_LibraryMessages::quietUnlessVerbose_data()
{
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QByteArray>("userPipewireLevel");
    QTest::addColumn<QByteArray>("pipewireLevel");
    QTest::addColumn<QByteArray>("mpvLevel");
    // With no user level set, quiet mode sets PIPEWIRE_DEBUG to "0" and mpv's level to "no"; a
    // level the user set is kept, and verbose mode leaves the variable unset.
    QTest::newRow("quiet") << false << QByteArray() << QByteArray("0") << QByteArray("no");
    QTest::newRow("quiet, the user's PipeWire level kept") << false << QByteArray("3") << QByteArray("3")
                                                           << QByteArray("no");
    QTest::newRow("verbose") << true << QByteArray() << QByteArray() << QByteArray("v");
}

void tst_LibraryMessages::quietUnlessVerbose()
{
    QFETCH(bool, verbose);
    QFETCH(QByteArray, userPipewireLevel);
    QFETCH(QByteArray, pipewireLevel);
    QFETCH(QByteArray, mpvLevel);
    // Set only when the row gives a level, so the other rows start with the variable unset.
    if (!userPipewireLevel.isNull())
        qputenv("PIPEWIRE_DEBUG", userPipewireLevel);
    routeLibraryMessages(verbose);
    QCOMPARE(qgetenv("PIPEWIRE_DEBUG"), pipewireLevel);
    QCOMPARE(QByteArray(libraryMessageLevel()), mpvLevel);

    // A file that plays, and one that cannot: mpv has something to say about both.
    libraryMessages() = 0;
    qInstallMessageHandler(countLibraryMessages);
    for (const QString &name : {QStringLiteral("flv1_audio.flv"), QStringLiteral("garbage.flv")}) {
        MpvPlayer player(MpvPlayer::VideoOutput::None);
        QSignalSpy end(&player, &MpvPlayer::endFile);
        QSignalSpy restart(&player, &MpvPlayer::playbackRestart);
        player.command({QStringLiteral("loadfile"), fixture(name)});
        // Either signal ends the wait, so the file that cannot play, which only ends, does not
        // stall the loop; each file gets at most 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(!end.isEmpty() || !restart.isEmpty(), 10000);
    }
    // Removed before the verdict, so only messages from the two players are counted.
    qInstallMessageHandler(nullptr);
    if (verbose)
        QVERIFY(libraryMessages() > 0);
    else
        QCOMPARE(libraryMessages(), 0);
}

QTEST_MAIN(tst_LibraryMessages)
#include "tst_librarymessages.moc"

#include "audiooutput.h"
#include "mpvplayer.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

// The libmpv wrapper on its own (no video, no sound).
Q_DECLARE_METATYPE(PlayerSound)

class tst_MpvPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void playerStartsWithTheSoundItIsGiven_data();
    void playerStartsWithTheSoundItIsGiven();
    void firstOpenedAudioOutputGoesToLaterPlayers_data();
    void firstOpenedAudioOutputGoesToLaterPlayers();

private:
    std::unique_ptr<HeadlessPlayers> m_headless;
};

void tst_MpvPlayer::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
}

void tst_MpvPlayer::playerStartsWithTheSoundItIsGiven_data()
{
    QTest::addColumn<PlayerSound>("given");
    QTest::addColumn<double>("volume");
    QTest::addColumn<bool>("muted");
    QTest::newRow("nothing given: the library's defaults") << PlayerSound{} << 100.0 << false;
    QTest::newRow("volume and mute") << PlayerSound{40.0, true} << 40.0 << true;
    QTest::newRow("volume alone") << PlayerSound{25.0, std::nullopt} << 25.0 << false;
}

void tst_MpvPlayer::playerStartsWithTheSoundItIsGiven()
{
    QFETCH(PlayerSound, given);
    QFETCH(double, volume);
    QFETCH(bool, muted);
    MpvPlayer player(MpvPlayer::VideoOutput::None, given);
    QVERIFY(player.isValid());
    QSignalSpy volumes(&player, &MpvPlayer::volumeChanged);
    QSignalSpy mutes(&player, &MpvPlayer::muteChanged);
    QTRY_VERIFY(!volumes.isEmpty());
    QTRY_VERIFY(!mutes.isEmpty());
    QCOMPARE(volumes.first().at(0).toDouble(), volume);
    QCOMPARE(mutes.first().at(0).toBool(), muted);
}

void tst_MpvPlayer::firstOpenedAudioOutputGoesToLaterPlayers_data()
{
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QByteArray>("chosen");
    // Players here have no sound device: they open the null output, which is what a machine
    // without sound ends up with too.
    QTest::newRow("with sound") << QStringList{"flv1_audio.flv"} << QByteArrayLiteral("null");
    // A video without sound opens no output, so it settles nothing.
    QTest::newRow("silent") << QStringList{"short.flv"} << QByteArray();
    QTest::newRow("silent, then with sound") << QStringList{"short.flv", "h264_audio.flv"} << QByteArrayLiteral("null");
}

void tst_MpvPlayer::firstOpenedAudioOutputGoesToLaterPlayers()
{
    QFETCH(QStringList, played);
    QFETCH(QByteArray, chosen);
    resetAudioOutputChoice();
    // Before any player opened an output, a player with video tries them all.
    QCOMPARE(MpvPlayer(MpvPlayer::VideoOutput::RenderApi).audioOutput(), QByteArray());
    for (const QString &name : played) {
        MpvPlayer player(MpvPlayer::VideoOutput::None);
        QSignalSpy eof(&player, &MpvPlayer::eofReachedChanged);
        player.command({QStringLiteral("loadfile"), fixture(name)});
        QTRY_VERIFY_WITH_TIMEOUT(!eof.isEmpty() && eof.last().at(0).toBool(), 10000);
    }
    QTRY_COMPARE(chosenAudioOutput(), chosen);
    // The next movie window's player is told what the first one opened, and tries nothing else.
    MpvPlayer later(MpvPlayer::VideoOutput::RenderApi);
    QVERIFY(later.isValid());
    QCOMPARE(later.audioOutput(), chosen);
    resetAudioOutputChoice();
}

QTEST_MAIN(tst_MpvPlayer)
#include "tst_mpvplayer.moc"

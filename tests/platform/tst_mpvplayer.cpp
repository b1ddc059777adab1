#include "audiooutput.h"
#include "mpvplayer.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

// The libmpv wrapper on its own (no video, no sound).
class tst_MpvPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void soundCarriesOverToTheNextPlayer();
    void firstOpenedAudioOutputGoesToLaterPlayers_data();
    void firstOpenedAudioOutputGoesToLaterPlayers();

private:
    std::unique_ptr<HeadlessPlayers> m_headless;
};

void tst_MpvPlayer::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
}

void tst_MpvPlayer::soundCarriesOverToTheNextPlayer()
{
    {
        MpvPlayer first(MpvPlayer::VideoOutput::None);
        QVERIFY(first.isValid());
        QSignalSpy volume(&first, &MpvPlayer::volumeChanged);
        QSignalSpy mute(&first, &MpvPlayer::muteChanged);
        first.command({QStringLiteral("set"), QStringLiteral("volume"), QStringLiteral("40")});
        first.command({QStringLiteral("set"), QStringLiteral("mute"), QStringLiteral("yes")});
        QTRY_VERIFY(!volume.isEmpty() && volume.last().at(0).toDouble() == 40.0);
        QTRY_VERIFY(!mute.isEmpty() && mute.last().at(0).toBool());
    }
    // The next movie window's player, made after the first is gone.
    MpvPlayer next(MpvPlayer::VideoOutput::None);
    QVERIFY(next.isValid());
    QSignalSpy volume(&next, &MpvPlayer::volumeChanged);
    QSignalSpy mute(&next, &MpvPlayer::muteChanged);
    QTRY_VERIFY(!volume.isEmpty());
    QTRY_VERIFY(!mute.isEmpty());
    QCOMPARE(volume.first().at(0).toDouble(), 40.0);
    QCOMPARE(mute.first().at(0).toBool(), true);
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
    ResetAudioOutputChoice();
    // Before any player opened an output, a player with video tries them all.
    QCOMPARE(MpvPlayer(MpvPlayer::VideoOutput::RenderApi).audioOutput(), QByteArray());
    for (const QString &name : played) {
        MpvPlayer player(MpvPlayer::VideoOutput::None);
        QSignalSpy eof(&player, &MpvPlayer::eofReachedChanged);
        player.command({QStringLiteral("loadfile"), fixture(name)});
        QTRY_VERIFY_WITH_TIMEOUT(!eof.isEmpty() && eof.last().at(0).toBool(), 10000);
    }
    QTRY_COMPARE(ChosenAudioOutput(), chosen);
    // The next movie window's player is told what the first one opened, and tries nothing else.
    MpvPlayer later(MpvPlayer::VideoOutput::RenderApi);
    QVERIFY(later.isValid());
    QCOMPARE(later.audioOutput(), chosen);
    ResetAudioOutputChoice();
}

QTEST_MAIN(tst_MpvPlayer)
#include "tst_mpvplayer.moc"

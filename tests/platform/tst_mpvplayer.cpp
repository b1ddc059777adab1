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

QTEST_MAIN(tst_MpvPlayer)
#include "tst_mpvplayer.moc"

#include "mpvflashplayer.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

class tst_MpvFlashPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void probe();
};

void tst_MpvFlashPlayer::probe()
{
    HeadlessPlayers headless;
    QElapsedTimer t;
    t.start();
    MpvFlashPlayer p(false);
    p.setFlashVars(QStringLiteral("&autostart=true&enablejs=true&file=") + QUrl::toPercentEncoding(fixture(QString::fromLocal8Bit(qgetenv("FX")))));
    connect(&p, &PlayerComponent::FlashCall, this, [&](const QString &r) { qInfo() << t.elapsed() << r; });
    p.Play();
    QTest::qWait(4000);
}

QTEST_MAIN(tst_MpvFlashPlayer)
#include "tst_mpvflashplayer.moc"

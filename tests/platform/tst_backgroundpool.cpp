#include "backgroundpool.h"

#include <QTest>
#include <semaphore>

// Ending the program: work still going on in the background is waited for, but only so long.
class tst_BackgroundPool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitsForWorkThatEnds();
    void givesUpOnWorkThatStalls();
};

void tst_BackgroundPool::waitsForWorkThatEnds()
{
    backgroundPool().start([] { QThread::msleep(50); });
    QVERIFY(backgroundPoolDone(std::chrono::seconds(30)));
    QCOMPARE(backgroundPool().activeThreadCount(), 0);
}

void tst_BackgroundPool::givesUpOnWorkThatStalls()
{
    // A folder read that hangs, as on a network mount that stopped answering.
    std::binary_semaphore stall(0);
    backgroundPool().start([&stall] { stall.acquire(); });
    QVERIFY(!backgroundPoolDone(std::chrono::milliseconds(100)));
    stall.release();
    QVERIFY(backgroundPoolDone(std::chrono::seconds(30)));
}

QTEST_GUILESS_MAIN(tst_BackgroundPool)
#include "tst_backgroundpool.moc"

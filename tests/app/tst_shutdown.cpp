#include "shutdown.h"

#include <QTest>
#include <QThreadPool>
#include <semaphore>

// Ending the program: work still going on in the background is waited for, but only so long.
class tst_Shutdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitsForPoolWorkThatEnds();
    void givesUpOnPoolWorkThatStalls();
};

void tst_Shutdown::waitsForPoolWorkThatEnds()
{
    QThreadPool::globalInstance()->start([] { QThread::msleep(50); });
    QVERIFY(backgroundWorkEnded(std::chrono::seconds(30)));
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
}

void tst_Shutdown::givesUpOnPoolWorkThatStalls()
{
    // A folder read that hangs, as on a network mount that stopped answering.
    std::binary_semaphore stall(0);
    QThreadPool::globalInstance()->start([&stall] { stall.acquire(); });
    QVERIFY(!backgroundWorkEnded(std::chrono::milliseconds(100)));
    stall.release();
    QVERIFY(backgroundWorkEnded(std::chrono::seconds(30)));
}

QTEST_GUILESS_MAIN(tst_Shutdown)
#include "tst_shutdown.moc"

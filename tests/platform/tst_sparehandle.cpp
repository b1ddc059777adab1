#include "backgroundpool.h"
#include "sparehandle.h"

#include <mpv/client.h>

#include <QTest>
#include <atomic>
#include <clocale>

// The core made ahead for the next movie window: made once, handed over only for the audio output
// it was made for, and given up when the program ends.
class tst_SpareHandle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void readyCoreGoesToTheNextPlayer();
    void oneCoreIsMadeAtATime();
    void coreForAnotherOutputIsGivenUp();
    // Last: it closes the spare for the rest of the process.
    void nothingIsMadeOnceDiscarded();
};

namespace {

std::atomic<int> made{0};

// A headless core, as the player makes one, counted.
mpv_handle *makeCore(const QByteArray &audioOutput)
{
    ++made;
    mpv_handle *h = mpv_create();
    if (!h)
        return nullptr;
    mpv_set_option_string(h, "config", "no");
    mpv_set_option_string(h, "vo", "null");
    mpv_set_option_string(h, "ao", audioOutput.isEmpty() ? "null" : audioOutput.constData());
    if (mpv_initialize(h) < 0) {
        mpv_terminate_destroy(h);
        return nullptr;
    }
    return h;
}

// The making runs on the pool: once the pool is idle, the spare is in place.
bool madeByNow()
{
    return backgroundPoolDone(std::chrono::seconds(30));
}

QByteArray aoOf(mpv_handle *h)
{
    char *value = mpv_get_property_string(h, "ao");
    const QByteArray result(value ? value : "");
    mpv_free(value);
    return result;
}

} // namespace

void tst_SpareHandle::initTestCase()
{
    std::setlocale(LC_NUMERIC, "C");
}

void tst_SpareHandle::cleanup()
{
    // Whatever a test left ready goes, so the next starts with an empty slot.
    for (const char *ao : {"null", "pcm"}) {
        if (mpv_handle *h = SpareHandle::take(ao))
            mpv_terminate_destroy(h);
    }
    QVERIFY(madeByNow());
    made = 0;
}

void tst_SpareHandle::readyCoreGoesToTheNextPlayer()
{
    QVERIFY(!SpareHandle::take("null"));
    SpareHandle::prepare("null", makeCore);
    QVERIFY(madeByNow());
    mpv_handle *h = SpareHandle::take("null");
    QVERIFY(h);
    QCOMPARE(aoOf(h), QByteArray("null"));
    mpv_terminate_destroy(h);
    // Taken means gone: the next player makes its own unless another was prepared.
    QVERIFY(!SpareHandle::take("null"));
}

void tst_SpareHandle::oneCoreIsMadeAtATime()
{
    SpareHandle::prepare("null", makeCore);
    SpareHandle::prepare("null", makeCore);
    QVERIFY(madeByNow());
    SpareHandle::prepare("null", makeCore);
    QVERIFY(madeByNow());
    QCOMPARE(made.load(), 1);
    // A core for another output replaces the one there.
    SpareHandle::prepare("pcm", makeCore);
    QVERIFY(madeByNow());
    QCOMPARE(made.load(), 2);
    QVERIFY(!SpareHandle::take("null"));
}

void tst_SpareHandle::coreForAnotherOutputIsGivenUp()
{
    SpareHandle::prepare("null", makeCore);
    QVERIFY(madeByNow());
    // The first player found another output after the spare was made: the spare would try it all
    // again, or open the wrong one.
    QVERIFY(!SpareHandle::take("pcm"));
    QVERIFY(!SpareHandle::take("null"));
}

void tst_SpareHandle::nothingIsMadeOnceDiscarded()
{
    SpareHandle::prepare("null", makeCore);
    SpareHandle::discard();
    QVERIFY(madeByNow());
    QVERIFY(!SpareHandle::take("null"));
    SpareHandle::prepare("null", makeCore);
    QVERIFY(madeByNow());
    QVERIFY(!SpareHandle::take("null"));
    QCOMPARE(made.load(), 1);
}

QTEST_GUILESS_MAIN(tst_SpareHandle)
#include "tst_sparehandle.moc"

/*
 * Drives a PlayerStateTracker through scripted sequences of mpv event calls and compares the
 * PlayerState values it reports, taken as integers, with the expected list for each sequence. Each
 * data row names events from the local Event enum. sequences() turns each event into the matching
 * tracker call through feed(), on a fresh tracker, and joins all the reports into one list. A
 * separate test checks that the tracker's pause request can be taken only once after an end of
 * file.
 */
#include "playerstate.h"

#include <QTest>

// Feeds the tracker mpv's events in the orders mpv really sends them and checks what the movie
// window would hear.
class tst_PlayerState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sequences_data();
    void sequences();
    void pauseRequestedOncePerEnd();
};

namespace {

// These names exist only in the tests. Data rows store them as ints and sequences() casts them
// back, so only the order of feed()'s switch has to match.
enum Event { Start, Seek, Restart, Pause, Resume, Stall, Unstall, Eof, NotEof, LoadFailed };

// Makes the one tracker call an event stands for and passes on whatever states that call reports,
// which may be none.
PlayerStateTracker::Reports feed(PlayerStateTracker &t, Event e)
{
    switch (e) {
    case Start: return t.startFile();
    case Seek: return t.seek();
    case Restart: return t.playbackRestart();
    case Pause: return t.pause(true);
    case Resume: return t.pause(false);
    case Stall: return t.pausedForCache(true);
    case Unstall: return t.pausedForCache(false);
    case Eof: return t.eofReached(true);
    case NotEof: return t.eofReached(false);
    case LoadFailed: return t.loadFailed();
    }
    // Reached only with an int outside the enum, such as a typo in a data row; it yields a
    // default-built Reports.
    return {};
}

} // namespace

void tst_PlayerState::sequences_data()
{
    // Both columns hold ints: events as Event values, and reported as the PlayerState values in
    // the order the tracker gives them across all events.
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QList<int>>("reported");

    // mpv reports its flags' initial values before any file: they must not look like an end.
    QTest::newRow("initial flags report nothing") << QList<int>{Resume, NotEof, Unstall} << QList<int>{};
    QTest::newRow("play to the end, with sound: eof before pause")
        << QList<int>{Resume, Start, NotEof, Restart, Eof, Pause} << QList<int>{1, 2, 3, 0};
    // A user's pause is not an end: the host would move on to the next item.
    QTest::newRow("user pause just before the end")
        << QList<int>{Start, Restart, Pause, Eof} << QList<int>{1, 2, 3, 0};
    QTest::newRow("user pause and resume") << QList<int>{Start, Restart, Pause, Resume, Pause, Resume}
                                           << QList<int>{1, 2};
    QTest::newRow("paused while loading, then resumed")
        << QList<int>{Start, Pause, Restart, Resume} << QList<int>{1, 2};
    QTest::newRow("seek while paused") << QList<int>{Start, Restart, Pause, Seek, Restart, Resume}
                                       << QList<int>{1, 2, 1, 2};
    QTest::newRow("stall while paused") << QList<int>{Start, Restart, Pause, Stall, Unstall}
                                        << QList<int>{1, 2, 1};
    QTest::newRow("stalled stream") << QList<int>{Start, Restart, Stall, Unstall} << QList<int>{1, 2, 1, 2};
    QTest::newRow("seek while playing") << QList<int>{Start, Restart, Seek, Restart} << QList<int>{1, 2, 1, 2};
    QTest::newRow("load failure ends like a video") << QList<int>{Start, LoadFailed} << QList<int>{1, 3, 0};
    QTest::newRow("one end reported once") << QList<int>{Start, Restart, Eof, Eof, LoadFailed}
                                           << QList<int>{1, 2, 3, 0};
    QTest::newRow("our own pause after the end is silent")
        << QList<int>{Start, Restart, Eof, Pause} << QList<int>{1, 2, 3, 0};
    // After an end, the seek and restart begin a new cycle, so the same four values are expected a
    // second time.
    QTest::newRow("seek back after the end and play again")
        << QList<int>{Start, Restart, Eof, Pause, Seek, NotEof, Restart, Resume, Eof}
        << QList<int>{1, 2, 3, 0, 1, 2, 3, 0};
}

void tst_PlayerState::sequences()
{
    QFETCH(QList<int>, events);
    QFETCH(QList<int>, reported);
    PlayerStateTracker tracker;
    QList<int> got;
    // Reports from all events are joined into one list, so the check covers their order and count
    // but not which event caused which report.
    for (int e : events) {
        for (PlayerState s : feed(tracker, Event(e)))
            got.append(int(s));
    }
    QCOMPARE(got, reported);
}

// takePauseRequest consumes what it reads: false before any end, true once after eofReached(true),
// then false again.
void tst_PlayerState::pauseRequestedOncePerEnd()
{
    PlayerStateTracker tracker;
    tracker.startFile();
    tracker.playbackRestart();
    QVERIFY(!tracker.takePauseRequest());
    tracker.eofReached(true);
    QVERIFY(tracker.takePauseRequest());
    QVERIFY(!tracker.takePauseRequest());
}

QTEST_GUILESS_MAIN(tst_PlayerState)
#include "tst_playerstate.moc"

#include "playbacksequence.h"

#include <QTest>

// The playback sequence without windows: which finished window closes when, what the list index
// becomes, and when a list where nothing plays stops advancing. Windows are plain objects here.
class tst_PlaybackSequence : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previousWindowClosesOnTheFirstReport_data();
    void previousWindowClosesOnTheFirstReport();
    void windowLeftWaitingIsHandedBack();
    void advancing_data();
    void advancing();
};

void tst_PlaybackSequence::previousWindowClosesOnTheFirstReport_data()
{
    QTest::addColumn<bool>("advancing");
    QTest::newRow("the list plays on") << true;
    QTest::newRow("play is switched off") << false;
}

void tst_PlaybackSequence::previousWindowClosesOnTheFirstReport()
{
    QFETCH(bool, advancing);
    QObject first, second;
    PlaybackSequence sequence;
    QCOMPARE(sequence.itemStarted(1, nullptr), nullptr);
    QCOMPARE(sequence.reported(ReportedState::Playing, advancing), nullptr);
    QCOMPARE(sequence.itemStarted(2, &first), nullptr);
    QCOMPARE(sequence.currentIndex(), 2);
    QCOMPARE(sequence.previousWindow(), &first);
    QCOMPARE(sequence.reported(ReportedState::Buffering, advancing), advancing ? &first : nullptr);
    QCOMPARE(sequence.previousWindow(), advancing ? nullptr : &first);
    // Only once.
    QCOMPARE(sequence.reported(ReportedState::Playing, advancing), nullptr);
}

// Two items started in quick succession: the first finished window never saw its successor report
// and nothing would close it later.
void tst_PlaybackSequence::windowLeftWaitingIsHandedBack()
{
    QObject first, second;
    PlaybackSequence sequence;
    sequence.itemStarted(1, nullptr);
    sequence.itemStarted(2, &first);
    QCOMPARE(sequence.itemStarted(3, &second), &first);
    QCOMPARE(sequence.previousWindow(), &second);
    // A window that went away on its own is not handed back.
    {
        QObject gone;
        sequence.itemStarted(4, &gone);
    }
    QCOMPARE(sequence.itemStarted(5, nullptr), nullptr);
}

void tst_PlaybackSequence::advancing_data()
{
    // A script, in order: "sN" list item N started, "o" a file outside the list started, "p" the
    // current window reported playing, "u" the user asked for an item, "e" the current window
    // ended. `stops` is what the last end says.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("stops");
    QTest::newRow("an item that played") << "s1 p e" << 3 << false;
    QTest::newRow("one item failed") << "s1 e" << 3 << false;
    QTest::newRow("every item failed") << "s1 e s2 e s3 e" << 3 << true;
    QTest::newRow("the same item failed again and again") << "s1 e s1 e s1 e s1 e" << 3 << false;
    QTest::newRow("a play in between starts over") << "s1 e s2 p e s3 e s1 e" << 3 << false;
    QTest::newRow("the user's request starts over") << "s1 e s2 e u s3 e" << 3 << false;
}

void tst_PlaybackSequence::advancing()
{
    QFETCH(QString, script);
    QFETCH(int, count);
    QFETCH(bool, stops);
    PlaybackSequence sequence;
    bool mayAdvance = true;
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        switch (step.at(0).toLatin1()) {
        case 's':
            sequence.itemStarted(step.mid(1).toInt(), nullptr);
            break;
        case 'o':
            sequence.outsideStarted();
            break;
        case 'p':
            sequence.reported(ReportedState::Playing, true);
            break;
        case 'u':
            sequence.userRequest();
            break;
        case 'e':
            mayAdvance = sequence.mayAdvance(count);
            break;
        }
    }
    QCOMPARE(!mayAdvance, stops);
}

QTEST_GUILESS_MAIN(tst_PlaybackSequence)
#include "tst_playbacksequence.moc"

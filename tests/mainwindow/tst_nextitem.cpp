#include "nextitem.h"

#include <QSet>
#include <QTest>

// The next-item rule on its own: order, wrapping, skipping, the bound on the search, and the
// random mode's repeatable draws.
class tst_NextItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void inOrder_data();
    void inOrder();
    void randomDrawsEveryIndex();
    void randomWithOneItem();
    void randomRepeatsBetweenRuns();
    void randomTestsEachItemOnceWhenNothingPlays();
    void failureGuard_data();
    void failureGuard();
    void randomListWithOnePlayableItemNeverGivesUp();
};

void tst_NextItem::inOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("unplayable");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("tests"); // how many items were looked at

    const int normal = NextItemRule::Normal, repeat = NextItemRule::Repeat;
    QTest::newRow("normal: next one") << normal << 1 << 3 << QList<int>{} << 2 << 1;
    QTest::newRow("normal: nothing played yet") << normal << 0 << 3 << QList<int>{} << 1 << 1;
    QTest::newRow("normal: ends after the last") << normal << 3 << 3 << QList<int>{} << 0 << 0;
    QTest::newRow("repeat: wraps to the first") << repeat << 3 << 3 << QList<int>{} << 1 << 1;
    QTest::newRow("normal: skips an unplayable item") << normal << 1 << 3 << QList<int>{2} << 3 << 2;
    QTest::newRow("repeat: skips an address after the current one") << repeat << 2 << 3 << QList<int>{3} << 1 << 2;
    QTest::newRow("current beyond a shortened list, normal") << normal << 7 << 3 << QList<int>{} << 0 << 0;
    QTest::newRow("current beyond a shortened list, repeat") << repeat << 7 << 3 << QList<int>{} << 1 << 1;
    QTest::newRow("empty list") << repeat << 0 << 0 << QList<int>{} << 0 << 0;
    QTest::newRow("repeat: nothing playable, each item looked at once")
        << repeat << 2 << 4 << QList<int>{1, 2, 3, 4} << 0 << 4;
    QTest::newRow("repeat: only the current item plays") << repeat << 2 << 4 << QList<int>{1, 3, 4} << 2 << 4;
}

void tst_NextItem::inOrder()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QList<int>, unplayable);
    QFETCH(int, next);
    QFETCH(int, tests);
    NextItemRule rule;
    int looked = 0;
    QCOMPARE(rule.next(current, count, mode, [&](int i) {
        ++looked;
        return !unplayable.contains(i);
    }),
             next);
    QCOMPARE(looked, tests);
}

void tst_NextItem::randomDrawsEveryIndex()
{
    NextItemRule rule;
    QSet<int> drawn;
    for (int i = 0; i < 500; ++i) {
        const int a = rule.next(0, 7, NextItemRule::Randomize, [](int) { return true; });
        QVERIFY(a >= 1 && a <= 7);
        drawn.insert(a);
    }
    QCOMPARE(drawn.size(), 7);
}

void tst_NextItem::randomWithOneItem()
{
    NextItemRule rule;
    for (int i = 0; i < 20; ++i)
        QCOMPARE(rule.next(1, 1, NextItemRule::Randomize, [](int) { return true; }), 1);
}

void tst_NextItem::randomRepeatsBetweenRuns()
{
    auto sequence = [] {
        NextItemRule rule; // a new rule is what a new run of the program starts with
        QList<int> s;
        for (int i = 0; i < 30; ++i)
            s.append(rule.next(0, 100, NextItemRule::Randomize, [](int i) { return i % 3 != 0; }));
        return s;
    };
    const QList<int> first = sequence();
    QCOMPARE(sequence(), first);
    QVERIFY(QSet<int>(first.begin(), first.end()).size() > 10);
}

void tst_NextItem::randomTestsEachItemOnceWhenNothingPlays()
{
    NextItemRule rule;
    QList<int> looked;
    QCOMPARE(rule.next(0, 50, NextItemRule::Randomize, [&](int i) {
        looked.append(i);
        return false;
    }),
             0);
    QCOMPARE(looked.size(), 50);
    QCOMPARE(QSet<int>(looked.begin(), looked.end()).size(), 50);
}

void tst_NextItem::failureGuard_data()
{
    // A script of what happened, in order: "tN" item N was tried and did not play, "p" an item
    // played (or the user asked for one).
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("exhausted");
    QTest::newRow("nothing tried yet") << "" << 3 << false;
    QTest::newRow("every item failed") << "t2 t3 t1" << 3 << true;
    QTest::newRow("one item failed again and again") << "t1 t1 t1 t1" << 3 << false;
    QTest::newRow("repeated draws of some items") << "t2 t2 t3 t2 t3" << 3 << false;
    QTest::newRow("a play in between starts over") << "t1 t2 p t3" << 3 << false;
    QTest::newRow("every item failed after the play") << "t1 p t1 t2 t3" << 3 << true;
    QTest::newRow("items beyond a shortened list do not count") << "t4 t5 t1" << 2 << false;
    QTest::newRow("a shortened list whose items all failed") << "t4 t1 t2" << 2 << true;
    QTest::newRow("an empty list has nothing to try") << "" << 0 << true;
}

void tst_NextItem::failureGuard()
{
    QFETCH(QString, script);
    QFETCH(int, count);
    QFETCH(bool, exhausted);
    PlayFailureGuard guard;
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("p"))
            guard.reset();
        else
            guard.tried(step.mid(1).toInt());
    }
    QCOMPARE(guard.exhausted(count), exhausted);
}

// One good file among nine broken ones in random order: the draws bring runs of failures longer
// than the list, but the good file is among the items not yet tried, so the list goes on.
void tst_NextItem::randomListWithOnePlayableItemNeverGivesUp()
{
    const int count = 10;
    NextItemRule rule;
    PlayFailureGuard guard;
    int current = 0, run = 0, longestRun = 0, plays = 0;
    for (int step = 0; step < 2000; ++step) {
        current = rule.next(current, count, NextItemRule::Randomize, [](int) { return true; });
        QVERIFY(current >= 1);
        if (current == 1) {
            guard.reset();
            run = 0;
            ++plays;
            continue;
        }
        guard.tried(current);
        longestRun = qMax(longestRun, ++run);
        QVERIFY2(!guard.exhausted(count), qPrintable(QStringLiteral("gave up at step %1").arg(step)));
    }
    QVERIFY(longestRun >= count); // the case that a count of failures in a row got wrong
    QVERIFY(plays > 100);
}

QTEST_GUILESS_MAIN(tst_NextItem)
#include "tst_nextitem.moc"

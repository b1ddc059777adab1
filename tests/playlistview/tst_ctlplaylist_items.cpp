/*
 * Exercises the rows of ctlPlayList through its public calls, checking both the stored fields and
 * the DurationChange signal that carries the running total of seconds. Rows are numbered from 1.
 * Indexes 0 and -1 are accepted as "no row", while an index past the last row makes the call fail.
 * Data-driven cases pair a _data function that declares columns with a body that fetches them by
 * the same names, and most bodies build their rows with the shared fill helper. Each test builds a
 * fresh list, so no state carries from one case to the next.
 */
#include "playlisttest.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

// Items of the playlist control: adding, removing, clearing, reading back and the running total
// of durations.
class tst_ctlPlayListItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addItemOnEmptyList();
    void durationChange_data();
    void durationChange();
    void remove_data();
    void remove();
    void removeOutsideTheList_data();
    void removeOutsideTheList();
    void removeOnlyRow();
    void clear();
    void getData_data();
    void getData();
    void refreshTime_data();
    void refreshTime();
    void rowEdits_data();
    void rowEdits();
    void thirtyThousandRows();
    void sixteenBitRowLimit();
};

namespace {

// Takes the first argument of every recorded emission, in emission order, so a whole sequence of
// totals can be compared with one expected list.
QList<qint32> durations(const QSignalSpy &spy)
{
    QList<qint32> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).value<qint32>();
    return values;
}

} // namespace

// A single added row is stored but is neither selected nor playing: both stay 0, the "none" value
// for these 1-based indexes.
void tst_ctlPlayListItems::addItemOnEmptyList()
{
    ctlPlayList list;
    QVERIFY(list.AddItem(QStringLiteral("/v/a.flv"), QStringLiteral("x"), QStringLiteral("a"),
                         QStringLiteral("1024"), 7));
    QCOMPARE(list.ListCount(), 1);
    QCOMPARE(list.Selected(), 0);
    QCOMPARE(list.Playing(), 0);
    QCOMPARE(PlaylistRows::numberText(1), QStringLiteral("1. "));
    QVERIFY(!list.rows().mark(1));
    QCOMPARE(list.rows().style(1), RowStyle::Normal);
    QVERIFY(list.GetData(1));
    QCOMPARE(list.gFileName(), QStringLiteral("/v/a.flv"));
    QCOMPARE(list.gFileName2(), QStringLiteral("x"));
    QCOMPARE(list.gTitle(), QStringLiteral("a"));
    QCOMPARE(list.gTime(), QStringLiteral("1024"));
    QCOMPARE(list.gTimeInSeconds(), 7);
}

void tst_ctlPlayListItems::durationChange_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QList<qint32>>("raised");
    QTest::addColumn<qint32>("total");

    // Largest qint32, so adding any positive duration to it would overflow a 32-bit sum.
    const qint32 max = std::numeric_limits<qint32>::max();
    // Two rows of 5 seconds raise 5 and then 10, and removing row 1 raises the new total 5: one
    // emission per change.
    QTest::newRow("add 5 twice, remove one") << Script([](ctlPlayList &l) {
        fill(l, 2, 5);
        l.Remove(1);
    }) << QList<qint32>{5, 10, 5} << 5;
    QTest::newRow("clear") << Script([](ctlPlayList &l) {
        fill(l, 2, 5);
        l.Clear();
    }) << QList<qint32>{5, 10, 0} << 0;
    // Rows hold 5 + 5 = 10; refreshing row 2 to 8 seconds gives 5 + 8 = 13.
    QTest::newRow("new duration") << Script([](ctlPlayList &l) {
        fill(l, 2, 5);
        l.RefreshTime(8, QStringLiteral("0:08"), 2);
    }) << QList<qint32>{5, 10, 13} << 13;
    // Refreshing a row to the seconds it already has raises nothing, so only the emission from the
    // add remains.
    QTest::newRow("same duration") << Script([](ctlPlayList &l) {
        fill(l, 1, 5);
        l.RefreshTime(5, QStringLiteral("0:05"), 1);
    }) << QList<qint32>{5} << 5;
    // With one row, indexes 0 and -1 remove nothing and 2 is past the end, so the total never
    // changes and no signal follows.
    QTest::newRow("no row removed") << Script([](ctlPlayList &l) {
        fill(l, 1, 5);
        l.Remove(0);
        l.Remove(-1);
        l.Remove(2);
    }) << QList<qint32>{5} << 5;
    // A total past 32 bits is held at the limit and comes back exact, never wrapped.
    QTest::newRow("sum beyond 32 bits") << Script([](ctlPlayList &l) {
        // Traced: this add raises max, the next would reach max + 10 but raises max again, and
        // removing row 1 then raises exactly 10.
        l.AddItem(QStringLiteral("a"), {}, {}, {}, max);
        l.AddItem(QStringLiteral("b"), {}, {}, {}, 10);
        l.Remove(1);
    }) << QList<qint32>{max, max, 10} << 10;
}

void tst_ctlPlayListItems::durationChange()
{
    QFETCH(Script, script);
    ctlPlayList list;
    // The spy is attached before the script runs, so every emission the script causes is recorded.
    QSignalSpy spy(&list, &ctlPlayList::DurationChange);
    script(list);
    QFETCH(QList<qint32>, raised);
    QCOMPARE(durations(spy), raised);
    QFETCH(qint32, total);
    QCOMPARE(list.SkupenBaosSekund(), total);
}

void tst_ctlPlayListItems::remove_data()
{
    QTest::addColumn<int>("playing");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("playingAfter");

    // Each list names the four files left out of f1..f5 after removing the row the list is named
    // for.
    const QStringList no1{"f2", "f3", "f4", "f5"}, no2{"f1", "f3", "f4", "f5"},
        no4{"f1", "f2", "f3", "f5"}, no5{"f1", "f2", "f3", "f4"};
    // Removing row 2 while row 4 plays moves the playing row up to 3.
    QTest::newRow("above the playing row") << 4 << 0 << 2 << no2 << 3;
    // Removing the playing row itself leaves nothing playing (0).
    QTest::newRow("the playing row") << 2 << 0 << 2 << no2 << 0;
    QTest::newRow("below the playing row") << 2 << 0 << 4 << no4 << 2;
    // Removing row 1 while row 5 plays shifts the playing row to 4.
    QTest::newRow("first row, last row playing") << 5 << 0 << 1 << no1 << 4;
    QTest::newRow("last row, playing") << 5 << 0 << 5 << no5 << 0;
    // Nothing plays here, so removing the selected row 3 leaves the playing row at 0.
    QTest::newRow("the current row") << 0 << 3 << 3 << QStringList{"f1", "f2", "f4", "f5"} << 0;
    QTest::newRow("above a playing current row") << 4 << 4 << 2 << no2 << 3;
}

void tst_ctlPlayListItems::remove()
{
    QFETCH(int, playing);
    QFETCH(int, selected);
    QFETCH(int, index);
    ctlPlayList list;
    fill(list, 5);
    // Selection is set before Play. Every case expects Selected() to be 0 after the removal, even
    // when the removed row was not the selected one.
    list.SelectIndex(qint16(selected));
    list.Play(qint16(playing));
    // The spies start after setup, so only signals raised by Remove are counted, and none of
    // either kind is expected.
    QSignalSpy replay(&list, &ctlPlayList::RePlay);
    QSignalSpy repeated(&list, &ctlPlayList::PlayRequestRepeated);

    QVERIFY(list.Remove(qint16(index)));

    QFETCH(QStringList, items);
    QCOMPARE(filenames(list), items);
    QCOMPARE(list.ListCount(), 4);
    QFETCH(int, playingAfter);
    QCOMPARE(list.Playing(), playingAfter);
    // The row-level playing frame is checked against the same value as Playing(), so both must
    // move together when rows shift.
    QCOMPARE(list.rows().playingFrame(), playingAfter);
    QCOMPARE(list.Selected(), 0);
    QVERIFY(!list.NePredvajaj());
    QCOMPARE(replay.count(), 0);
    QCOMPARE(repeated.count(), 0);
}

void tst_ctlPlayListItems::removeOutsideTheList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");

    // Indexes 0 and -1 report success even though no row goes; only an index past the end returns
    // false.
    QTest::newRow("0") << 0 << true;
    QTest::newRow("-1") << -1 << true;
    QTest::newRow("beyond the last row") << 4 << false;
}

void tst_ctlPlayListItems::removeOutsideTheList()
{
    QFETCH(int, index);
    ctlPlayList list;
    fill(list, 3, 1);
    list.SelectIndex(2);
    list.Play(3);
    QSignalSpy duration(&list, &ctlPlayList::DurationChange);

    QFETCH(bool, result);
    QCOMPARE(list.Remove(qint16(index)), result);

    // In every case the rows, the selection, the playing row, the marks and the total stay as they
    // were.
    QCOMPARE(filenames(list), (QStringList{"f1", "f2", "f3"}));
    QCOMPARE(list.Selected(), 2);
    QCOMPARE(list.Playing(), 3);
    QCOMPARE(::marks(list), QStringLiteral(".I."));
    QCOMPARE(duration.count(), 0);
}

// Removing the only row also resets the playing row and the total to 0, and row 1 can no longer be
// read.
void tst_ctlPlayListItems::removeOnlyRow()
{
    ctlPlayList list;
    fill(list, 1, 4);
    list.SelectIndex(1);
    list.Play(1);
    QVERIFY(list.Remove(1));
    QCOMPARE(list.ListCount(), 0);
    QCOMPARE(list.Playing(), 0);
    QCOMPARE(list.rows().playingFrame(), 0);
    QCOMPARE(list.SkupenBaosSekund(), 0);
    QVERIFY(list.GetData(1) == false);
}

void tst_ctlPlayListItems::clear()
{
    ctlPlayList list;
    fill(list, 4, 3);
    list.SelectIndex(2);
    // Extends the selection from row 2 to row 4, so the selection-range state left by this call
    // can be checked after Clear.
    shiftClick(list, 4);
    list.Play(3);
    list.setGU(true);
    list.setMultiSelect(true);
    list.setNePredvajaj(true);
    QVERIFY(list.GetData(3));

    list.Clear();

    QCOMPARE(list.ListCount(), 0);
    QCOMPARE(list.Selected(), 0);
    QCOMPARE(list.Playing(), 0);
    QCOMPARE(list.rows().playingFrame(), 0);
    QCOMPARE(list.gFileName(), QString());
    QCOMPARE(list.gTitle(), QString());
    // After Clear the time output reads "0" rather than empty; only GetData(0) empties it, as the
    // last check shows.
    QCOMPARE(list.gTime(), QStringLiteral("0"));
    QCOMPARE(list.gTimeInSeconds(), 0);
    // What belongs to the input handling outlives the rows.
    QCOMPARE(list.prvaMultiSelect(), 2);
    QVERIFY(list.ZaZantMS());
    QVERIFY(list.GU());
    QVERIFY(list.MultiSelect());
    QCOMPARE(list.NaDonnMultiSelect(), 1);
    QVERIFY(list.NePredvajaj());

    QVERIFY(list.GetData(0));
    QCOMPARE(list.gTime(), QString());
}

void tst_ctlPlayListItems::getData_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("seconds");

    // Every case starts from the outputs of row 1.
    QTest::newRow("row 2") << 2 << true << "f2" << "2" << 9;
    // Index 0 or -1 clears every output and still succeeds.
    QTest::newRow("0 empties") << 0 << true << "" << "" << 0;
    QTest::newRow("-1 empties") << -1 << true << "" << "" << 0;
    // A failed read past the end leaves the row 1 outputs from the setup read in place.
    QTest::newRow("beyond the list keeps the last outputs") << 4 << false << "f1" << "1" << 9;
}

void tst_ctlPlayListItems::getData()
{
    QFETCH(int, index);
    ctlPlayList list;
    fill(list, 3, 9);
    QVERIFY(list.GetData(1));
    QFETCH(bool, result);
    QCOMPARE(list.GetData(qint16(index)), result);
    QFETCH(QString, filename);
    QCOMPARE(list.gFileName(), filename);
    QFETCH(QString, time);
    QCOMPARE(list.gTime(), time);
    QFETCH(int, seconds);
    QCOMPARE(list.gTimeInSeconds(), seconds);
}

void tst_ctlPlayListItems::refreshTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("total");

    // Both rows start at 5 seconds with text "old". With equal seconds the refresh still succeeds
    // but keeps "old", and the total is 5 + 5 = 10. With 65 seconds the text becomes "new" and the
    // total is 5 + 65 = 70.
    QTest::newRow("same seconds keep the old text") << 5 << "old" << 10;
    QTest::newRow("new seconds take the new text") << 65 << "new" << 70;
}

void tst_ctlPlayListItems::refreshTime()
{
    QFETCH(int, seconds);
    ctlPlayList list;
    list.AddItem(QStringLiteral("a"), {}, {}, QStringLiteral("old"), 5);
    list.AddItem(QStringLiteral("b"), {}, {}, QStringLiteral("old"), 5);
    QVERIFY(list.RefreshTime(seconds, QStringLiteral("new"), 2));
    QVERIFY(list.GetData(2));
    QFETCH(QString, time);
    QCOMPARE(list.gTime(), time);
    QCOMPARE(list.gTimeInSeconds(), seconds);
    QFETCH(int, total);
    QCOMPARE(list.SkupenBaosSekund(), total);
}

void tst_ctlPlayListItems::rowEdits_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");

    QTest::newRow("row 2") << 2 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("beyond the list") << 4 << false;
}

// The three edit calls share one index, so one expected result covers all of them.
void tst_ctlPlayListItems::rowEdits()
{
    QFETCH(int, index);
    QFETCH(bool, result);
    ctlPlayList list;
    fill(list, 3);
    QCOMPARE(list.RefreshTitle(QStringLiteral("T"), qint16(index)), result);
    QCOMPARE(list.AddFileName2(QStringLiteral("F2"), qint16(index)), result);
    QCOMPARE(list.RefreshTime(4, QStringLiteral("4s"), qint16(index)), result);

    // Only the fields asked for change; the file name and the others stay.
    for (int r = 1; r <= 3; ++r) {
        // A row counts as edited only if it is the requested index and the edits succeeded;
        // indexes 0 and 4 edit nothing.
        const bool edited = result && r == index;
        QVERIFY(list.GetData(qint16(r)));
        QCOMPARE(list.gFileName(), QStringLiteral("f%1").arg(r));
        QCOMPARE(list.gTitle(), edited ? QStringLiteral("T") : QStringLiteral("t%1").arg(r));
        QCOMPARE(list.gFileName2(), edited ? QStringLiteral("F2") : QString());
        QCOMPARE(list.gTime(), edited ? QStringLiteral("4s") : QString::number(r));
    }
    // The expected totals show that rows made by fill(list, 3) add no seconds, so the total is
    // either the 4 seconds set on the edited row or 0.
    QCOMPARE(list.SkupenBaosSekund(), result ? 4 : 0);
}

void tst_ctlPlayListItems::thirtyThousandRows()
{
    ctlPlayList list;
    // 30000 rows of 2 seconds give 60000, more than a qint16 holds, so the total must not be
    // limited to 16 bits.
    fill(list, 30000, 2);
    QCOMPARE(list.ListCount(), 30000);
    QCOMPARE(list.SkupenBaosSekund(), 60000);
    QVERIFY(list.GetData(30000));
    QCOMPARE(list.gFileName(), QStringLiteral("f30000"));

    QVERIFY(list.SelectIndex(29999));
    // Removing row 1 shifts every row up by one, so f30000 is then read back at row 29999.
    QVERIFY(list.Remove(1));
    QCOMPARE(list.ListCount(), 29999);
    QVERIFY(list.GetData(29999));
    QCOMPARE(list.gFileName(), QStringLiteral("f30000"));

    list.Clear();
    QCOMPARE(list.ListCount(), 0);
    QCOMPARE(list.SkupenBaosSekund(), 0);
    // After Clear the list accepts rows again, and numbering starts over at f1.
    fill(list, 1);
    QCOMPARE(filenames(list), QStringList{"f1"});
}

void tst_ctlPlayListItems::sixteenBitRowLimit()
{
    ctlPlayList list;
    // 32767 is the largest qint16, the type of the row indexes passed to SelectIndex, Remove and
    // GetData.
    fill(list, 32767);
    QCOMPARE(list.ListCount(), 32767);
    QSignalSpy duration(&list, &ctlPlayList::DurationChange);
    // At the limit AddItem returns false, adds no row and raises no DurationChange.
    QVERIFY(!list.AddItem(QStringLiteral("one too many"), {}, {}, {}, 1));
    QCOMPARE(list.ListCount(), 32767);
    QCOMPARE(duration.count(), 0);

    QVERIFY(list.SelectIndex(32767));
    QCOMPARE(list.Selected(), 32767);
    // The last row can still be selected and removed when the list is at the limit.
    QVERIFY(list.Remove(32767));
    QCOMPARE(list.ListCount(), 32766);
}

QTEST_MAIN(tst_ctlPlayListItems)
#include "tst_ctlplaylist_items.moc"

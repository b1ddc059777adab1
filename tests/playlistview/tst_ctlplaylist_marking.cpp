/*
 * Checks how the playlist control keeps its current row, its Ctrl and Shift marks and its playing
 * row, and how each is drawn. Every test builds a fresh ctlPlayList and fills it with rows whose
 * file names are "f" plus the 1-based row number. It then drives the list through SelectIndex,
 * Play, clicks, Remove, NoMS or MultiIzbris. The result is read back as strings with one character
 * per row, first row first: 'I' is a marked row and '.' an unmarked one. In styles, 'p' follows
 * the playing row and 'c' follows the marks.
 */
#include "playlisttest.h"

#include <QSignalSpy>
#include <QTest>

// The current row, the multi-selection and the playing mark of the playlist control, and how their
// drawing follows the items when rows are removed.
class tst_ctlPlayListMarking : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void selectIndex_data();
    void selectIndex();
    void selectIndexOfCurrentRowKeepsMultiSelection();
    void selectPlayingRow();
    void play_data();
    void play();
    void rePlayHandlerCallsBack();
    void multiSelect_data();
    void multiSelect();
    void multiSelectOutsideTheList();
    void noMS();
    void drawingAfterRemove_data();
    void drawingAfterRemove();
    void multiIzbris_data();
    void multiIzbris();
};

void tst_ctlPlayListMarking::selectIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("styles");

    // Every case starts with row 2 current.
    QTest::newRow("another row") << 4 << true << 4 << "...I." << "nnncn";
    // Row 0 is accepted and means no current row, so nothing is marked or drawn as current.
    QTest::newRow("no row") << 0 << true << 0 << "....." << "nnnnn";
    // An out-of-range index returns false and changes nothing: row 2 stays current, marked and
    // drawn 'c'.
    QTest::newRow("beyond the list") << 6 << false << 2 << ".I..." << "ncnnn";
    QTest::newRow("negative") << -1 << false << 2 << ".I..." << "ncnnn";
}

void tst_ctlPlayListMarking::selectIndex()
{
    QFETCH(int, index);
    QFETCH(int, selected);
    ctlPlayList list;
    fill(list, 5);
    QVERIFY(list.SelectIndex(2));
    QFETCH(bool, result);
    // SelectIndex takes a qint16, so the int column is narrowed first; the returned bool says
    // whether the index was taken.
    QCOMPARE(list.SelectIndex(qint16(index)), result);
    QCOMPARE(list.Selected(), selected);
    // After a plain selection, prvaMultiSelect equals the current row, and the marks and the
    // highlight are the same string.
    QCOMPARE(list.prvaMultiSelect(), selected);
    QFETCH(QString, marks);
    QCOMPARE(::marks(list), marks);
    QCOMPARE(::selection(list), marks);
    QFETCH(QString, styles);
    QCOMPARE(::styles(list.rows()), styles);
}

void tst_ctlPlayListMarking::selectIndexOfCurrentRowKeepsMultiSelection()
{
    ctlPlayList list;
    fill(list, 5);
    list.SelectIndex(2);
    ctrlClick(list, 4);
    // Selecting the row that is already current returns true and keeps the Ctrl mark on row 4, so
    // the multi-selection survives.
    QVERIFY(list.SelectIndex(2));
    QVERIFY(list.ZaZantMS());
    QCOMPARE(::marks(list), QStringLiteral(".I.I."));

    // Selecting any other row drops every mark except the new current row and ends the
    // multi-selection.
    QVERIFY(list.SelectIndex(3));
    QVERIFY(!list.ZaZantMS());
    QCOMPARE(::marks(list), QStringLiteral("..I.."));
}

void tst_ctlPlayListMarking::selectPlayingRow()
{
    ctlPlayList list;
    fill(list, 5);
    list.Play(3);
    list.SelectIndex(3);
    // The playing style wins over the current style, while the selection and the current backdrop
    // are still drawn on the same row.
    QCOMPARE(list.rows().style(3), RowStyle::Playing);
    QVERIFY(list.rows().selectionShown(3));
    QVERIFY(list.rows().currentBackdrop(3));

    // Once row 1 is current, row 3 keeps only its playing style.
    list.SelectIndex(1);
    QCOMPARE(list.rows().style(3), RowStyle::Playing);
    QVERIFY(!list.rows().selectionShown(3));
    QVERIFY(!list.rows().currentBackdrop(3));
}

void tst_ctlPlayListMarking::play_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QList<int>>("calls");
    QTest::addColumn<QStringList>("raised");
    QTest::addColumn<int>("playing");
    QTest::addColumn<QString>("styles");

    // Playing the playing row again raises RePlay the first time and PlayRequestRepeated the
    // second.
    QTest::newRow("same row twice") << 0 << false << QList<int>{3, 3}
                                    << QStringList{"RePlay f3", "PlayRequestRepeated"} << 3
                                    << "nnpnn";
    QTest::newRow("another row") << 0 << false << QList<int>{2, 4}
                                 << QStringList{"RePlay f2", "RePlay f4"} << 4 << "nnnpn";
    QTest::newRow("from the current row") << 2 << false << QList<int>{2, 4}
                                          << QStringList{"RePlay f2", "RePlay f4"} << 4 << "ncnpn";
    // Play(0) with nothing playing raises only PlayRequestRepeated and leaves Playing() at 0.
    QTest::newRow("0 while nothing plays") << 0 << false << QList<int>{0}
                                           << QStringList{"PlayRequestRepeated"} << 0 << "nnnnn";
    // A negative index raises nothing; in the next case Play(6) on five rows is ignored and row 2
    // keeps playing.
    QTest::newRow("negative") << 0 << false << QList<int>{-1} << QStringList{} << 0 << "nnnnn";
    QTest::newRow("beyond the list") << 0 << false << QList<int>{2, 6} << QStringList{"RePlay f2"}
                                     << 2 << "npnnn";
    // With setNePredvajaj(true), Play still moves the playing row and its style but raises no
    // signal, not even for the same row.
    QTest::newRow("quietly moved") << 0 << true << QList<int>{2, 4} << QStringList{} << 4
                                   << "nnnpn";
    QTest::newRow("quietly the same row") << 0 << true << QList<int>{2, 2} << QStringList{} << 2
                                          << "npnnn";
}

void tst_ctlPlayListMarking::play()
{
    QFETCH(int, selected);
    ctlPlayList list;
    fill(list, 5);
    list.SelectIndex(qint16(selected));
    QFETCH(bool, quiet);
    list.setNePredvajaj(quiet);
    QStringList log;
    // Both signals log into one list, so the test checks which ones were raised and in what order.
    connect(&list, &ctlPlayList::RePlay, &list,
            [&](const QString &f) { log << QStringLiteral("RePlay ") + f; });
    connect(&list, &ctlPlayList::PlayRequestRepeated, &list,
            [&] { log << QStringLiteral("PlayRequestRepeated"); });

    QFETCH(QList<int>, calls);
    for (int index : calls)
        list.Play(qint16(index));

    QFETCH(QStringList, raised);
    QCOMPARE(log, raised);
    QFETCH(int, playing);
    QCOMPARE(list.Playing(), playing);
    // The drawn playing frame must match Playing().
    QCOMPARE(list.rows().playingFrame(), playing);
    QFETCH(QString, styles);
    QCOMPARE(::styles(list.rows()), styles);
    // Play never moves the current row: Selected() stays at what SelectIndex set before the calls.
    QCOMPARE(list.Selected(), selected);
}

void tst_ctlPlayListMarking::rePlayHandlerCallsBack()
{
    // The host plays its current row: it reads the row and selects it from inside the event.
    ctlPlayList list;
    fill(list, 5);
    int playingSeen = -1;
    // The handler runs inside Play(3), so Playing() must already be 3 there, and GetData and
    // SelectIndex must work when called from within the signal.
    connect(&list, &ctlPlayList::RePlay, &list, [&](const QString &) {
        playingSeen = list.Playing();
        QVERIFY(list.GetData(list.Playing()));
        QVERIFY(list.SelectIndex(list.Playing()));
    });
    list.Play(3);
    QCOMPARE(playingSeen, 3);
    QCOMPARE(list.Selected(), 3);
    // After the handler, gFileName() gives the third row's file, "f3".
    QCOMPARE(list.gFileName(), QStringLiteral("f3"));
    QCOMPARE(list.rows().style(3), RowStyle::Playing);
    QVERIFY(list.rows().selectionShown(3));
}

void tst_ctlPlayListMarking::multiSelect_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("playing");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("styles");

    // Clicks: S with Shift held, C with Ctrl held, then the row.
    QTest::newRow("shift range") << 2 << 0 << QStringList{"S5"} << ".IIII." << ".III.."
                                 << "nccccn";
    // Shift to row 3 after row 5 shrinks the range to rows 2–3. A line is drawn on each marked row
    // whose next row is also marked, so only row 2 gets one.
    QTest::newRow("shift range shrinks") << 2 << 0 << QStringList{"S5", "S3"} << ".II..."
                                         << ".I...." << "nccnnn";
    QTest::newRow("shift range upwards") << 4 << 0 << QStringList{"S1"} << "IIII.." << "III..."
                                         << "ccccnn";
    // The playing row inside the range is marked but keeps its 'p' style.
    QTest::newRow("shift range over the playing row") << 2 << 4 << QStringList{"S5"} << ".IIII."
                                                      << ".III.." << "nccpcn";
    // Ctrl marks row 4 alone; rows 2 and 4 are not adjacent, so no line is drawn.
    QTest::newRow("ctrl marks") << 2 << 0 << QStringList{"C4"} << ".I.I.." << "......"
                                << "ncncnn";
    QTest::newRow("ctrl unmarks") << 2 << 0 << QStringList{"C4", "C4"} << ".I...." << "......"
                                  << "ncnnnn";
    QTest::newRow("ctrl joins neighbours") << 2 << 0 << QStringList{"C3"} << ".II..." << ".I...."
                                           << "nccnnn";
    // Ctrl on the current row unmarks it too, leaving no mark at all. The multi-selection still
    // counts as on and row 2 stays current.
    QTest::newRow("ctrl unmarks the current row") << 2 << 0 << QStringList{"C2"} << "......"
                                                  << "......" << "nnnnnn";
    QTest::newRow("ctrl extends a shift range") << 2 << 0 << QStringList{"S4", "C5"} << ".IIII."
                                                << ".III.." << "nccccn";
    // A Shift click drops earlier Ctrl marks: row 6 loses its mark when the range 2–3 is made.
    QTest::newRow("shift drops marks outside the range") << 2 << 0 << QStringList{"C6", "S3"}
                                                         << ".II..." << ".I...." << "nccnnn";
    QTest::newRow("ctrl unmarks the playing row") << 2 << 4 << QStringList{"C4", "C4"} << ".I...."
                                                  << "......" << "ncnpnn";
}

void tst_ctlPlayListMarking::multiSelect()
{
    QFETCH(int, current);
    QFETCH(int, playing);
    ctlPlayList list;
    fill(list, 6);
    list.SelectIndex(qint16(current));
    // The playing row is set in quiet mode so Play raises no signal; quiet mode is turned off
    // again before the clicks.
    list.setNePredvajaj(true);
    list.Play(qint16(playing));
    list.setNePredvajaj(false);

    QFETCH(QStringList, clicks);
    for (const QString &click : clicks) {
        // Each click string is a modifier letter followed by the 1-based row, e.g. "S5" gives
        // shiftClick(list, 5).
        const int row = click.mid(1).toInt();
        if (click.startsWith(QLatin1Char('S')))
            shiftClick(list, row);
        else
            ctrlClick(list, row);
    }

    QFETCH(QString, marks);
    QCOMPARE(::marks(list), marks);
    QCOMPARE(::selection(list), marks);
    QFETCH(QString, lines);
    QCOMPARE(::separators(list), lines);
    QFETCH(QString, styles);
    QCOMPARE(::styles(list.rows()), styles);
    // After any click the multi-selection is on, and both Selected() and prvaMultiSelect stay at
    // the row chosen before the clicks.
    QVERIFY(list.ZaZantMS());
    QCOMPARE(list.Selected(), current);
    QCOMPARE(list.prvaMultiSelect(), current);
}

void tst_ctlPlayListMarking::multiSelectOutsideTheList()
{
    ctlPlayList list;
    fill(list, 3);
    list.SelectIndex(1);
    list.setNaDonnMultiSelect(1);
    // MS on row 0 and on row 4 of a three-row list both return false and start no multi-selection.
    QVERIFY(!list.MS(0));
    QVERIFY(!list.MS(4));
    QVERIFY(!list.ZaZantMS());
    QCOMPARE(::marks(list), QStringLiteral("I.."));
}

void tst_ctlPlayListMarking::noMS()
{
    ctlPlayList list;
    fill(list, 6);
    list.SelectIndex(2);
    ctrlClick(list, 4);
    ctrlClick(list, 5);
    // NoMS clears the Ctrl marks on rows 4 and 5 and their line, but keeps row 2 current and
    // marked.
    list.NoMS();
    QVERIFY(!list.ZaZantMS());
    QCOMPARE(::marks(list), QStringLiteral(".I...."));
    QCOMPARE(::selection(list), QStringLiteral(".I...."));
    QCOMPARE(::separators(list), QStringLiteral("......"));
    QCOMPARE(list.Selected(), 2);
}

void tst_ctlPlayListMarking::drawingAfterRemove_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("styles");

    // Highlights, lines and styles go with their items, as marks do: no row is drawn as marked,
    // current or playing when it is not.
    QTest::newRow("marked rows") << Script([](ctlPlayList &l) {
        // Removing row 1 shifts rows 3 and 5 up to rows 2 and 4, and their marks and 'c' styles
        // move with them.
        l.SelectIndex(3);
        ctrlClick(l, 5);
        l.Remove(1);
    }) << ".I.I." << ".I.I." << "....." << "ncncn";
    QTest::newRow("marked rows, selection ended") << Script([](ctlPlayList &l) {
        l.SelectIndex(3);
        ctrlClick(l, 5);
        l.Remove(1);
        l.NoMS();
    }) << "....." << "....." << "....." << "nnnnn";
    QTest::newRow("the current row of a multi-selection") << Script([](ctlPlayList &l) {
        // Removing the current row 2 moves the marked rows 4 and 5 up to rows 3 and 4, which stay
        // marked and joined by a line on row 3.
        l.SelectIndex(2);
        ctrlClick(l, 4);
        ctrlClick(l, 5);
        l.Remove(2);
    }) << "..II." << "..II." << "..I.." << "nnccn";
    QTest::newRow("the last of a block of marked rows") << Script([](ctlPlayList &l) {
        // Removing row 4, the last row of the Shift block 2–4, leaves rows 2–3 marked with a line
        // only on row 2.
        l.SelectIndex(2);
        shiftClick(l, 4);
        l.Remove(4);
    }) << ".II.." << ".II.." << ".I..." << "nccnn";
    QTest::newRow("a Shift range, one row after another") << Script([](ctlPlayList &l) {
        // MultiIzbris on six rows with rows 2–3 marked leaves four rows, none of them marked.
        l.SelectIndex(2);
        shiftClick(l, 3);
        l.MultiIzbris();
    }) << "...." << "...." << "...." << "nnnn";
    QTest::newRow("the playing row") << Script([](ctlPlayList &l) {
        // Removing the playing row leaves no row drawn as playing.
        l.Play(2);
        l.Remove(2);
    }) << "....." << "....." << "....." << "nnnnn";
    QTest::newRow("above the playing row") << Script([](ctlPlayList &l) {
        // Removing row 2 moves the playing row 5 up to row 4.
        l.Play(5);
        l.Remove(2);
    }) << "....." << "....." << "....." << "nnnpn";
    QTest::newRow("above a playing current row") << Script([](ctlPlayList &l) {
        // The playing current row 4 becomes row 3 and stays drawn as playing, but after the
        // removal no row is marked.
        l.SelectIndex(4);
        l.Play(4);
        l.Remove(2);
    }) << "....." << "....." << "....." << "nnpnn";
}

void tst_ctlPlayListMarking::drawingAfterRemove()
{
    // Script is a callable taking the list; each data row's script builds the state under test.
    QFETCH(Script, script);
    ctlPlayList list;
    fill(list, 6);
    script(list);
    // QTEST compares against the named data column, so marks, highlight, lines and styles each
    // have their own expectation.
    QTEST(::marks(list), "marks");
    QTEST(::selection(list), "highlight");
    QTEST(::separators(list), "lines");
    QTEST(::styles(list.rows()), "styles");
    // The drawn playing frame must follow Playing() after every kind of removal.
    QCOMPARE(list.rows().playingFrame(), int(list.Playing()));
}

void tst_ctlPlayListMarking::multiIzbris_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("items");

    // Removes the current row 2 and the Ctrl-marked rows 5 and 6, so f2, f5 and f6 go.
    QTest::newRow("current row and marks") << Script([](ctlPlayList &l) {
        l.SelectIndex(2);
        ctrlClick(l, 5);
        ctrlClick(l, 6);
    }) << QStringList{"f1", "f3", "f4", "f7", "f8"};
    QTest::newRow("shift range to the end") << Script([](ctlPlayList &l) {
        l.SelectIndex(6);
        shiftClick(l, 8);
    }) << QStringList{"f1", "f2", "f3", "f4", "f5"};
    QTest::newRow("current row only") << Script([](ctlPlayList &l) { l.SelectIndex(4); })
                                      << QStringList{"f1", "f2", "f3", "f5", "f6", "f7", "f8"};
    // Ctrl-unmarking the current row 4 does not spare it: MultiIzbris removes f4 along with the
    // marked f7.
    QTest::newRow("current row unmarked by ctrl") << Script([](ctlPlayList &l) {
        l.SelectIndex(4);
        ctrlClick(l, 4);
        ctrlClick(l, 7);
    }) << QStringList{"f1", "f2", "f3", "f5", "f6", "f8"};
    // A removal leaves marks but no current row; the last row is examined all the same.
    QTest::newRow("no current row, last row marked") << Script([](ctlPlayList &l) {
        // After Remove(1) the rows shift up, so the marks sit on f3, f5 and f8 (rows 2, 4 and 7),
        // and those three go.
        l.SelectIndex(3);
        ctrlClick(l, 5);
        ctrlClick(l, 8);
        l.Remove(1);
    }) << QStringList{"f2", "f4", "f6", "f7"};
    // With no current row and no marks, nothing is removed.
    QTest::newRow("nothing") << Script([](ctlPlayList &) {})
                             << QStringList{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8"};
}

void tst_ctlPlayListMarking::multiIzbris()
{
    QFETCH(Script, script);
    ctlPlayList list;
    fill(list, 8);
    script(list);
    // The multi-selection flag is recorded first, because MultiIzbris must leave it as it found
    // it.
    const bool shown = list.ZaZantMS();

    list.MultiIzbris();

    QFETCH(QStringList, items);
    QCOMPARE(filenames(list), items);
    QCOMPARE(list.ListCount(), items.size());
    // Afterwards no row is current, marked or joined by a line, whatever was removed.
    QCOMPARE(list.Selected(), 0);
    QCOMPARE(::marks(list), QString(items.size(), QLatin1Char('.')));
    QCOMPARE(::separators(list), QString(items.size(), QLatin1Char('.')));
    QCOMPARE(list.ZaZantMS(), shown);
}

QTEST_MAIN(tst_ctlPlayListMarking)
#include "tst_ctlplaylist_marking.moc"

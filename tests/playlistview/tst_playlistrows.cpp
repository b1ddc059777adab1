/*
 * Checks PlaylistRows, which keeps one item and its drawing state (mark, shown selection, style,
 * separator line below, playing frame) for each 1-based row. Small helpers spell a whole list as
 * one string with a character per row, so each case compares every row at once. fourRows gives the
 * common start of items A to D with row 2 marked. The cases drive removeAt, moveItem, the
 * highlight, markRow and unhighlight transitions, joinMarkedRows and clear, and read the state
 * back through the same accessors.
 */
#include "playlistrows.h"

#include <QTest>

// The row model on its own: a removal takes a row's drawing state away with its item, a move leaves
// marks and drawing with the positions, and each drawing transition respects the playing style.
class tst_PlaylistRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void removeTakesDrawingWithTheItem_data();
    void removeTakesDrawingWithTheItem();
    void removeJoinsTheLinesAtTheGap_data();
    void removeJoinsTheLinesAtTheGap();
    void moveKeepsMarksAndDrawingByPosition_data();
    void moveKeepsMarksAndDrawingByPosition();
    void transitions_data();
    void transitions();
    void joinMarkedRows_data();
    void joinMarkedRows();
    void clearStartsAfresh();
    void numberText();
};

namespace {

// Concatenates each row's Filename, so one-letter names spell the order of the items, such as
// "ABCD".
QString names(const PlaylistRows &rows)
{
    QString s;
    for (int r = 1; r <= rows.count(); ++r)
        s += rows.item(r).Filename;
    return s;
}

// One character per row: 'I' where the selection background is shown, '.' elsewhere.
QString shown(const PlaylistRows &rows)
{
    QString s;
    for (int r = 1; r <= rows.count(); ++r)
        s += rows.selectionShown(r) ? QLatin1Char('I') : QLatin1Char('.');
    return s;
}

// Same encoding as shown(), but for the mark, so the two strings can be compared to each other.
QString marked(const PlaylistRows &rows)
{
    QString s;
    for (int r = 1; r <= rows.count(); ++r)
        s += rows.mark(r) ? QLatin1Char('I') : QLatin1Char('.');
    return s;
}

// Items A..D, with item B marked and position 2 highlighted.
PlaylistRows fourRows()
{
    PlaylistRows rows;
    for (QChar c : QStringLiteral("ABCD"))
        rows.append(RowItem{QString(c), {}, {}, {}, 0, false});
    // Passing false marks row 2 as a row that is not playing, which also shows its selection, so
    // both marked() and shown() read ".I..".
    rows.markRow(2, false);
    return rows;
}

} // namespace

void tst_PlaylistRows::removeTakesDrawingWithTheItem_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("frame"); // around item C, on row 3, before the removal

    // Item C starts on row 3 with Playing style and the frame on 3. Removing a row above it moves
    // the frame to 2, and removing C itself leaves a frame of 0. B's mark goes with B, so removing
    // A puts it on row 1.
    QTest::newRow("first") << 1 << "BCD" << "I.." << 2;
    QTest::newRow("the marked one") << 2 << "ACD" << "..." << 2;
    QTest::newRow("the playing one") << 3 << "ABD" << ".I." << 0;
    QTest::newRow("last") << 4 << "ABC" << ".I." << 3;
}

void tst_PlaylistRows::removeTakesDrawingWithTheItem()
{
    QFETCH(int, row);
    PlaylistRows rows = fourRows();
    rows.setStyle(3, RowStyle::Playing);
    rows.setPlayingFrame(3);
    rows.removeAt(row);
    QFETCH(QString, items);
    QCOMPARE(names(rows), items);
    QFETCH(QString, marks);
    QCOMPARE(marked(rows), marks);
    // The shown selection is checked against the same string as the marks, so it must travel with
    // its item too.
    QCOMPARE(shown(rows), marks);
    QFETCH(int, frame);
    QCOMPARE(rows.playingFrame(), frame);
    // Only the frame's row may keep Playing style, and with a frame of 0 no row does.
    for (int r = 1; r <= rows.count(); ++r)
        QCOMPARE(rows.style(r) == RowStyle::Playing, r == frame);
}

void tst_PlaylistRows::removeJoinsTheLinesAtTheGap_data()
{
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("lines");

    // After a removal, the row above the gap is joined anew with the row that now follows it. In
    // "II.II", removing row 3 puts row 2 above a marked row, giving "III.". In "..III", removing
    // row 5 leaves row 4 last with no row below, so its line goes.
    QTest::newRow("the end of a block") << "III.." << 3 << "I...";
    QTest::newRow("inside a block") << ".III." << 3 << ".I..";
    QTest::newRow("an unmarked row between two blocks") << "II.II" << 3 << "III.";
    QTest::newRow("the first row") << "II..." << 1 << "....";
    QTest::newRow("the last row") << "..III" << 5 << "..I.";
}

void tst_PlaylistRows::removeJoinsTheLinesAtTheGap()
{
    QFETCH(QString, marks);
    PlaylistRows rows;
    // Rows start as empty items, marked where the string has 'I'; their separators are left as
    // append gives them.
    for (QChar c : marks) {
        rows.append({});
        if (c == QLatin1Char('I'))
            rows.markRow(rows.count(), false);
    }
    rows.joinMarkedRows();
    QFETCH(int, row);
    rows.removeAt(row);
    QString got;
    for (int r = 1; r <= rows.count(); ++r)
        got += rows.separatorBelow(r) ? QLatin1Char('I') : QLatin1Char('.');
    QTEST(got, "lines");
}

void tst_PlaylistRows::moveKeepsMarksAndDrawingByPosition_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("items");

    // moveItem takes the item out at from and inserts it at to: moving 1 to 3 in ABCD gives BCAD.
    // Marks and shown selection stay on position 2 whatever item lands there.
    QTest::newRow("down the list") << 1 << 3 << "BCAD";
    QTest::newRow("up the list") << 4 << 2 << "ADBC";
    QTest::newRow("first to last") << 1 << 4 << "BCDA";
    QTest::newRow("last to first") << 4 << 1 << "DABC";
    QTest::newRow("onto itself") << 2 << 2 << "ABCD";
}

void tst_PlaylistRows::moveKeepsMarksAndDrawingByPosition()
{
    QFETCH(int, from);
    QFETCH(int, to);
    PlaylistRows rows = fourRows();
    // Every field of C is set so the check below can find it wherever C lands; its row is its
    // index in the expected string plus 1.
    rows.item(3).FileName2 = QStringLiteral("second");
    rows.item(3).Title = QStringLiteral("title");
    rows.item(3).Time = QStringLiteral("1:00");
    rows.item(3).TimeInSeconds = 60;
    rows.moveItem(from, to);
    QFETCH(QString, items);
    QCOMPARE(names(rows), items);
    // Every field moves with its item.
    const int c = int(items.indexOf(QLatin1Char('C'))) + 1;
    QCOMPARE(rows.item(c).FileName2, QStringLiteral("second"));
    QCOMPARE(rows.item(c).Title, QStringLiteral("title"));
    QCOMPARE(rows.item(c).Time, QStringLiteral("1:00"));
    QCOMPARE(rows.item(c).TimeInSeconds, 60);
    QCOMPARE(marked(rows), QStringLiteral(".I.."));
    QCOMPARE(shown(rows), QStringLiteral(".I.."));
}

void tst_PlaylistRows::transitions_data()
{
    QTest::addColumn<bool>("startHighlighted");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("transition");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("selectionShown");
    QTest::addColumn<bool>("ellipsisOnSelection");
    QTest::addColumn<bool>("mark");

    const int normal = int(RowStyle::Normal), current = int(RowStyle::Current),
              playing = int(RowStyle::Playing);
    // A playing row keeps Playing style through every transition; otherwise highlight and markRow
    // give Current and unhighlight gives Normal. highlight and markRow differ only in
    // ellipsisOnSelection, which markRow leaves off.
    QTest::newRow("highlight") << false << false << "highlight" << current << true << true << true;
    QTest::newRow("highlight playing row") << false << true << "highlight" << playing << true << true
                                           << true;
    QTest::newRow("mark keeps pane-coloured ellipsis") << false << false << "markRow" << current
                                                       << true << false << true;
    QTest::newRow("mark playing row") << false << true << "markRow" << playing << true << false
                                      << true;
    QTest::newRow("unhighlight") << true << false << "unhighlight" << normal << false << false
                                 << false;
    QTest::newRow("unhighlight playing row") << true << true << "unhighlight" << playing << false
                                             << false << false;
}

void tst_PlaylistRows::transitions()
{
    QFETCH(bool, startHighlighted);
    QFETCH(bool, playing);
    QFETCH(QString, transition);
    PlaylistRows rows;
    rows.append({});
    // The same playing flag sets the style here and is passed to every call below, so the style
    // and the argument agree.
    if (playing)
        rows.setStyle(1, RowStyle::Playing);
    if (startHighlighted)
        rows.highlight(1, playing);

    if (transition == QLatin1String("highlight"))
        rows.highlight(1, playing);
    else if (transition == QLatin1String("markRow"))
        rows.markRow(1, playing);
    else
        rows.unhighlight(1, playing);

    QFETCH(int, style);
    QCOMPARE(int(rows.style(1)), style);
    QFETCH(bool, selectionShown);
    QCOMPARE(rows.selectionShown(1), selectionShown);
    // The time backdrop goes with the selection background in every transition.
    QCOMPARE(rows.currentBackdrop(1), selectionShown);
    QFETCH(bool, ellipsisOnSelection);
    QCOMPARE(rows.ellipsisOnSelection(1), ellipsisOnSelection);
    QFETCH(bool, mark);
    QCOMPARE(rows.mark(1), mark);
}

void tst_PlaylistRows::joinMarkedRows_data()
{
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("lines");

    // Every line starts shown: the last row has no row below it and keeps whatever it had.
    QTest::newRow("two blocks") << "II.II" << "I..II";
    QTest::newRow("nothing marked") << "....." << "....I";
    QTest::newRow("isolated marks") << "I.I.I" << "....I";
    QTest::newRow("one row") << "I" << "I";
}

void tst_PlaylistRows::joinMarkedRows()
{
    QFETCH(QString, marks);
    PlaylistRows rows;
    for (QChar c : marks) {
        rows.append({});
        // Each row first gets its line, so every line that joinMarkedRows clears shows in the
        // result.
        rows.setSeparatorBelow(rows.count(), true);
        if (c == QLatin1Char('I'))
            rows.markRow(rows.count(), false);
    }
    rows.joinMarkedRows();
    QString got;
    for (int r = 1; r <= rows.count(); ++r)
        got += rows.separatorBelow(r) ? QLatin1Char('I') : QLatin1Char('.');
    QFETCH(QString, lines);
    QCOMPARE(got, lines);
}

void tst_PlaylistRows::clearStartsAfresh()
{
    PlaylistRows rows = fourRows();
    // After clear, the count and the playing frame are 0. A row appended next shows no selection
    // and has Normal style, so no drawing state from fourRows survives.
    rows.setPlayingFrame(4);
    rows.clear();
    QCOMPARE(rows.count(), 0);
    QCOMPARE(rows.playingFrame(), 0);
    rows.append(RowItem{QStringLiteral("E"), {}, {}, {}, 0, false});
    QCOMPARE(shown(rows), QStringLiteral("."));
    QCOMPARE(rows.style(1), RowStyle::Normal);
}

void tst_PlaylistRows::numberText()
{
    // The number is followed by ". " without padding, even at five digits.
    QCOMPARE(PlaylistRows::numberText(1), QStringLiteral("1. "));
    QCOMPARE(PlaylistRows::numberText(30000), QStringLiteral("30000. "));
}

QTEST_GUILESS_MAIN(tst_PlaylistRows)
#include "tst_playlistrows.moc"

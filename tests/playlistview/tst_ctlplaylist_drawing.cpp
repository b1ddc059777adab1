/*
 * Checks how the playlist control lays out and paints its rows, both through its own geometry and
 * through screenshots. It covers label heights and row rectangles measured with the real fonts,
 * how those rectangles follow a resize, when the background pane shows and how tall the content
 * is, and where Offset lands when a row is selected, played or removed. It also checks which
 * colour sits at chosen pixels of each row state. Row rectangles from rowGeometry are passed
 * through viewY before colourAt reads shot's image, so every pixel check goes through the current
 * Offset. Each test builds its own ctlPlayList, so no state carries over between them.
 */
#include "drawingtest.h"
#include "playlisttest.h"

#include <QSignalSpy>

// Rows on the real control: their geometry with real fonts, the pane's height and visibility,
// scrolling a row into view, the scroll clamp after a removal, and what the painted rows show, also
// once rows have been removed.
class tst_ctlPlayListDrawing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void labelsAreEquallyTall();
    void rowGeometryFollowsThePane();
    void titleFollowsItsNumberInEveryStyle();
    void ellipsisOfALongTitle();
    void poravnajAfterThePaneGrew();
    void pane();
    void selectIndexScrollsIntoView_data();
    void selectIndexScrollsIntoView();
    void playScrollsThePlayingRowIntoView();
    void removeClampsTheScroll();
    void painting_data();
    void painting();
    void paintingAtTwiceTheScale_data();
    void paintingAtTwiceTheScale();
    void paintingFarDownALongList();
    void nothingStaysHighlightedAfterARemove();
};

namespace {

// Eight rows on screen, one in each state a row can be drawn in: row 2 current, row 4 playing,
// rows 6 and 7 marked, the others plain.
void showEveryRowState(ctlPlayList &list)
{
    showAt(list, 200, 300);
    fill(list, 8);
    // Play runs while setNePredvajaj(true) is in force, and the flag is set back to false at once.
    // The SelectIndex and the Ctrl clicks that follow therefore run with it cleared.
    list.setNePredvajaj(true);
    list.Play(4);
    list.setNePredvajaj(false);
    list.SelectIndex(2);
    ctrlClick(list, 6);
    ctrlClick(list, 7);
}

} // namespace

// Runs on a control that was never shown. Every label, in each of the three row styles and each of
// the three kinds, must be numberHeight tall, and titleHeight must match. So a row's height does
// not change with the style it is drawn in.
void tst_ctlPlayListDrawing::labelsAreEquallyTall()
{
    ctlPlayList list;
    const int N = list.rowMetrics().numberHeight;
    // Guards against a zero metric, for which every height comparison below would hold trivially.
    QVERIFY(N > 0);
    QCOMPARE(list.rowMetrics().titleHeight, N);
    for (RowStyle s : {RowStyle::Normal, RowStyle::Current, RowStyle::Playing}) {
        for (LabelKind k : {LabelKind::Title, LabelKind::Number, LabelKind::Time})
            QCOMPARE(list.labelMetrics(s, k).height(), N);
    }
}

// Worked through for N = 14. Row 3's number and time start at pane y 33, and its selection
// background spans y 32 to 48 (17 lines). The time column runs from x 171 to 198 in the 200-wide
// pane. ContentH for three rows is 16 × 3 + 1 = 49.
void tst_ctlPlayListDrawing::rowGeometryFollowsThePane()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    fill(list, 3);
    const int N = list.rowMetrics().numberHeight;
    const RowGeometry g = list.rowGeometry(3);
    QCOMPARE(g.number.topLeft(), QPoint(2, (N + 2) * 2 + 1));
    // The time column runs from x = width − 29 to width − 2, independent of the row and of the
    // font height.
    QCOMPARE(g.time, QRect(200 - 30 + 1, (N + 2) * 2 + 1, 28, N));
    // The selection background is one line taller than the N + 2 pitch, so its bottom line is the
    // next row's first line. The painting tests read that shared line as the border or joining
    // line between rows.
    QCOMPARE(g.selectionBackground, QRect(0, (N + 2) * 2, 200, N + 3));
    QCOMPARE(list.ContentH(), (N + 2) * 3 + 1);
}

// Rows 1, 10 and 11 are drawn in the normal, current and playing styles, and 10 and 11 also have
// two-digit numbers. Each title must start on the pixel right after its number. The number's width
// must be the advance of "r. " in that style's own number font, so a wider font in one style moves
// the title with it.
void tst_ctlPlayListDrawing::titleFollowsItsNumberInEveryStyle()
{
    ctlPlayList list;
    fill(list, 12);
    list.SelectIndex(10);
    list.setNePredvajaj(true);
    list.Play(11);
    for (int r : {1, 10, 11}) {
        const RowGeometry g = list.rowGeometry(r);
        QCOMPARE(g.title.left(), g.number.left() + g.number.width());
        QCOMPARE(g.number.width(),
                 list.labelMetrics(list.rows().style(r), LabelKind::Number)
                     .horizontalAdvance(QString::number(r) + ". "));
    }
}

// Row 1's short title fits the 200-pixel row and row 2's does not. Only the cut title gets an
// ellipsis, and its last pixel is the one just left of the time column.
void tst_ctlPlayListDrawing::ellipsisOfALongTitle()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    list.AddItem("a", {}, "Short", "1", 0);
    list.AddItem("b", {}, "A title far too long to fit into this narrow row", "1", 0);
    QVERIFY(!list.rowGeometry(1).ellipsisShown);
    const RowGeometry g = list.rowGeometry(2);
    QVERIFY(g.ellipsisShown);
    QCOMPARE(g.ellipsis.right() + 1, g.time.left());

    // RefreshTitle reports true for row 2, and the new, shorter title no longer needs the
    // ellipsis.
    QVERIFY(list.RefreshTitle("Now short", 2));
    QVERIFY(!list.rowGeometry(2).ellipsisShown);
}

// Widens the shown control by 20 pixels with row 1 current and its title cut. paneWidth follows
// the control's width. The rectangles anchored to the right edge (time, ellipsis, time backdrop)
// move right by 20. The full-width selection background and overlay keep their left edge and grow
// by 20.
void tst_ctlPlayListDrawing::poravnajAfterThePaneGrew()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    list.AddItem("a", {}, "A title far too long to fit into this narrow row", "1", 0);
    list.SelectIndex(1);
    const RowGeometry before = list.rowGeometry(1);
    list.resize(220, 300);
    QCOMPARE(list.paneWidth(), 220);
    const RowGeometry after = list.rowGeometry(1);
    QCOMPARE(after.time, before.time.translated(20, 0));
    QCOMPARE(after.ellipsis, before.ellipsis.translated(20, 0));
    QCOMPARE(after.timeBackdrop, before.timeBackdrop.translated(20, 0));
    QCOMPARE(after.selectionBackground, before.selectionBackground.adjusted(0, 0, 20, 0));
    QCOMPARE(after.overlay, before.overlay.adjusted(0, 0, 20, 0));
}

// The background pane (PicOzadje) is hidden while the list is empty, and ContentH is pitch × rows
// + 1 while rows remain. Removing row 1 three times walks the list from three rows down to none.
void tst_ctlPlayListDrawing::pane()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    QVERIFY(!list.PicOzadje()->isVisible());
    QCOMPARE(list.ContentH(), 0);
    fill(list, 3);
    QVERIFY(list.PicOzadje()->isVisible());
    QCOMPARE(list.ContentH(), pitch(list) * 3 + 1);

    QVERIFY(list.Remove(1));
    QCOMPARE(list.ContentH(), pitch(list) * 2 + 1);
    QVERIFY(list.Remove(1));
    QVERIFY(list.Remove(1));
    // The last removal hides the pane and leaves its height.
    QVERIFY(!list.PicOzadje()->isVisible());
    QCOMPARE(list.ContentH(), pitch(list) + 1);

    // Refilling and selecting row 30 scrolls the list to a negative Offset. Clear must then reset
    // Offset and ContentH to 0 as well as hide the pane.
    fill(list, 30);
    list.SelectIndex(30);
    QVERIFY(list.Offset() < 0);
    list.Clear();
    QVERIFY(!list.PicOzadje()->isVisible());
    QCOMPARE(list.ContentH(), 0);
    QCOMPARE(list.Offset(), 0);
}

// Each case selects `from` first, then `row`. rowsFromTheEnd n expects Offset = 100 − n × pitch −
// 1, which puts row n's bottom line on the view's last line. With pitch 16, row 8's selection
// background ends at pane y 128, and Offset −29 shows it at y 99.
void tst_ctlPlayListDrawing::selectIndexScrollsIntoView_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowsFromTheEnd"); // -1: offset 0; -2: unchanged
    // A view 100 pixels high over 20 rows.
    QTest::newRow("row 8 ends below the view") << 1 << 8 << 8;
    // Row 1 lies above the view once row 8 was brought in, so the view goes back to its top.
    QTest::newRow("back up to row 1") << 8 << 1 << -1;
    // Row 0 is no row, so SelectIndex(0) leaves the scroll where row 8 put it.
    QTest::newRow("no row: nothing moves") << 8 << 0 << -2;
    // With pitch 16 and Offset −29, row 7 covers view y 67 to 83, already inside the view, so
    // nothing scrolls.
    QTest::newRow("a row in view") << 8 << 7 << -2;
}

void tst_ctlPlayListDrawing::selectIndexScrollsIntoView()
{
    QFETCH(int, from);
    QFETCH(int, row);
    QFETCH(int, rowsFromTheEnd);
    ctlPlayList list;
    showAt(list, 200, 100);
    fill(list, 20);
    const int H = pitch(list);
    // If row 8 fit in the view, the first case would not scroll and its expected Offset would not
    // hold.
    QVERIFY2(8 * H > 100, "row 8 must end below the view");
    list.SelectIndex(qint16(from));
    const qint64 before = list.Offset();
    list.SelectIndex(qint16(row));
    // −1 stands for Offset 0, and −2 for the Offset left by the first SelectIndex.
    const qint64 expected = rowsFromTheEnd == -1 ? 0
                            : rowsFromTheEnd == -2 ? before
                                                   : 100 - rowsFromTheEnd * H - 1;
    QCOMPARE(list.Offset(), expected);
}

// Play scrolls as SelectIndex does: row 8 lands on the view's bottom line, and selecting row 1
// then scrolls back to the top.
void tst_ctlPlayListDrawing::playScrollsThePlayingRowIntoView()
{
    ctlPlayList list;
    showAt(list, 200, 100);
    fill(list, 20);
    const int H = pitch(list);
    list.Play(8);
    QCOMPARE(list.Offset(), 100 - 8 * H - 1);
    list.SelectIndex(1);
    QCOMPARE(list.Offset(), 0);

    // Asking again for the row that plays brings it back the same way.
    QSignalSpy repeated(&list, &ctlPlayList::PlayRequestRepeated);
    // SelectIndex(1) scrolled row 8 out again, so this second Play has to move the view back.
    list.Play(8);
    QCOMPARE(repeated.count(), 1);
    QCOMPARE(list.Offset(), 100 - 8 * H - 1);
}

// Selecting the last of 20 rows puts the end of the content on the view's bottom, so Offset = 100
// − ContentH. Each removal shrinks ContentH by a pitch, and Offset must rise with it. By the time
// three rows are left the expected Offset is 0.
void tst_ctlPlayListDrawing::removeClampsTheScroll()
{
    ctlPlayList list;
    showAt(list, 200, 100);
    fill(list, 20);
    list.SelectIndex(20);
    QCOMPARE(list.Offset(), 100 - list.ContentH());
    QVERIFY(list.Remove(20));
    // No blank space under the new last row.
    QCOMPARE(list.Offset(), 100 - list.ContentH());
    while (list.ListCount() > 3)
        QVERIFY(list.Remove(1));
    QCOMPARE(list.Offset(), 0);
}

void tst_ctlPlayListDrawing::painting_data()
{
    // Each case names a row set up by showEveryRowState and a spot in it, and gives the colour
    // expected there as a six-digit RGB value.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    QTest::addColumn<quint32>("colour");

    // The default colours: rows 1 normal, 2 current, 4 playing, 6 and 7 marked.
    QTest::newRow("normal row: pane") << 1 << "gap" << quint32(0xFEF5E9);
    QTest::newRow("normal row: time backdrop") << 1 << "time" << quint32(0xFAE2B7);
    QTest::newRow("current row: selection") << 2 << "gap" << quint32(0xC89248);
    QTest::newRow("current row: selection border") << 2 << "left edge" << quint32(0x8A6544);
    QTest::newRow("current row: time backdrop") << 2 << "time" << quint32(0xA76D46);
    // The playing row is read at its edges, where its frame lies. The right-edge case shows the
    // frame is drawn over the time column's backdrop.
    QTest::newRow("playing row: frame") << 4 << "left edge" << quint32(0x0040C0);
    QTest::newRow("playing row: frame over the time column") << 4 << "right edge"
                                                              << quint32(0x0040C0);
    QTest::newRow("marked row: selection") << 6 << "gap" << quint32(0xC89248);
    // Row 6's bottom line is also row 7's first, and both rows are marked. The line takes the
    // selection colour, and under the time column it takes the selected time backdrop.
    QTest::newRow("line joining two marked rows") << 6 << "line" << quint32(0xC89248);
    QTest::newRow("line under the time column") << 6 << "time line" << quint32(0xA76D46);
    // Row 7's bottom line borders the unmarked row 8, so it gets the same border colour as the
    // current row's left edge.
    QTest::newRow("last marked row: border below") << 7 << "line" << quint32(0x8A6544);
}

void tst_ctlPlayListDrawing::painting()
{
    QFETCH(int, row);
    QFETCH(QString, where);
    ctlPlayList list;
    showEveryRowState(list);

    const RowGeometry g = list.rowGeometry(row);
    // The overlay's vertical middle stays clear of the top and bottom lines a row shares with its
    // neighbours.
    const int mid = g.overlay.top() + g.overlay.height() / 2;
    const int bottom = g.selectionBackground.bottom();
    // In the 200-pixel pane, gap is x 161 (ten pixels left of the time column at 171), time is x
    // 197, and right edge is x 199. Line and time line read the selection background's bottom
    // line. Any other name falls through to time line.
    const QPoint p = where == "gap"          ? QPoint(g.time.left() - 10, mid)
                     : where == "time"       ? QPoint(list.paneWidth() - 3, mid)
                     : where == "left edge"  ? QPoint(0, mid)
                     : where == "right edge" ? QPoint(list.paneWidth() - 1, mid)
                     : where == "line"       ? QPoint(g.time.left() - 10, bottom)
                                             : QPoint(list.paneWidth() - 3, bottom);
    // The pane y goes through viewY before the pixel is read, so the check follows the list's
    // scroll.
    QTEST(colourAt(shot(list), QPoint(p.x(), viewY(list, p.y()))), "colour");
}

void tst_ctlPlayListDrawing::paintingAtTwiceTheScale_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("left edge") << "left edge";
    QTest::newRow("gap") << "gap";
    QTest::newRow("time") << "time";
    QTest::newRow("right edge") << "right edge";
}

void tst_ctlPlayListDrawing::paintingAtTwiceTheScale()
{
    QFETCH(QString, where);
    ctlPlayList list;
    showEveryRowState(list);

    // On a screen of twice the density every shape covers twice the pixels, edges and borders
    // included, so a pixel column away from the text reads like the normal one with each pixel
    // doubled: nothing shifted by half a pixel, nothing left over at an edge.
    const QImage normal = shot(list);
    // An image of twice the control's size with device pixel ratio 2 makes render paint in logical
    // coordinates at double density.
    QImage doubled(list.size() * 2, QImage::Format_RGB32);
    doubled.setDevicePixelRatio(2);
    list.render(&doubled);
    // The time column starts at the same x in every row, so taking the gap column from row 2
    // serves the whole column of pixels.
    const int x = where == "left edge" ? 0
                  : where == "gap"     ? list.rowGeometry(2).time.left() - 10
                  : where == "time"    ? list.paneWidth() - 3
                                       : list.paneWidth() - 1;
    // The comparison runs down to the bottom line of row 8, the last row.
    const int bottom = viewY(list, list.rowGeometry(8).selectionBackground.bottom());
    for (int y = 0; y <= bottom; ++y) {
        const quint32 expected = colourAt(normal, QPoint(x, y));
        // Logical pixel (x, y) must appear in all four device pixels of the 2 × 2 block at (2x,
        // 2y).
        for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
            const quint32 actual = colourAt(doubled, QPoint(2 * x, 2 * y) + d);
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("y %1 (device %2): %3, not %4")
                                                        .arg(y)
                                                        .arg(2 * y + d.y())
                                                        .arg(actual, 6, 16, QLatin1Char('0'))
                                                        .arg(expected, 6, 16, QLatin1Char('0'))));
        }
    }
}

// Thirty thousand rows, with row 29995 playing and row 30000 current. For Offset to fall below
// −400000, ContentH must pass 400300, so the pitch must be at least 14 pixels. The row positions
// are then far outside 16 bits.
void tst_ctlPlayListDrawing::paintingFarDownALongList()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    fill(list, 30000);
    list.setNePredvajaj(true);
    list.Play(29995);
    list.setNePredvajaj(false);
    // 30000 still fits the qint16 that SelectIndex is given in the other tests.
    list.SelectIndex(30000);
    // Far beyond what 16 bits can hold.
    QCOMPARE(list.Offset(), 300 - list.ContentH());
    QVERIFY(list.Offset() < -400000);

    const QImage image = shot(list);
    const RowGeometry last = list.rowGeometry(30000);
    const int mid = last.overlay.top() + last.overlay.height() / 2;
    // The current last row shows the selection colour at its gap.
    QCOMPARE(colourAt(image, QPoint(last.time.left() - 10, viewY(list, mid))), quint32(0xC89248));
    const RowGeometry playing = list.rowGeometry(29995);
    // Three lines below the playing row's overlay top, x 0 has the frame colour while the gap at
    // the same height shows the plain pane.
    QCOMPARE(colourAt(image, QPoint(0, viewY(list, playing.overlay.top() + 3))), quint32(0x0040C0));
    QCOMPARE(colourAt(image, QPoint(last.time.left() - 10, viewY(list, playing.overlay.top() + 3))),
             quint32(0xFEF5E9));
}

// A click range marks rows 2 and 3, row 3 also plays, and MultiIzbris removes both. f4 and f5 move
// up into rows 2 and 3. Every remaining row is then read at the gap, the time column and the left
// edge.
void tst_ctlPlayListDrawing::nothingStaysHighlightedAfterARemove()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    fill(list, 6);
    list.setNePredvajaj(true);
    list.Play(3);
    list.setNePredvajaj(false);
    list.SelectIndex(2);
    shiftClick(list, 3);
    list.MultiIzbris();

    // Neither the removed range nor the removed playing row leaves its drawing on the rows that
    // moved up into its place.
    QCOMPARE(filenames(list), (QStringList{"f1", "f4", "f5", "f6"}));
    const QImage image = shot(list);
    for (int r = 1; r <= list.ListCount(); ++r) {
        const RowGeometry g = list.rowGeometry(r);
        const int mid = viewY(list, g.overlay.top() + g.overlay.height() / 2);
        // Plain pane colour at the gap, plain time backdrop in the time column, and the pane
        // colour at x 0, where a playing frame would otherwise be.
        QCOMPARE(colourAt(image, QPoint(g.time.left() - 10, mid)), quint32(0xFEF5E9));
        QCOMPARE(colourAt(image, QPoint(list.paneWidth() - 3, mid)), quint32(0xFAE2B7));
        QCOMPARE(colourAt(image, QPoint(0, mid)), quint32(0xFEF5E9));
    }
}

// QTEST_MAIN creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(tst_ctlPlayListDrawing)
#include "tst_ctlplaylist_drawing.moc"

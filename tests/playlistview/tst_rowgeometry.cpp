/*
 * Checks RowLayout's pure geometry on small hand-made measures. It covers the rectangles of a
 * row's parts, its separator lines, pane and row height, the ellipsis fit and the row under a y
 * coordinate. It also covers three scroll calculations on a pane top that is 0 or negative.
 * Positions and offsets are qint64, so cases past 30,000 rows and past the 16-bit range are
 * included. scrollIntoView answers with an empty optional when the pane need not move.
 */
#include "rowgeometry.h"

#include <QTest>

// Where the parts of a row lie, the fit rule of the ellipsis, and the scroll arithmetic that keeps
// a row in view and holds the pane at its ends, on small hand-made measures.
class tst_RowGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowThree_data();
    void rowThree();
    void separatorLines();
    void paneHeight();
    void ellipsis_data();
    void ellipsis();
    void rowAt_data();
    void rowAt();
    void scrollIntoView_data();
    void scrollIntoView();
    void scrollClamp_data();
    void scrollClamp();
    void scrollBy_data();
    void scrollBy();
};

namespace {

// 10-pixel labels in a 200-pixel pane with the 30-pixel time column.
const RowMetrics TenPixels{10, 10, 200, 30};
// The number, title and ellipsis widths are 12, 50 and 9, as the number, title and ellipsis
// rectangles below show.
const RowTextWidths Widths{12, 50, 9, 10};

} // namespace

void tst_RowGeometry::rowThree_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QRect>("rect");

    // Labels one pixel below the row's top 24; the shapes 13 high (T + 3), the overlay 12.
    QTest::newRow("number") << false << "number" << QRect(2, 25, 12, 10);
    QTest::newRow("title right of the number") << false << "title" << QRect(14, 25, 50, 10);
    // The number starts at x 2 and is 12 wide, so the title starts at 14. The time label starts at
    // 200 - 30 + 1 = 171 and is 28 wide, and the 9-wide ellipsis ends where it starts, at 162.
    QTest::newRow("time: left W - C + 1, width C - 2") << false << "time" << QRect(171, 25, 28, 10);
    QTest::newRow("ellipsis against the time") << false << "ellipsis" << QRect(162, 25, 9, 10);
    // The selection and the playing frame span the full 200 pixels and 13 rows of pixels. The time
    // backdrop starts one pixel left of the time label and is 31 wide. On the current row it
    // starts a pixel lower, is 12 high and ends at 200.
    QTest::newRow("selection background") << false << "selection" << QRect(0, 24, 200, 13);
    QTest::newRow("time backdrop") << false << "backdrop" << QRect(170, 24, 31, 13);
    QTest::newRow("time backdrop, current row") << true << "backdrop" << QRect(170, 25, 30, 12);
    QTest::newRow("overlay") << false << "overlay" << QRect(0, 24, 200, 12);
    QTest::newRow("playing frame") << false << "frame" << QRect(0, 24, 200, 13);
}

void tst_RowGeometry::rowThree()
{
    QFETCH(bool, current);
    QFETCH(QString, element);
    // With 12-pixel rows, row 3 starts at y 24.
    const RowGeometry g = RowLayout::row(TenPixels, 3, Widths, current);
    const QRect actual = element == "number"      ? g.number
                         : element == "title"     ? g.title
                         : element == "time"      ? g.time
                         : element == "ellipsis"  ? g.ellipsis
                         : element == "selection" ? g.selectionBackground
                         : element == "backdrop"  ? g.timeBackdrop
                         : element == "overlay"   ? g.overlay
                                                  : g.playingFrame;
    QTEST(actual, "rect");
}

void tst_RowGeometry::separatorLines()
{
    const RowGeometry g = RowLayout::row(TenPixels, 3, Widths, false);
    // On the selection background's bottom pixel row, split at the time backdrop's left edge.
    QCOMPARE(g.titleLine, (RowLine{1, 170, 36}));
    QCOMPARE(g.timeLine, (RowLine{170, 200, 36}));
}

void tst_RowGeometry::paneHeight()
{
    // Three rows of 12 take 36 pixels, plus one, so the last row's 13-high selection (24 to 36)
    // fits in the pane.
    QCOMPARE(RowLayout::paneHeight(TenPixels, 3), 37);
    QCOMPARE(RowLayout::rowHeight(TenPixels), 12);
}

void tst_RowGeometry::ellipsis_data()
{
    QTest::addColumn<int>("titleWidth");
    QTest::addColumn<bool>("shown");
    // The title starts at 14 and the time label at 171: 157 pixels are free.
    QTest::newRow("reaches exactly to the time column") << 157 << false;
    // 14 + 157 = 171 reaches the time label without overlapping it; one pixel more overlaps, and
    // only then does the ellipsis show.
    QTest::newRow("one pixel more") << 158 << true;
    QTest::newRow("short") << 20 << false;
}

void tst_RowGeometry::ellipsis()
{
    QFETCH(int, titleWidth);
    RowTextWidths w = Widths;
    w.title = titleWidth;
    QTEST(RowLayout::row(TenPixels, 3, w, false).ellipsisShown, "shown");
}

void tst_RowGeometry::rowAt_data()
{
    QTest::addColumn<qint64>("y");
    QTest::addColumn<qint64>("row");
    // With 15-pixel rows the row is y / 15 + 1 for y from 0, and 0 above the first row. 15 × 29999
    // + 3 lands in row 30,000.
    QTest::newRow("above the first row") << qint64(-1) << qint64(0);
    QTest::newRow("first pixel") << qint64(0) << qint64(1);
    QTest::newRow("last pixel of row 1") << qint64(14) << qint64(1);
    QTest::newRow("first pixel of row 2") << qint64(15) << qint64(2);
    QTest::newRow("row 30,000") << qint64(15 * 29999 + 3) << qint64(30000);
}

void tst_RowGeometry::rowAt()
{
    QFETCH(qint64, y);
    QTEST(RowLayout::rowAt(y, 15), "row");
}

void tst_RowGeometry::scrollIntoView_data()
{
    QTest::addColumn<qint64>("viewH");
    QTest::addColumn<qint64>("paneH");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("newTop"); // 1 for "does not move"

    // Rows 15 pixels high.
    QTest::newRow("row 8 ends below the view") << qint64(100) << qint64(301) << qint64(0) << 8
                                               << qint64(-21);
    // The new top is the view height minus the row's bottom minus 1: row 8 ends at 120, so 100 -
    // 120 - 1 = -21. Row 3 starts at 30, so a top of -30 puts its first pixel at the view's top.
    QTest::newRow("row 3 starts above the view") << qint64(100) << qint64(301) << qint64(-200) << 3
                                                 << qint64(-30);
    // Row 7 covers 90 to 105 in the pane while a top of -21 shows 21 to 120. A view taller than
    // the pane and a row of 0 also leave the pane where it is.
    QTest::newRow("row in view") << qint64(100) << qint64(301) << qint64(-21) << 7 << qint64(1);
    QTest::newRow("everything fits") << qint64(400) << qint64(301) << qint64(0) << 20 << qint64(1);
    QTest::newRow("no row") << qint64(100) << qint64(301) << qint64(-30) << 0 << qint64(1);
    QTest::newRow("beyond 16 bits") << qint64(300) << qint64(450001) << qint64(0) << 30000
                                    << qint64(300 - 450000 - 1);
}

void tst_RowGeometry::scrollIntoView()
{
    QFETCH(qint64, viewH);
    QFETCH(qint64, paneH);
    QFETCH(qint64, top);
    QFETCH(int, row);
    QFETCH(qint64, newTop);
    // 15 is the row height. value_or(1) turns "no move" into 1, which no top can be, since tops
    // are 0 or below.
    const auto moved = RowLayout::scrollIntoView(viewH, paneH, 15, top, row);
    QCOMPARE(moved.value_or(1), newTop);
}

void tst_RowGeometry::scrollClamp_data()
{
    QTest::addColumn<qint64>("paneH");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("clamped");
    // A view 100 pixels high.
    QTest::newRow("everything fits again") << qint64(61) << qint64(-30) << qint64(0);
    QTest::newRow("blank space under the last row") << qint64(151) << qint64(-80) << qint64(-51);
    QTest::newRow("nothing to do") << qint64(301) << qint64(-80) << qint64(-80);
}

void tst_RowGeometry::scrollClamp()
{
    QFETCH(qint64, paneH);
    QFETCH(qint64, top);
    QTEST(RowLayout::scrollClamp(100, paneH, top), "clamped");
}

void tst_RowGeometry::scrollBy_data()
{
    QTest::addColumn<qint64>("paneH");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("dy");
    QTest::addColumn<qint64>("newTop");
    // A view 100 pixels high; rows 15 pixels high.
    QTest::newRow("a row up") << qint64(301) << qint64(-80) << qint64(15) << qint64(-65);
    QTest::newRow("a row down") << qint64(301) << qint64(-80) << qint64(-15) << qint64(-95);
    QTest::newRow("up past the top") << qint64(301) << qint64(-10) << qint64(15) << qint64(0);
    QTest::newRow("up at the top") << qint64(301) << qint64(0) << qint64(15) << qint64(0);
    QTest::newRow("down past the end: last row at the bottom") << qint64(301) << qint64(-190)
                                                              << qint64(-15) << qint64(-201);
    QTest::newRow("down at the end") << qint64(301) << qint64(-201) << qint64(-15) << qint64(-201);
    QTest::newRow("everything fits") << qint64(61) << qint64(0) << qint64(-15) << qint64(0);
    // -400000 - 40000 = -440000 stays above the limit 100 - 450001, so it is returned unchanged
    // with values past the 16-bit range.
    QTest::newRow("beyond 16 bits") << qint64(450001) << qint64(-400000) << qint64(-40000)
                                    << qint64(-440000);
}

void tst_RowGeometry::scrollBy()
{
    QFETCH(qint64, paneH);
    QFETCH(qint64, top);
    QFETCH(qint64, dy);
    QTEST(RowLayout::scrollBy(100, paneH, top, dy), "newTop");
}

QTEST_GUILESS_MAIN(tst_RowGeometry)
#include "tst_rowgeometry.moc"

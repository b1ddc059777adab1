/*
 * Table-driven checks of PlaylistInput's two static functions. pageRows gives the rows a page
 * holds for a view height and a row height. keyTarget gives the 1-based row a key leads to from
 * the current row among count rows. Each _data slot lists named cases ending in the expected
 * value, and its paired slot fetches the inputs and compares them through QTEST.
 */
#include "playlistinput.h"

#include <QTest>

// The arithmetic of the keys that move the current row, apart from any widget.
class tst_PlaylistInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageRows_data();
    void pageRows();
    void keyTarget_data();
    void keyTarget();
};

void tst_PlaylistInput::pageRows_data()
{
    QTest::addColumn<int>("viewH");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("rows");

    // 149 / 15 is 9.93 and gives 9, so a partly shown row does not count. A view lower than a row
    // and a zero row height both still give 1.
    QTest::newRow("whole rows only") << 149 << 15 << 9;
    QTest::newRow("exactly ten rows") << 150 << 15 << 10;
    QTest::newRow("a view lower than a row") << 10 << 15 << 1;
    QTest::newRow("no rows measured yet") << 150 << 0 << 1;
}

void tst_PlaylistInput::pageRows()
{
    QFETCH(int, viewH);
    QFETCH(int, rowHeight);
    QTEST(PlaylistInput::pageRows(viewH, rowHeight), "rows");
}

void tst_PlaylistInput::keyTarget_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("target"); // 0: the key moves nothing

    // Ten rows to a page.
    QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 40 << 4;
    // A target of 0 also stands for a move that would leave the row unchanged, as with Down on row
    // 40 of 40 and Up on row 1.
    QTest::newRow("Down on the last row") << int(Qt::Key_Down) << 40 << 40 << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 3 << 40 << 2;
    QTest::newRow("Up on the first row") << int(Qt::Key_Up) << 1 << 40 << 0;
    // Page Down adds the page of 10, so 3 gives 13, but it stops at the count: from 35 it gives
    // 40, not 45. Page Up likewise stops at row 1.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 3 << 40 << 13;
    QTest::newRow("Page Down, less than a page left") << int(Qt::Key_PageDown) << 35 << 40 << 40;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 25 << 40 << 15;
    QTest::newRow("Page Up, less than a page left") << int(Qt::Key_PageUp) << 5 << 40 << 1;
    QTest::newRow("Home") << int(Qt::Key_Home) << 25 << 40 << 1;
    QTest::newRow("Home on the first row") << int(Qt::Key_Home) << 1 << 40 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 3 << 40 << 40;
    // A current row of 0 means none is current. Every moving key then lands on row 1, except End,
    // which goes to the last row.
    QTest::newRow("Down with no current row") << int(Qt::Key_Down) << 0 << 40 << 1;
    QTest::newRow("Up with no current row") << int(Qt::Key_Up) << 0 << 40 << 1;
    QTest::newRow("Page Down with no current row") << int(Qt::Key_PageDown) << 0 << 40 << 1;
    QTest::newRow("Page Up with no current row") << int(Qt::Key_PageUp) << 0 << 40 << 1;
    QTest::newRow("End with no current row") << int(Qt::Key_End) << 0 << 40 << 40;
    QTest::newRow("an empty list") << int(Qt::Key_End) << 0 << 0 << 0;
    QTest::newRow("another key") << int(Qt::Key_Insert) << 3 << 40 << 0;
    // 32760 + 10 would pass 32767, the largest signed 16-bit value, yet the result stops at the
    // count.
    QTest::newRow("near the end of the 16-bit range") << int(Qt::Key_PageDown) << 32760 << 32767
                                                      << 32767;
}

void tst_PlaylistInput::keyTarget()
{
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, count);
    // The page is fixed at 10 rows, matching the figures in the data.
    QTEST(PlaylistInput::keyTarget(key, current, count, 10), "target");
}

QTEST_GUILESS_MAIN(tst_PlaylistInput)
#include "tst_playlistinput.moc"

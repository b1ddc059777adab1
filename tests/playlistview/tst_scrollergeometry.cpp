/*
 * Checks ScrollerMath, the scroll bar's pure arithmetic, on the figures of a 300-pixel view and a
 * 266-pixel track. thumb sizes and shows the thumb. thumbTop and offsetFromThumb convert between a
 * content offset and a thumb position over a ThumbRange of 225. repeatStep and repeatMove step the
 * thumb while a press repeats, dragThumb follows the pointer, and wheelScroll turns a wheel event
 * into pixels with a carried remainder. Offsets are 0 or negative, like the playlist pane's top.
 */
#include "scrollergeometry.h"

#include <QTest>

using ScrollerMath::RepeatMode;

// The scroll bar's arithmetic: thumb length and position, the offset a thumb position gives, the
// paging step, paging towards a press point, dragging, and what a wheel event scrolls, on the
// figures of a 300-pixel view with a 266-pixel track.
class tst_ScrollerGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void thumb_data();
    void thumb();
    void thumbTop();
    void offsetFromThumb_data();
    void offsetFromThumb();
    void repeatStep();
    void otherModesLeaveTheThumb_data();
    void otherModesLeaveTheThumb();
    void pagingStopsAtThePressPoint_data();
    void pagingStopsAtThePressPoint();
    void drag_data();
    void drag();
    void wheel_data();
    void wheel();
};

void tst_ScrollerGeometry::thumb_data()
{
    QTest::addColumn<qint64>("contentH");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("height"); // -1: unchanged

    // A scaled thumb is 266 × 300 / content, so 1189 gives 67.1, rounded to 67. 18001 gives 4.4,
    // which is raised to the 41 passed in. When the content fits, a scaled thumb is hidden and
    // gets no height. A fixed one keeps 41 and is hidden too. An empty pane still shows a 41-pixel
    // thumb.
    QTest::newRow("proportional: 67.1 rounds to 67") << qint64(1189) << true << true << 67;
    QTest::newRow("proportional: 4 is below the minimum") << qint64(18001) << true << true << 41;
    QTest::newRow("proportional, all fits") << qint64(250) << true << false << -1;
    QTest::newRow("fixed") << qint64(1189) << false << true << 41;
    QTest::newRow("fixed, all fits") << qint64(250) << false << false << 41;
    QTest::newRow("empty pane") << qint64(0) << true << true << 41;
}

void tst_ScrollerGeometry::thumb()
{
    QFETCH(qint64, contentH);
    QFETCH(bool, scale);
    // Arguments: view 300, track 266, content height, the scaling flag, and 41, the thumb height
    // used when not scaling and the floor when scaling.
    const ScrollerMath::Thumb t = ScrollerMath::thumb(300, 266, contentH, scale, 41);
    QTEST(t.visible, "visible");
    QTEST(t.height.value_or(-1), "height");
}

void tst_ScrollerGeometry::thumbTop()
{
    // ThumbRange 225, scrolled 450 of 901 pixels.
    const auto top = ScrollerMath::thumbTop(300, 1201, 225, -450);
    QVERIFY(top);
    // The scrollable height is 1201 - 300 = 901, and the top is 225 × 450 / 901, left unrounded.
    // With content no taller than the view, nothing scrolls and no top is given.
    QCOMPARE(*top, 225.0 * 450 / 901);
    QVERIFY(qAbs(*top - 112.38) < 0.005);
    QVERIFY(!ScrollerMath::thumbTop(300, 300, 225, 0));
}

void tst_ScrollerGeometry::offsetFromThumb_data()
{
    QTest::addColumn<double>("thumbTop");
    QTest::addColumn<qint64>("offset");
    // The inverse of thumbTop: a top of 225 gives -901, putting the last row at the bottom.
    // 112.375 × 901 / 225 is 449.9994, rounded to -450.
    QTest::newRow("top") << 0.0 << qint64(0);
    QTest::newRow("bottom: last row at the bottom") << 225.0 << qint64(300 - 1201);
    QTest::newRow("between") << 112.375 << qint64(-450);
}

void tst_ScrollerGeometry::offsetFromThumb()
{
    QFETCH(double, thumbTop);
    QTEST(ScrollerMath::offsetFromThumb(300, 1201, thumbTop, 225), "offset");
}

void tst_ScrollerGeometry::repeatStep()
{
    // ViewH 400, 100 rows, ContentH 1801, TrackH 366, ThumbH 41: 325 / 14.01 / 2 = 11.6.
    QCOMPARE(ScrollerMath::repeatStep(325, 1801 - 400, 100), 12);
    // With no rows the step is 0.
    QCOMPARE(ScrollerMath::repeatStep(325, 1801 - 400, 0), 0);
}

void tst_ScrollerGeometry::otherModesLeaveTheThumb_data()
{
    QTest::addColumn<int>("mode");
    // The arrows scroll the content by rows, and the thumb follows the content.
    QTest::newRow("up") << int(RepeatMode::GOR);
    QTest::newRow("down") << int(RepeatMode::DOL);
    QTest::newRow("no mode") << int(RepeatMode::None);
}

void tst_ScrollerGeometry::otherModesLeaveTheThumb()
{
    QFETCH(int, mode);
    // Arguments: mode, thumb top 100, thumb height 41, ThumbRange 225, step 12 and a press at 150.
    // Modes GOR, DOL and None return the top as it came and never report reached.
    const ScrollerMath::Repeat r =
        ScrollerMath::repeatMove(RepeatMode(mode), 100, 41, 225, 12, 150);
    QCOMPARE(r.thumbTop, 100.0);
    QVERIFY(!r.reached);
}

void tst_ScrollerGeometry::pagingStopsAtThePressPoint_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("pressY");
    QTest::addColumn<QList<double>>("tops");
    // Thumb 41 high: its centre is 20.5 below its top.
    QTest::newRow("down to 150") << int(RepeatMode::MDOL) << 0.0 << 150.0
                                 << QList<double>{12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 129.5};
    // Each call moves the thumb 12 until its centre would pass the press point, then puts the
    // centre on it. Going down, 120 + 20.5 = 140.5 and a further 12 would pass 150, so the last
    // top is 129.5. Going up, the last top is 39.5. For a press at 260 the centre would need a top
    // of 239.5, past 225, so the thumb stops at 225.
    QTest::newRow("up to 60") << int(RepeatMode::MGOR) << 100.0 << 60.0
                              << QList<double>{88, 76, 64, 52, 40, 39.5};
    QTest::newRow("down beyond reach") << int(RepeatMode::MDOL) << 200.0 << 260.0
                                       << QList<double>{212, 224, 225, 225};
}

void tst_ScrollerGeometry::pagingStopsAtThePressPoint()
{
    QFETCH(int, mode);
    QFETCH(double, from);
    QFETCH(double, pressY);
    QFETCH(QList<double>, tops);
    double top = from;
    // Every step before the last must not yet report reached, and feeds its top into the next
    // call.
    for (double expected : tops) {
        const ScrollerMath::Repeat r =
            ScrollerMath::repeatMove(RepeatMode(mode), top, 41, 225, 12, pressY);
        QVERIFY(!r.reached);
        top = r.thumbTop;
        QCOMPARE(top, expected);
    }
    // One more call keeps the top and reports reached only when the centre can sit on the press
    // point, that is when the press lies above 225 + 20.5.
    const bool reachable = pressY < 225 + 20.5;
    const ScrollerMath::Repeat last = ScrollerMath::repeatMove(RepeatMode(mode), top, 41, 225, 12, pressY);
    QCOMPARE(last.reached, reachable);
    QCOMPARE(last.thumbTop, top);
    if (reachable)
        QCOMPARE(top + 20.5, pressY);
}

void tst_ScrollerGeometry::drag_data()
{
    QTest::addColumn<double>("thumbTop");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("newTop");
    QTest::addColumn<qint64>("offset");
    // Grabbed 10 pixels below the thumb's top; ViewH 300, ContentH 1201, ThumbRange 225.
    // -901 × 112 / 225 = -448.5, rounded to even.
    QTest::newRow("follows the pointer") << 100.0 << 22.0 << 112.0 << qint64(-448);
    // The new top is the old top plus y minus the 10-pixel grab, held to 0..225: 100 + 22 - 10 =
    // 112, 20 - 40 - 10 = -30 stops at 0, and 280 stops at 225. The offset follows as -901 × top /
    // 225.
    QTest::newRow("past the top") << 20.0 << -40.0 << 0.0 << qint64(0);
    QTest::newRow("past the bottom") << 200.0 << 90.0 << 225.0 << qint64(-901);
}

void tst_ScrollerGeometry::drag()
{
    QFETCH(double, thumbTop);
    QFETCH(double, y);
    // Arguments: thumb top, grab 10, pointer y, ThumbRange 225, view 300, content 1201.
    const ScrollerMath::Drag d = ScrollerMath::dragThumb(thumbTop, 10, y, 225, 300, 1201);
    QTEST(d.thumbTop, "newTop");
    QTEST(d.offset, "offset");
}

void tst_ScrollerGeometry::wheel_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("carry");
    QTest::addColumn<qint64>("scrolled");
    QTest::addColumn<int>("carried");

    // Rows 14 pixels high: a notch is 42 pixels, 120 eighths of a degree.
    QTest::newRow("a notch towards the top") << 120 << 0 << 0 << qint64(42) << 0;
    // Scrolled pixels are angle × 42 / 120, so a negative angle scrolls towards the end. The carry
    // is the caller's state: each event passes the carry the previous result gave.
    QTest::newRow("a notch towards the end") << -120 << 0 << 0 << qint64(-42) << 0;
    QTest::newRow("two notches") << 240 << 0 << 0 << qint64(84) << 0;
    // 15 × 42 = 630 = 5 × 120 + 30.
    QTest::newRow("an eighth of a notch") << 15 << 0 << 0 << qint64(5) << 30;
    // The carry keeps what is left of angle × 42 in 120ths: 90 + 630 = 720 = 6 × 120 gives 6
    // pixels and nothing left. Towards the end the remainder keeps its sign, -30.
    QTest::newRow("the eighth that completes a notch") << 15 << 0 << 90 << qint64(6) << 0;
    QTest::newRow("an eighth towards the end") << -15 << 0 << 0 << qint64(-5) << -30;
    // 2 × 42 = 84 is under 120, so nothing scrolls and all 84 is carried. Turning back by 2 then
    // cancels it exactly.
    QTest::newRow("less than a pixel") << 2 << 0 << 0 << qint64(0) << 84;
    QTest::newRow("turning back uses up the carry") << -2 << 0 << 84 << qint64(0) << 0;
    // A nonzero pixel delta is used as given: the angle is ignored and the carry resets to 0.
    QTest::newRow("pixels win over the angle") << -120 << -7 << 0 << qint64(-7) << 0;
    QTest::newRow("pixels drop the carry") << 15 << 3 << 90 << qint64(3) << 0;
}

void tst_ScrollerGeometry::wheel()
{
    QFETCH(int, angle);
    QFETCH(int, pixels);
    QFETCH(int, carry);
    // 14 is the row height, so a notch of 42 pixels is three rows.
    const ScrollerMath::WheelScroll w = ScrollerMath::wheelScroll(angle, pixels, 14, carry);
    QTEST(w.pixels, "scrolled");
    QTEST(w.carry, "carried");
}

QTEST_GUILESS_MAIN(tst_ScrollerGeometry)
#include "tst_scrollergeometry.moc"

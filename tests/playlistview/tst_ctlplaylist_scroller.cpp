/*
 * Most tests build the control through startUp and then compare the scroller's pieces (strip,
 * arrows, track, thumb and its caps) with numbers derived from the 300-pixel view and the 17-pixel
 * buttons. Where the control computes a value, the expected value comes from ScrollerMath. Offsets
 * are 0 at the list's top and become negative as the content scrolls up; 300 - ContentH() shows
 * the last row. pitch(list) converts moved rows into pixels. The arrow and track timer is read
 * through tmrScroll(), and its handler tmrScroll_Timer() is called directly to step it.
 */
#include "drawingtest.h"
#include "playlisttest.h"
#include "skinsurface.h"
#include "startupappearance.h"

#include <QApplication>
#include <QWheelEvent>

using ScrollerMath::RepeatMode;

// The skinned scroll bar on the real control, driven with real mouse and wheel events: its layout,
// when the strip shows, the thumb, the arrow buttons with their repeat, paging on the track,
// dragging the thumb, the wheel over the rows and the bar, and the control's resize. Repeat ticks
// are run by hand where a test follows them one by one, so that no test depends on the clock.
class tst_ctlPlayListScroller : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setScroller_data();
    void setScroller();
    void stripShorterThanItsButtons();
    void stripRule();
    void thumbOfAnEmptyList();
    void proportionalThumb();
    void arrowClickMovesOneRow_data();
    void arrowClickMovesOneRow();
    void arrowRepeat();
    void arrowRepeatsWithTheClock();
    void arrowPausesOffTheButton();
    void listThatFits();
    void trackPaging_data();
    void trackPaging();
    void thumbDrag_data();
    void thumbDrag();
    void wheel_data();
    void wheel();
    void growingAfterScrollingToTheEnd();
    void paneFollowsTheHeight_data();
    void paneFollowsTheHeight();
    void skinIsCutFromThePicture();

private:
    // The program's skin on a 200 × 300 control with a fixed 41-pixel thumb: track 266 high.
    static void startUp(ctlPlayList &list, int rows);
    // Where the thumb belongs for the control's present offset.
    static double thumbForOffset(ctlPlayList &list);
};

void tst_ctlPlayListScroller::startUp(ctlPlayList &list, int rows)
{
    // Appearance and size come first, so the rows are filled into a shown 200 × 300 control with
    // its scroller set up.
    applyStartupAppearance(list);
    showAt(list, 200, 300);
    setScrollerForResize(list);
    fill(list, rows);
}

double tst_ctlPlayListScroller::thumbForOffset(ctlPlayList &list)
{
    // The expected thumb top comes from ScrollerMath rather than fixed pixels, using the control's
    // view height, content height, thumb range and offset.
    const auto top = ScrollerMath::thumbTop(list.ViewH(), list.ContentH(),
                                            list.scroller().ThumbRange(), list.Offset());
    // Gives -1 when thumbTop has no value.
    return top.value_or(-1);
}

void tst_ctlPlayListScroller::setScroller_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("trackTop");
    QTest::addColumn<int>("trackH");
    // Each shown button takes 17 pixels from the 300-pixel strip: with both buttons the track
    // starts at 17 and is 266 high.
    QTest::newRow("both buttons") << true << true << 17 << 300 - 34;
    QTest::newRow("only the down button") << false << true << 0 << 300 - 17;
    QTest::newRow("only the up button") << true << false << 17 << 300 - 17;
}

void tst_ctlPlayListScroller::setScroller()
{
    QFETCH(bool, up);
    QFETCH(bool, down);
    ctlPlayList list;
    startUp(list, 0);
    // The first argument is the strip width; the fourth comes back through DrsnikScale() and the
    // last through bDrsnikMiniViBuna().
    list.SetScroller(13, up, down, false, 13, 17, 13, 17, 41);
    PlaylistScroller &s = list.scroller();
    // The strip sits on the right edge: x = 200 - 13 = 187, full height.
    QCOMPARE(s.PicScroll()->geometry(), QRect(200 - 13, 0, 13, 300));
    QCOMPARE(!s.PicGor()->isHidden(), up);
    QCOMPARE(!s.PicDol()->isHidden(), down);
    // The down button's top is 300 - 17 = 283 inside the strip.
    if (down)
        QCOMPARE(s.PicDol()->geometry(), QRect(0, 300 - 17, 13, 17));
    QTEST(s.PicPoljeDrsnika()->y(), "trackTop");
    QTEST(s.TrackH(), "trackH");
    QCOMPARE(list.bDrsnikMiniViBuna(), 41);
    QVERIFY(!list.DrsnikScale());
}

void tst_ctlPlayListScroller::stripShorterThanItsButtons()
{
    ctlPlayList list;
    startUp(list, 10);
    // At 20 pixels high, the two 17-pixel buttons would need 34, so the track gets 0 and no thumb
    // is shown.
    list.resize(200, 20);
    list.SetScroller(13, true, true, true, 13, 17, 13, 17, 30);
    const PlaylistScroller &s = list.scroller();
    QCOMPARE(s.TrackH(), 0);
    QVERIFY(!s.thumbVisible());
    // The thumb's settings are taken all the same.
    QCOMPARE(list.bDrsnikMiniViBuna(), 30);
    QVERIFY(list.DrsnikScale());
}

void tst_ctlPlayListScroller::stripRule()
{
    ctlPlayList list;
    // No appearance is applied here; three rows fit in 300 pixels, so the strip stays hidden and
    // the pane takes the full 200.
    showAt(list, 200, 300);
    fill(list, 3);
    QWidget *strip = list.scroller().PicScroll();
    QVERIFY(strip->isHidden());
    QCOMPARE(list.paneWidth(), 200);

    // AlwaysShowScroller forces the strip and narrows the pane by its width; turning it off hides
    // the strip again while the rows still fit.
    list.AlwaysShowScroller(true);
    QVERIFY(!strip->isHidden());
    QCOMPARE(list.paneWidth(), 200 - strip->width());

    list.AlwaysShowScroller(false);
    QVERIFY(strip->isHidden());
    // Forty rows overflow, so the strip appears by itself, placed where the pane ends.
    fill(list, 40);
    QVERIFY(!strip->isHidden());
    QCOMPARE(list.paneWidth(), 200 - strip->width());
    QCOMPARE(strip->x(), list.paneWidth());
    // The rows' columns follow the narrower pane.
    QCOMPARE(list.rowGeometry(1).time.left(), list.paneWidth() - 30 + 1);
}

void tst_ctlPlayListScroller::thumbOfAnEmptyList()
{
    ctlPlayList list;
    startUp(list, 0);
    const PlaylistScroller &s = list.scroller();
    // An empty list shows the 41-pixel thumb at the top of the track.
    QVERIFY(s.thumbVisible());
    QCOMPARE(s.ThumbH(), 41);
    QCOMPARE(s.PicDrsnik()->y(), 0);

    fill(list, 5);
    // Five rows fit the view, so the thumb hides; Clear keeps the strip and brings the thumb back
    // at 0.
    QVERIFY(!s.thumbVisible());
    list.Clear();
    QVERIFY(!s.PicScroll()->isHidden());
    QVERIFY(s.thumbVisible());
    QCOMPARE(s.PicDrsnik()->y(), 0);
}

void tst_ctlPlayListScroller::proportionalThumb()
{
    ctlPlayList list;
    startUp(list, 60);
    // With the fourth argument true, the thumb is sized by ScrollerMath::roundEven(300 × 266 /
    // ContentH()).
    list.SetScroller(13, true, true, true, 13, 17, 13, 17, 41);
    const PlaylistScroller &s = list.scroller();
    QCOMPARE(s.ThumbH(), int(ScrollerMath::roundEven(300.0 * 266 / double(list.ContentH()))));
    // Its bottom caps sit at its bottom.
    QCOMPARE(s.PicDrsnikDol()->y(), s.ThumbH() - 20);
    QCOMPARE(s.PicDrsnikDDol()->y(), s.ThumbH() - 20);
}

void tst_ctlPlayListScroller::arrowClickMovesOneRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("100 rows") << 100;
    // With 30,000 rows the content is far taller than the track, yet a click must still move
    // exactly one row.
    QTest::newRow("30,000 rows") << 30000;
}

void tst_ctlPlayListScroller::arrowClickMovesOneRow()
{
    QFETCH(int, rows);
    ctlPlayList list;
    startUp(list, rows);
    PlaylistScroller &s = list.scroller();
    const int H = pitch(list);

    // The press alone moves one row and starts the timer at 200 ms; the button shows the pressed
    // tile at (13, 17) in the skin.
    QTest::mousePress(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(list.Offset(), -H);
    QCOMPARE(s.ThumbTop(), thumbForOffset(list));
    QCOMPARE(s.PicDrsnik()->y(), int(ScrollerMath::roundEven(s.ThumbTop())));
    QVERIFY(s.tmrScroll().isActive());
    QCOMPARE(s.tmrScroll().interval(), 200);
    QCOMPARE(s.PicDol()->image(),
             list.scrollerSkin().PictureData.copy(QRect(13, 17, 13, 17)));

    // The release stops the timer without a further move and restores the tile at (0, 17).
    QTest::mouseRelease(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(!s.tmrScroll().isActive());
    QCOMPARE(list.Offset(), -H);
    QCOMPARE(s.PicDol()->image(), list.scrollerSkin().PictureData.copy(QRect(0, 17, 13, 17)));

    // A click on the up arrow moves one row back to the top.
    QTest::mouseClick(s.PicGor(), Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(list.Offset(), 0);
    QCOMPARE(s.ThumbTop(), 0.0);
}

void tst_ctlPlayListScroller::arrowRepeat()
{
    ctlPlayList list;
    startUp(list, 100);
    PlaylistScroller &s = list.scroller();
    const int H = pitch(list);
    QTest::mousePress(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    // The first tick shortens the interval to 50 ms and moves a second row.
    s.tmrScroll_Timer();
    QCOMPARE(s.tmrScroll().interval(), 50);
    QCOMPARE(list.Offset(), -2 * H);
    QCOMPARE(s.ThumbTop(), thumbForOffset(list));
    // A hundred more ticks are more than 100 rows need, so the offset is clamped at the end while
    // the timer keeps running.
    for (int i = 0; i < 100; ++i)
        s.tmrScroll_Timer();
    // Held at the end, still repeating.
    QCOMPARE(s.ThumbTop(), double(s.ThumbRange()));
    QCOMPARE(list.Offset(), 300 - list.ContentH());
    QVERIFY(s.tmrScroll().isActive());
    QTest::mouseRelease(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(!s.tmrScroll().isActive());
}

void tst_ctlPlayListScroller::arrowRepeatsWithTheClock()
{
    ctlPlayList list;
    startUp(list, 100);
    PlaylistScroller &s = list.scroller();
    QTest::mousePress(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    const double first = s.ThumbTop();
    // QTRY_VERIFY runs the event loop, so the real timer must carry the thumb beyond twice its
    // first step before the default timeout.
    QTRY_VERIFY(s.ThumbTop() > 2 * first);
    QTest::mouseRelease(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
}

void tst_ctlPlayListScroller::arrowPausesOffTheButton()
{
    ctlPlayList list;
    startUp(list, 100);
    PlaylistScroller &s = list.scroller();
    QTest::mousePress(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    // Moving the held pointer above the button stops the timer and shows the released tile,
    // without any release.
    QTest::mouseMove(s.PicDol(), QPoint(6, -20));
    QVERIFY(!s.tmrScroll().isActive());
    QCOMPARE(s.PicDol()->image(), list.scrollerSkin().PictureData.copy(QRect(0, 17, 13, 17)));
    // Edges count as inside.
    QTest::mouseMove(s.PicDol(), QPoint(13, 0));
    // Coming back while still held restarts the timer and the pressed tile.
    QVERIFY(s.tmrScroll().isActive());
    QCOMPARE(s.PicDol()->image(), list.scrollerSkin().PictureData.copy(QRect(13, 17, 13, 17)));
    QTest::mouseRelease(s.PicDol(), Qt::LeftButton, {}, QPoint(13, 0));
    QVERIFY(!s.tmrScroll().isActive());
}

void tst_ctlPlayListScroller::listThatFits()
{
    ctlPlayList list;
    startUp(list, 5);
    PlaylistScroller &s = list.scroller();
    // The strip is shown and the down arrow still starts its timer, but with nothing to scroll,
    // neither the arrow nor a wheel notch moves the offset.
    QVERIFY(!s.PicScroll()->isHidden());
    QVERIFY(!s.thumbVisible());
    QTest::mousePress(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(s.tmrScroll().isActive());
    QCOMPARE(list.Offset(), 0);
    QTest::mouseRelease(s.PicDol(), Qt::LeftButton, {}, QPoint(6, 8));
    QWheelEvent wheel(QPointF(40, 20), list.mapToGlobal(QPointF(40, 20)), QPoint(0, -30),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&list, &wheel);
    QCOMPARE(list.Offset(), 0);
}

void tst_ctlPlayListScroller::trackPaging_data()
{
    QTest::addColumn<int>("startRow"); // selected first, to put the thumb somewhere
    QTest::addColumn<int>("pressY");
    QTest::addColumn<int>("mode");
    // Row 1 puts the thumb at the top, so a press at 150 is below it; row 100 puts it at the end,
    // so a press at 60 is above it.
    QTest::newRow("below the thumb") << 1 << 150 << int(RepeatMode::MDOL);
    QTest::newRow("above the thumb") << 100 << 60 << int(RepeatMode::MGOR);
}

void tst_ctlPlayListScroller::trackPaging()
{
    QFETCH(int, startRow);
    QFETCH(int, pressY);
    ctlPlayList list;
    startUp(list, 100);
    list.SelectIndex(qint16(startRow));
    PlaylistScroller &s = list.scroller();
    const double start = s.ThumbTop();

    // The press itself does not move the thumb; it sets the paging direction and shows PicDrsnikD.
    QTest::mousePress(s.PicPoljeDrsnika(), Qt::LeftButton, {}, QPoint(6, pressY));
    QTEST(int(s.repeatMode()), "mode");
    QCOMPARE(s.ThumbTop(), start);
    QVERIFY(s.tmrScroll().isActive());
    QVERIFY(!s.PicDrsnikD()->isHidden());

    int ticks = 0;
    // The loop stops after 100 ticks, so a timer that never stops fails the test instead of
    // hanging it.
    while (s.tmrScroll().isActive() && ticks < 100) {
        s.tmrScroll_Timer();
        ++ticks;
    }
    QVERIFY(!s.tmrScroll().isActive());
    // Paging stops when the thumb's centre reaches the press point; the offset is then derived
    // from the thumb through offsetFromThumb.
    QCOMPARE(s.ThumbTop() + s.ThumbH() / 2.0, double(pressY));
    QCOMPARE(list.Offset(),
             ScrollerMath::offsetFromThumb(300, list.ContentH(), s.ThumbTop(), s.ThumbRange()));

    // The release clears the direction, the stored press y and PicDrsnikD.
    QTest::mouseRelease(s.PicPoljeDrsnika(), Qt::LeftButton, {}, QPoint(6, pressY));
    QCOMPARE(s.repeatMode(), RepeatMode::None);
    QCOMPARE(s.trackPressY(), 0.0);
    QVERIFY(s.PicDrsnikD()->isHidden());
}

void tst_ctlPlayListScroller::thumbDrag_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("toTheEnd");
    QTest::newRow("past the bottom") << 100 << 1000 << true;
    QTest::newRow("past the bottom of 30,000 rows") << 30000 << 1000 << true;
    QTest::newRow("past the top") << 100 << -1000 << false;
}

void tst_ctlPlayListScroller::thumbDrag()
{
    QFETCH(int, rows);
    QFETCH(int, dy);
    QFETCH(bool, toTheEnd);
    ctlPlayList list;
    startUp(list, rows);
    list.SelectIndex(qint16(rows / 2));
    PlaylistScroller &s = list.scroller();
    SkinSurface *thumb = s.PicDrsnik();

    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(6, 10));
    // The grab offset is stored as 10, the press y inside the thumb.
    QCOMPARE(s.thumbGrabOffset(), 10);
    QVERIFY(!s.PicDrsnikD()->isHidden());
    // Halfway first: the content follows the thumb.
    QTest::mouseMove(thumb, QPoint(6, 10 + 5));
    const double mid = s.ThumbTop();
    // While dragging, the offset follows the thumb linearly: the thumb's share of ThumbRange gives
    // the same share of 300 - ContentH(), rounded with roundEven.
    QCOMPARE(list.Offset(),
             ScrollerMath::roundEven(double(300 - list.ContentH()) * mid / s.ThumbRange()));

    // A 1000-pixel move overshoots either end, so the thumb, its widget and the offset clamp at
    // the end or the top.
    QTest::mouseMove(thumb, QPoint(6, 10 + dy));
    QCOMPARE(s.ThumbTop(), toTheEnd ? double(s.ThumbRange()) : 0.0);
    QCOMPARE(list.Offset(), toTheEnd ? 300 - list.ContentH() : 0);
    QCOMPARE(thumb->y(), toTheEnd ? s.ThumbRange() : 0);

    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(6, 10 + dy));
    QVERIFY(s.PicDrsnikD()->isHidden());
}

void tst_ctlPlayListScroller::wheel_data()
{
    QTest::addColumn<int>("current"); // made current first, to scroll the view there
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("angle"); // of each event, in eighths of a degree: 120 is one notch
    QTest::addColumn<int>("pixels"); // of each event; 0 when the device sends none
    QTest::addColumn<int>("events");
    // The content moves down (towards the list's top) by this many rows and pixels, or stops at
    // the "top" or the "end".
    QTest::addColumn<int>("rowsMoved");
    QTest::addColumn<int>("pixelsMoved");
    QTest::addColumn<QString>("stop");

    // One notch is three rows, and a positive angle moves the content towards the top.
    QTest::newRow("a notch up") << 50 << "rows" << 120 << 0 << 1 << 3 << 0 << "";
    QTest::newRow("a notch down") << 50 << "rows" << -120 << 0 << 1 << -3 << 0 << "";
    // -240 is two notches in one event, so the content moves six rows.
    QTest::newRow("two notches in one event") << 50 << "rows" << -240 << 0 << 1 << -6 << 0 << "";
    // Eight events of -15 eighths make -120, one notch: partial angles add up across events.
    QTest::newRow("eighths of a notch add up to a notch") << 50 << "rows" << -15 << 0 << 8 << -3
                                                          << 0 << "";
    // 40 eighths is a third of 120, one row.
    QTest::newRow("a third of a notch is a row") << 50 << "rows" << 40 << 0 << 1 << 1 << 0 << "";
    // When a pixel delta is present the angle is ignored: -7 pixels move the content 7 pixels, not
    // three rows.
    QTest::newRow("pixels are followed, not notches") << 50 << "rows" << -120 << -7 << 1 << 0
                                                      << -7 << "";
    // Three 5-pixel events move the content 15 pixels.
    QTest::newRow("pixels add up") << 50 << "rows" << 24 << 5 << 3 << 0 << 15 << "";
    // The wheel over the track, the thumb or an arrow scrolls as it does over the rows.
    QTest::newRow("over the track") << 50 << "track" << -120 << 0 << 1 << -3 << 0 << "";
    QTest::newRow("over the thumb") << 50 << "thumb" << 120 << 0 << 1 << 3 << 0 << "";
    QTest::newRow("over an arrow") << 50 << "down arrow" << -120 << 0 << 1 << -3 << 0 << "";
    // Row 1 is already at the top, so a notch up leaves the offset at 0.
    QTest::newRow("up at the top") << 1 << "rows" << 120 << 0 << 1 << 0 << 0 << "top";
    QTest::newRow("down at the end") << 100 << "rows" << -120 << 0 << 1 << 0 << 0 << "end";
    // 5000 pixels from row 50 overshoot the top and clamp at 0.
    QTest::newRow("pixels past the top") << 50 << "rows" << 120 << 5000 << 1 << 0 << 0 << "top";
    // Forty notches of three rows, 120 rows, pass the end of a 100-row list.
    QTest::newRow("notches past the end") << 50 << "track" << -120 << 0 << 40 << 0 << 0 << "end";
}

void tst_ctlPlayListScroller::wheel()
{
    QFETCH(int, current);
    QFETCH(QString, over);
    QFETCH(int, angle);
    QFETCH(int, pixels);
    QFETCH(int, events);
    ctlPlayList list;
    startUp(list, 100);
    list.SelectIndex(qint16(current));
    const qint64 start = list.Offset();
    PlaylistScroller &s = list.scroller();
    // "rows" sends the event to the control itself; the other names pick a strip widget, and any
    // other name falls through to the down arrow.
    QWidget *target = over == "rows"    ? static_cast<QWidget *>(&list)
                      : over == "track" ? s.PicPoljeDrsnika()
                      : over == "thumb" ? s.PicDrsnik()
                                        : s.PicDol();
    const QPoint at = target == &list ? QPoint(40, 100) : QPoint(6, 8);

    for (int i = 0; i < events; ++i) {
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(0, pixels), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    }

    QFETCH(int, rowsMoved);
    QFETCH(int, pixelsMoved);
    QFETCH(QString, stop);
    // A stop at "top" or "end" expects the clamped offset; otherwise rows convert to pixels
    // through pitch(list).
    const qint64 expected = stop == "top"   ? 0
                            : stop == "end" ? 300 - list.ContentH()
                                            : start + rowsMoved * pitch(list) + pixelsMoved;
    QCOMPARE(list.Offset(), expected);
    QCOMPARE(s.ThumbTop(), thumbForOffset(list));
    QCOMPARE(s.PicDrsnik()->y(), int(ScrollerMath::roundEven(s.ThumbTop())));
    // Scrolling moves the view only.
    QCOMPARE(int(list.Selected()), current);
    // Only the current row may be marked, at string position current - 1.
    QString onlyCurrent(100, QLatin1Char('.'));
    onlyCurrent[current - 1] = QLatin1Char('I');
    QCOMPARE(marks(list), onlyCurrent);
    QVERIFY(!list.ZaZantMS());
}

void tst_ctlPlayListScroller::growingAfterScrollingToTheEnd()
{
    ctlPlayList list;
    startUp(list, 30);
    // Selecting the last row scrolls the view to the end, an offset of 300 - ContentH().
    list.SelectIndex(30);
    QCOMPARE(list.Offset(), 300 - list.ContentH());

    // Growing by 50 pixels keeps the last row at the bottom, so the offset rises by 50 too.
    list.resize(200, 350);
    QCOMPARE(list.Offset(), 350 - list.ContentH());
    // The strip follows at once: down button at the bottom, thumb at the end of a longer track.
    PlaylistScroller &s = list.scroller();
    // The down button moves to 350 - 17, the track grows to 350 - 34, and the thumb stays at the
    // end of its range.
    QCOMPARE(s.PicDol()->y(), 350 - 17);
    QCOMPARE(s.TrackH(), 350 - 34);
    QCOMPARE(s.ThumbTop(), double(s.ThumbRange()));

    // Once the view is taller than the content, the offset returns to 0 and the thumb hides.
    list.resize(200, int(list.ContentH()) + 10);
    QCOMPARE(list.Offset(), 0);
    QVERIFY(!s.thumbVisible());
}

void tst_ctlPlayListScroller::paneFollowsTheHeight_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("height");

    // Only the height changes and the strip stays, so the pane's width does not change either.
    QTest::newRow("taller at the top") << 0 << 400;
    // Current row 0 leaves the view at the top; row 30 scrolls it down before the resize.
    QTest::newRow("shorter at the top") << 0 << 250;
    QTest::newRow("taller scrolled down") << 30 << 400;
    QTest::newRow("shorter scrolled down") << 30 << 250;
}

void tst_ctlPlayListScroller::paneFollowsTheHeight()
{
    QFETCH(int, current);
    QFETCH(int, height);
    ctlPlayList list;
    startUp(list, 60);
    list.SelectIndex(qint16(current));
    const int paneWidth = list.paneWidth();
    const qint64 offset = list.Offset();

    // Whether the view grows or shrinks, the resize keeps both the pane width and the offset.
    list.resize(200, height);
    QCOMPARE(list.paneWidth(), paneWidth);
    QCOMPARE(list.Offset(), offset);
    // The pane's widget covers the whole view, so the rows that came into it are drawn.
    QCOMPARE(list.PicOzadje()->geometry(), QRect(0, 0, paneWidth, height));
}

void tst_ctlPlayListScroller::skinIsCutFromThePicture()
{
    ctlPlayList list;
    startUp(list, 0);
    const ScrollerSkin &skin = list.scrollerSkin();
    // The scroller picture is 91 × 41, and each piece is cut from it by a fixed rectangle.
    QCOMPARE(skin.PictureData.size(), QSize(91, 41));
    QCOMPARE(skin.PictureData.pixelColor(0, 40), QColor(0xFF, 0x00, 0xFF));
    PlaylistScroller &s = list.scroller();
    // The up arrow is the 13 × 17 tile at the origin, the thumb's top cap is 13 × 21 at x 39, and
    // its 20-high bottom cap sits at (52, 21).
    QCOMPARE(s.PicGor()->image(), skin.PictureData.copy(QRect(0, 0, 13, 17)));
    QCOMPARE(s.PicDrsnikGor()->image(), skin.PictureData.copy(QRect(39, 0, 13, 21)));
    QCOMPARE(s.PicDrsnikDDol()->image(), skin.PictureData.copy(QRect(52, 21, 13, 20)));
    // The track tile repeats every 40 pixels down the persistent image.
    const QImage track = s.PicPoljeDrsnika()->image();
    // The track image is built long, at least 1700 pixels, by stacking the 40-pixel tile taken at
    // x 26.
    QVERIFY(track.height() >= 1700);
    const QImage tile = skin.PictureData.copy(QRect(26, 0, 13, 40)).convertToFormat(track.format());
    QCOMPARE(track.copy(QRect(0, 0, 13, 40)), tile);
    // At y 1680, 42 whole tiles down, the tile starts again; the 20 pixels checked there are its
    // top half.
    QCOMPARE(track.copy(QRect(0, 1680, 13, 20)), tile.copy(QRect(0, 0, 13, 20)));
}

QTEST_MAIN(tst_ctlPlayListScroller)
#include "tst_ctlplaylist_scroller.moc"

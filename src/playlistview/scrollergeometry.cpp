/*
 * Converts between the content offset and the thumb's place in the track, and works out what each
 * press, held button, drag or wheel event moves. Every function takes all sizes as arguments and
 * keeps no state, so the widget side calls them with fresh host values each time.
 */
#include "scrollergeometry.h"

namespace ScrollerMath {

Thumb thumb(qint64 viewH, int trackH, qint64 contentH, bool scale, int minimum)
{
    // Example: view 300, track 200, content 1200 gives L = 50. Content at or under the view's
    // height makes L reach the track's height, and the thumb hides.
    const qint64 L = contentH == 0 ? 0 : roundEven(double(viewH) * trackH / double(contentH));
    Thumb t;
    t.visible = trackH > L;
    if (!scale)
        t.height = minimum;
    else if (t.visible)
        t.height = L < minimum ? minimum : int(L);
    return t;
}

std::optional<double> thumbTop(qint64 viewH, qint64 contentH, int thumbRange, qint64 offset)
{
    if (viewH == contentH)
        return std::nullopt;
    // Both offset and ViewH − ContentH are negative when the content is taller, so the top comes
    // out positive: range 150, offset −450, view 300, content 1200 gives 75.
    return double(thumbRange) * double(offset) / double(viewH - contentH);
}

qint64 offsetFromThumb(qint64 viewH, qint64 contentH, double thumbTop, int thumbRange)
{
    if (thumbTop == 0)
        return 0;
    if (thumbTop == thumbRange)
        return viewH - contentH;
    return roundEven(double(viewH - contentH) * thumbTop / thumbRange);
}

qint64 repeatStep(int thumbRange, qint64 scrollRange, int count)
{
    if (count <= 0)
        return 0;
    // Range 150, scroll range 900, 60 rows: one row's share is 15, so 150 / 15 / 2 = 5 pixels a
    // tick.
    return roundEven(double(thumbRange) / (double(scrollRange) / count) / 2);
}

Repeat repeatMove(RepeatMode mode, double thumbTop, int thumbH, int thumbRange, qint64 step,
                  double pressY)
{
    const double centre = thumbTop + thumbH / 2.0;
    const double centredOnPress = pressY - thumbH / 2.0;
    Repeat r{thumbTop, false};
    switch (mode) {
    case RepeatMode::MGOR:
        if (centre <= pressY)
            r.reached = true;
        else if (thumbTop >= step)
            r.thumbTop = centredOnPress > thumbTop - step ? centredOnPress : thumbTop - step;
        else
            r.thumbTop = 0;
        break;
    case RepeatMode::MDOL:
        if (centre >= pressY)
            r.reached = true;
        else if (thumbTop > thumbRange - step)
            r.thumbTop = thumbRange;
        else
            r.thumbTop = centredOnPress >= thumbTop + step ? thumbTop + step : centredOnPress;
        break;
    case RepeatMode::None:
    case RepeatMode::GOR:
    case RepeatMode::DOL:
        break;
    }
    return r;
}

Drag dragThumb(double thumbTop, int grab, double y, int thumbRange, qint64 viewH, qint64 contentH)
{
    const double t = thumbTop - (grab - y);
    if (t <= 0)
        return Drag{0, 0};
    if (t <= thumbRange)
        return Drag{t, roundEven(double(viewH - contentH) * t / thumbRange)};
    return Drag{double(thumbRange), viewH - contentH};
}

WheelScroll wheelScroll(int angleDelta, int pixelDelta, int rowHeight, int carry)
{
    if (pixelDelta != 0)
        return WheelScroll{pixelDelta, 0};
    // Exact in 1/120 pixel: the quotient is whole pixels, the remainder waits for the next event.
    const qint64 total = carry + qint64(angleDelta) * kWheelRowsPerNotch * rowHeight;
    // Angle 15, row height 18: 810 gives 6 pixels and carry 90, and the next 15 gives 900, so 7
    // pixels. Division truncates toward zero, so the carry has the sign of the total.
    return WheelScroll{total / 120, int(total % 120)};
}

} // namespace ScrollerMath

#pragma once

#include <QtGlobal>
#include <cmath>
#include <optional>

// The arithmetic of the playlist's scroll bar, apart from any widget. ViewH is the view's height,
// ContentH the content pane's, Offset the pane's top in the view (0 or negative), TrackH the
// track's height, ThumbH the thumb's, ThumbTop the thumb's top within the track (a real number)
// and ThumbRange = TrackH − ThumbH. Offsets and steps are 64-bit: a long list scrolls far beyond
// the 16-bit range.
namespace ScrollerMath {

// Real values become integers by rounding to the nearest, halves to even.
inline qint64 roundEven(double value)
{
    return qint64(std::nearbyint(value));
}

struct Thumb
{
    bool visible = false;
    // Unset when the thumb keeps the height it had (a proportional thumb that is hidden).
    std::optional<int> height;
};

// Whether the thumb shows and how tall it is. A proportional thumb (`scale`) is as long as the
// visible share of the track but at least `minimum`; otherwise it is always `minimum` long. It
// hides when the whole list fits; an empty pane (ContentH 0) counts as a share of 0 and shows it.
Thumb thumb(qint64 viewH, int trackH, qint64 contentH, bool scale, int minimum);

// The thumb's top for the content offset, or nothing when ViewH = ContentH leaves it undefined.
std::optional<double> thumbTop(qint64 viewH, qint64 contentH, int thumbRange, qint64 offset);

// The content offset for a thumb position: the ends of the track map exactly onto the ends of the
// content, anything between linearly.
qint64 offsetFromThumb(qint64 viewH, qint64 contentH, double thumbTop, int thumbRange);

// Thumb pixels moved per paging tick: half the thumb distance that scrolls one row's share of the
// scroll range. 0 for an empty list.
qint64 repeatStep(int thumbRange, qint64 scrollRange, int count);

// What a repeat tick does: scroll one row up or down ("GOR", "DOL"; the content moves, and the
// thumb follows it), or page up or down towards the point where the track was pressed ("MGOR",
// "MDOL"; the thumb moves, and the content follows it).
enum class RepeatMode { None, GOR, DOL, MGOR, MDOL };

struct Repeat
{
    double thumbTop = 0;
    // Paging has brought the thumb's centre to the press point: the timer stops.
    bool reached = false;
};

// A paging tick; any other mode leaves the thumb where it is.
Repeat repeatMove(RepeatMode mode, double thumbTop, int thumbH, int thumbRange, qint64 step,
                  double pressY);

struct Drag
{
    double thumbTop = 0;
    qint64 offset = 0;
};

// The thumb under a pointer held at y (thumb coordinates) after it was grabbed at `grab`: it
// follows the pointer and stops at either end of the track, and the content follows the thumb.
Drag dragThumb(double thumbTop, int grab, double y, int thumbRange, qint64 viewH, qint64 contentH);

// Notches of a wheel are 120 eighths of a degree; each scrolls this many rows.
inline constexpr int kWheelRowsPerNotch = 3;

struct WheelScroll
{
    // Content pixels to scroll, positive towards the list's top.
    qint64 pixels = 0;
    // What is left of the angle below a whole pixel, in 1/120 pixel, for the next event.
    int carry = 0;
};

// What one wheel event scrolls. A device that reports pixels (a touchpad, a high-resolution wheel)
// is followed pixel for pixel; otherwise the angle counts, three rows a notch. The angle's remainder
// below a pixel is carried over, so that the eighths of a notch of a fine wheel add up exactly to a
// notch's rows instead of each rounding down to nothing.
WheelScroll wheelScroll(int angleDelta, int pixelDelta, int rowHeight, int carry);

} // namespace ScrollerMath

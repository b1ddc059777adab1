#pragma once

#include <QRect>
#include <QtGlobal>
#include <algorithm>
#include <optional>

// Where the parts of one playlist row lie in the content pane, from a handful of measures. Rows are
// numbered from 1; row r starts at (N + 2) × (r − 1), N being the number label's height. Positions
// within the pane are ints (32,767 rows of any sensible height stay far below 2^31); the pane's
// offset in the view is 64-bit because it is what scroll arithmetic multiplies.

struct RowMetrics
{
    // Height of the number label (N); the vertical pitch of the labels is N + 2.
    int numberHeight = 0;
    // Height of the title label as created, in the normal style (T). The shapes, the overlay and
    // the pane height use it. The view keeps both heights equal, so the two pitches agree.
    int titleHeight = 0;
    // Width of the content pane (W).
    int paneWidth = 0;
    // Width of the time column, NvrinaBaosa (C).
    int timeColumn = 30;
};

// The widths a row's auto-sized labels have in its current style.
struct RowTextWidths
{
    int number = 0;
    int title = 0;
    int ellipsis = 0;
    // The ellipsis label's height, that of its font.
    int ellipsisHeight = 0;
};

// A horizontal line on pixel row y from x1 up to, not including, x2.
struct RowLine
{
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    bool operator==(const RowLine &) const = default;
};

struct RowGeometry
{
    QRect number;
    QRect title;
    QRect time;
    QRect ellipsis;
    bool ellipsisShown = false;
    QRect selectionBackground;
    QRect timeBackdrop;
    // Separator lines at the row's bottom, under the title part and under the time part.
    RowLine titleLine;
    RowLine timeLine;
    // The transparent area over the whole row that takes the row's mouse input.
    QRect overlay;
    // Where the playing frame stands when this row plays.
    QRect playingFrame;
};

namespace RowLayout {

// Top of row r's shapes; its labels are one pixel lower.
inline int rowTop(const RowMetrics &m, int row) { return (m.numberHeight + 2) * (row - 1); }

// Left edge of the time label: W − C + 1.
inline int timeLeft(const RowMetrics &m) { return m.paneWidth - m.timeColumn + 1; }

// The fit rule: a title fits when it ends at or before the time label's left edge.
inline bool titleFits(int timeLabelLeft, int titleLeft, int titleWidth)
{
    return timeLabelLeft - titleLeft >= titleWidth;
}

// Everything of row r. `currentBackdrop` selects the time backdrop's current-row geometry (one pixel
// lower and shorter, one narrower) over the normal one.
RowGeometry row(const RowMetrics &m, int row, const RowTextWidths &widths, bool currentBackdrop);

// Height of the pane holding `count` rows: (T + 2) × count + 1.
inline qint64 paneHeight(const RowMetrics &m, int count)
{
    return qint64(m.titleHeight + 2) * count + 1;
}

// The height scrolling and row mapping count per row, the overlay's height: T + 2.
inline int rowHeight(const RowMetrics &m) { return m.titleHeight + 2; }

// The row whose area holds pane y (rows of height H from y = 0), not limited to the list.
inline qint64 rowAt(qint64 paneY, int rowHeight)
{
    // Floor division, so that y = −1 gives row 0.
    const qint64 q = paneY / rowHeight;
    return (paneY % rowHeight < 0 ? q - 1 : q) + 1;
}

// The new pane offset that brings row r into a view of height viewH, or nothing when the row is
// already in view, when the whole pane fits, or for a row number below 1. H is the row height.
std::optional<qint64> scrollIntoView(qint64 viewH, qint64 paneH, int rowHeight, qint64 top, int row);

// The offset after the pane has shrunk: no negative offset when everything fits, and no blank
// space under the last row otherwise.
qint64 scrollClamp(qint64 viewH, qint64 paneH, qint64 top);

// The offset after the pane is moved `dy` pixels down (towards the list's top; negative: up), held
// at the ends as after a resize: the pane never starts below the view's top, nor leaves blank space
// under the last row while rows lie above the view.
inline qint64 scrollBy(qint64 viewH, qint64 paneH, qint64 top, qint64 dy)
{
    return scrollClamp(viewH, paneH, std::min<qint64>(top + dy, 0));
}

} // namespace RowLayout

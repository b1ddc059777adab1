/*
 * Fits movie windows into the document area: fitInside clamps size, then position, and the other
 * two build sizes or tiles that end in it.
 */
#include "movieplacement.h"

#include <QtGlobal>

QRect fitInside(const QRect &wanted, const QSize &area)
{
    const int w = qMin(wanted.width(), area.width());
    const int h = qMin(wanted.height(), area.height());
    // Size is clamped first, so the upper bound is never negative: width 800 in a 600 area becomes
    // 600 at x 0.
    const int x = qBound(0, wanted.x(), area.width() - w);
    const int y = qBound(0, wanted.y(), area.height() - h);
    return {x, y, w, h};
}

QSize firstMovieWindowSize(const QSize &area, const QSize &minimum)
{
    const QSize twoThirds(area.width() * 2 / 3, area.height() * 2 / 3);
    return twoThirds.expandedTo(minimum).boundedTo(area);
}

QList<QRect> tileRects(int count, const QSize &area, bool rows, const QSize &minimum)
{
    QList<QRect> rects;
    const int length = rows ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        // Integer shares spread the remainder without gaps: 3 tiles over 100 start at 0, 33 and
        // 66, with shares 33, 33 and 34.
        const int start = length * i / count;
        const int share = length * (i + 1) / count - start;
        const QRect tile = rows ? QRect(0, start, area.width(), share) : QRect(start, 0, share, area.height());
        rects.append(fitInside(QRect(tile.topLeft(), tile.size().expandedTo(minimum)), area));
    }
    return rects;
}

#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where movie windows go in the document area. The area has no scroll bars, so a window that lies
// partly outside it cannot be reached there: every rectangle here lies wholly inside the area
// whenever it fits at all.

// `wanted` moved (and, only when larger than the area, shrunk) so that it lies inside `area`.
QRect fitInside(const QRect &wanted, const QSize &area);

// The size of a movie window that follows no other: two thirds of the area, but no smaller than
// `minimum` unless the area itself is smaller.
QSize firstMovieWindowSize(const QSize &area, const QSize &minimum);

// `count` windows side by side (columns) or one above the other (rows), sharing the area. A share
// smaller than `minimum` is widened to it and the windows overlap, each still inside the area.
QList<QRect> tileRects(int count, const QSize &area, bool rows, const QSize &minimum);

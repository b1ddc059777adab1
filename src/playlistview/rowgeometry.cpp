#include "rowgeometry.h"

namespace RowLayout {

RowGeometry row(const RowMetrics &m, int row, const RowTextWidths &widths, bool currentBackdrop)
{
    const int N = m.numberHeight;
    const int T = m.titleHeight;
    const int W = m.paneWidth;
    const int top = rowTop(m, row);
    const int labelTop = top + 1;

    RowGeometry g;
    g.number = QRect(2, labelTop, widths.number, N);
    g.title = QRect(g.number.left() + widths.number, labelTop, widths.title, T);
    g.time = QRect(timeLeft(m), labelTop, m.timeColumn - 2, N);
    g.ellipsis = QRect(g.time.left() - widths.ellipsis, labelTop, widths.ellipsis,
                       widths.ellipsisHeight);
    g.ellipsisShown = !titleFits(g.time.left(), g.title.left(), widths.title);
    g.selectionBackground = QRect(0, top, W, T + 3);

    const int backdropLeft = g.time.left() - 1;
    if (currentBackdrop)
        g.timeBackdrop = QRect(backdropLeft, top + 1, W - backdropLeft, T + 2);
    else
        g.timeBackdrop = QRect(backdropLeft, top, W - backdropLeft + 1, T + 3);

    // Both lines sit on the selection background's bottom pixel row, which is also the first
    // pixel row of the next row: two marked rows then read as one block.
    const int lineY = g.selectionBackground.top() + g.selectionBackground.height() - 1;
    g.titleLine = RowLine{1, backdropLeft, lineY};
    g.timeLine = RowLine{backdropLeft, W, lineY};
    g.overlay = QRect(0, top, W, T + 2);
    g.playingFrame = QRect(0, top, W, T + 3);
    return g;
}

std::optional<qint64> scrollIntoView(qint64 viewH, qint64 paneH, int rowHeight, qint64 top, int row)
{
    // There is no row 0 to show; the rule below would push the pane down by a row for it.
    if (row < 1 || viewH >= paneH)
        return std::nullopt;
    const qint64 H = rowHeight;
    if (-top > (row - 1) * H)
        return (1 - row) * H;
    if (viewH - top < row * H)
        return viewH - row * H - 1;
    return std::nullopt;
}

qint64 scrollClamp(qint64 viewH, qint64 paneH, qint64 top)
{
    if (viewH >= paneH)
        return top < 0 ? 0 : top;
    if (viewH - paneH > top)
        return viewH - paneH;
    return top;
}

} // namespace RowLayout

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// The label style a row position was last given. For a row that is at once playing and current,
// the operations give it Playing; the row itself only remembers the last style it received.
enum class RowStyle : quint8 { Normal, Current, Playing };

// One playlist item as the host handed it over, and its mark. All of this moves with the item
// when a row above it is removed.
struct RowItem
{
    QString Filename;
    QString FileName2;
    QString Title;
    QString Time;
    qint32 TimeInSeconds = 0;
    // The row is the current row or belongs to a multi-selection (the "I" tag of the row).
    bool mark = false;
};

// How one row is drawn: the picture of its item's state (marked, current, playing). A removal takes
// it away with its item and the rows below bring theirs up with them, so that no row is drawn in a
// state it does not have.
struct RowDrawing
{
    RowStyle style = RowStyle::Normal;
    bool selectionShown = false;
    // Time-column backdrop in the current-row geometry and colour, else the normal ones.
    bool currentBackdrop = false;
    // The ellipsis of a cut title sits on the selection colour, else on the pane colour.
    bool ellipsisOnSelection = false;
    // Both separator lines at the bottom of the row, which join two marked rows into one block.
    bool separatorBelow = false;
};

// The rows of the playlist view: items in one vector, each row's drawing state in a parallel
// one, and the single playing frame. Rows are numbered from 1; every row argument must lie in
// 1..count() (checked by assertion: the view validates row numbers before it gets here).
//
// The drawing transitions below are the state changes of highlighting, marking and unmarking a
// row. Whether a row is the playing row is the view's knowledge, so the caller passes it in: the
// playing style wins over the current-row style and must not be overwritten by (un)marking.
class PlaylistRows
{
public:
    int count() const { return int(m_items.size()); }

    void append(RowItem item);
    // Items below `row` move up one row with their marks and drawing state, and the playing frame
    // with the item it surrounds (it goes with a removed row). The separator lines where the rows
    // close up join the two rows that meet there exactly when both are marked.
    void removeAt(int row);
    // The item of row `from` goes to row `to`; the items between move one row towards `from`.
    // Marks and drawing state stay with their positions, as the numbers do: the rows a drag
    // passes over keep how they look until an operation restyles them.
    void moveItem(int from, int to);
    void clear();

    const RowItem &item(int row) const { return m_items[index(row)]; }
    RowItem &item(int row) { return m_items[index(row)]; }
    const RowDrawing &drawing(int row) const { return m_drawing[index(row)]; }

    bool mark(int row) const { return item(row).mark; }
    RowStyle style(int row) const { return drawing(row).style; }
    bool selectionShown(int row) const { return drawing(row).selectionShown; }
    bool currentBackdrop(int row) const { return drawing(row).currentBackdrop; }
    bool ellipsisOnSelection(int row) const { return drawing(row).ellipsisOnSelection; }
    bool separatorBelow(int row) const { return drawing(row).separatorBelow; }

    // The row the playing frame surrounds, 0 when the frame is hidden.
    int playingFrame() const { return m_playingFrame; }
    void setPlayingFrame(int row);

    // The number shown at the left of a row: it belongs to the position, so it is never stored.
    static QString numberText(int row) { return QString::number(row) + QLatin1String(". "); }

    void setStyle(int row, RowStyle style);
    // Makes `row` the highlighted current row.
    void highlight(int row, bool playing);
    // Adds `row` to a multi-selection; unlike highlight, the ellipsis keeps the pane colour.
    void markRow(int row, bool playing);
    // Takes the highlight and the mark off `row`.
    void unhighlight(int row, bool playing);

    void setSeparatorBelow(int row, bool shown);
    void hideSeparators();
    // Shows the lines below every row that has a row below it exactly when both rows are marked.
    void joinMarkedRows();

private:
    std::size_t index(int row) const
    {
        Q_ASSERT(row >= 1 && row <= count());
        return std::size_t(row - 1);
    }

    std::vector<RowItem> m_items;
    std::vector<RowDrawing> m_drawing;
    int m_playingFrame = 0;
};

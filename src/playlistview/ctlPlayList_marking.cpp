// The current row, the multi-selection and the playing mark.
#include "ctlPlayList.h"

#include <algorithm>

bool ctlPlayList::SelectIndex(qint16 Index)
{
    if (Index == m_Selected)
        return true;
    if (Index < 0 || Index > m_rows.count())
        return false;
    if (m_Selected > 0)
        m_rows.unhighlight(m_Selected, isPlayingRow(m_Selected));
    m_Selected = Index;
    m_prvaMultiSelect = Index;
    if (Index > 0)
        m_rows.highlight(Index, isPlayingRow(Index));
    scrollRowIntoView(Index);
    NoMS();
    repaintRows();
    return true;
}

bool ctlPlayList::Play(qint16 Index)
{
    if (Index == m_Playing && !m_NePredvajaj) {
        Q_EMIT PlayRequestRepeated();
        scrollRowIntoView(m_Playing);
        return true;
    }
    if (Index < 1)
        return true;
    // A playing mark beyond the last row would break Playing <= ListCount for every later
    // operation, so a row number above the list moves nothing.
    if (!isRow(Index))
        return false;
    if (m_Playing > 0) {
        m_rows.setStyle(m_Playing,
                        m_Playing == m_Selected ? RowStyle::Current : RowStyle::Normal);
    }
    m_Playing = Index;
    m_rows.setPlayingFrame(Index);
    m_rows.setStyle(Index, RowStyle::Playing);
    scrollRowIntoView(Index);
    repaintRows();
    if (!m_NePredvajaj) {
        // A copy: the host's handler may change the rows before it is done with the name.
        const QString filename = m_rows.item(Index).Filename;
        Q_EMIT RePlay(filename);
    }
    return true;
}

bool ctlPlayList::MS(qint16 Index)
{
    if (!isRow(Index))
        return false;
    m_ZaZantMS = true;
    if (m_NaDonnMultiSelect == 1) {
        markRange(Index, m_prvaMultiSelect);
    } else {
        if (m_rows.mark(Index))
            m_rows.unhighlight(Index, isPlayingRow(Index));
        else
            m_rows.markRow(Index, isPlayingRow(Index));
        m_rows.joinMarkedRows();
    }
    repaintRows();
    return true;
}

void ctlPlayList::markRange(int from, int to)
{
    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    for (int i = 1; i <= m_rows.count(); ++i) {
        if (lo <= i && i <= hi) {
            m_rows.markRow(i, isPlayingRow(i));
            m_rows.setSeparatorBelow(i, i < hi);
        } else {
            m_rows.setSeparatorBelow(i, false);
            if (m_rows.mark(i))
                m_rows.unhighlight(i, isPlayingRow(i));
        }
    }
}

void ctlPlayList::extendSelectionTo(int row)
{
    // A click extends a range without moving the current row, but a key has nothing else to go
    // from: the current row is the range's moving end, and the anchor stays where it began.
    const int previous = m_Selected;
    m_Selected = row;
    m_ZaZantMS = true;
    markRange(row, m_prvaMultiSelect);
    // The row left behind stays in the range as a marked row, no longer drawn as the current one.
    if (m_rows.mark(previous)) {
        m_rows.unhighlight(previous, isPlayingRow(previous));
        m_rows.markRow(previous, isPlayingRow(previous));
    }
    m_rows.highlight(row, isPlayingRow(row));
    scrollRowIntoView(row);
    repaintRows();
}

void ctlPlayList::NoMS()
{
    m_ZaZantMS = false;
    for (int i = 1; i <= m_rows.count(); ++i) {
        m_rows.setSeparatorBelow(i, false);
        if (i != m_Selected && m_rows.mark(i))
            m_rows.unhighlight(i, isPlayingRow(i));
    }
    repaintRows();
}

#include "playlistrows.h"

#include <algorithm>

void PlaylistRows::append(RowItem item)
{
    m_items.push_back(std::move(item));
    m_drawing.emplace_back();
}

void PlaylistRows::removeAt(int row)
{
    const auto at = std::ptrdiff_t(index(row));
    m_items.erase(m_items.begin() + at);
    m_drawing.erase(m_drawing.begin() + at);
    if (m_playingFrame == row)
        m_playingFrame = 0;
    else if (m_playingFrame > row)
        --m_playingFrame;
    // The line below the row above the gap joined it to the removed row; it now meets another.
    if (row > 1) {
        const std::size_t above = index(row - 1);
        m_drawing[above].separatorBelow = row <= count() && m_items[above].mark && item(row).mark;
    }
}

void PlaylistRows::moveItem(int from, int to)
{
    const std::size_t lo = index(std::min(from, to));
    const std::size_t hi = index(std::max(from, to)) + 1;
    const auto first = m_items.begin() + std::ptrdiff_t(lo);
    const auto last = m_items.begin() + std::ptrdiff_t(hi);
    std::vector<bool> marks;
    marks.reserve(hi - lo);
    for (auto it = first; it != last; ++it)
        marks.push_back(it->mark);
    // Down the list the moved item is the range's first and goes to its end; up, the other way.
    if (from < to)
        std::rotate(first, first + 1, last);
    else
        std::rotate(first, last - 1, last);
    for (std::size_t i = 0; i < marks.size(); ++i)
        m_items[lo + i].mark = marks[i];
}

void PlaylistRows::clear()
{
    // Swapping with empty vectors gives the memory of a long list back, which clear() would keep.
    std::vector<RowItem>().swap(m_items);
    std::vector<RowDrawing>().swap(m_drawing);
    m_playingFrame = 0;
}

void PlaylistRows::setPlayingFrame(int row)
{
    Q_ASSERT(row == 0 || (row >= 1 && row <= count()));
    m_playingFrame = row;
}

void PlaylistRows::setStyle(int row, RowStyle style)
{
    m_drawing[index(row)].style = style;
}

void PlaylistRows::highlight(int row, bool playing)
{
    markRow(row, playing);
    m_drawing[index(row)].ellipsisOnSelection = true;
}

void PlaylistRows::markRow(int row, bool playing)
{
    RowDrawing &d = m_drawing[index(row)];
    d.selectionShown = true;
    d.currentBackdrop = true;
    if (!playing)
        d.style = RowStyle::Current;
    item(row).mark = true;
}

void PlaylistRows::unhighlight(int row, bool playing)
{
    RowDrawing &d = m_drawing[index(row)];
    d.selectionShown = false;
    d.currentBackdrop = false;
    d.ellipsisOnSelection = false;
    if (!playing)
        d.style = RowStyle::Normal;
    item(row).mark = false;
}

void PlaylistRows::setSeparatorBelow(int row, bool shown)
{
    m_drawing[index(row)].separatorBelow = shown;
}

void PlaylistRows::hideSeparators()
{
    for (RowDrawing &d : m_drawing)
        d.separatorBelow = false;
}

void PlaylistRows::joinMarkedRows()
{
    for (std::size_t i = 0; i + 1 < m_items.size(); ++i)
        m_drawing[i].separatorBelow = m_items[i].mark && m_items[i + 1].mark;
}

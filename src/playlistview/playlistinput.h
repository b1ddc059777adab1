#pragma once

#include "rowgeometry.h"

#include <Qt>
#include <QtGlobal>
#include <algorithm>

// The arithmetic of the playlist's mouse and keyboard handling, apart from any widget.
namespace PlaylistInput {

// Mouse buttons as the masks the handlers compare: left 1, right 2, middle 4. Other buttons add
// nothing, so a back or forward button alone is no button at all.
inline qint16 buttonMask(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                  | (buttons & Qt::MiddleButton ? 4 : 0));
}

// Key modifiers as masks: Shift 1, Ctrl 2, Alt 4. The keypad and Meta flags are not modifiers
// the list knows, so an arrow on the keypad with Shift still counts as Shift alone.
inline qint16 shiftMask(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                  | (modifiers & Qt::AltModifier ? 4 : 0));
}

// The keys the list acts on itself, whatever modifiers are held with them.
inline bool isListKey(int key)
{
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

// The rows a page key moves by: as many as the view holds whole, and at least one.
inline int pageRows(qint64 viewH, int rowHeight)
{
    return rowHeight > 0 ? int(std::max<qint64>(viewH / rowHeight, 1)) : 1;
}

// The row a navigation key makes current in a list of `count` rows, from the current row
// `current` (0: none), with `page` rows to a page; 0 when the key moves nothing (another key, an
// empty list, or a current row already where the key leads). With no current row, every key but End
// starts at the first row, as Up and Down always have.
inline int keyTarget(int key, int current, int count, int page)
{
    if (count < 1)
        return 0;
    int target = 0;
    switch (key) {
    case Qt::Key_Down:
        target = current == 0 ? 1 : std::min(current + 1, count);
        break;
    case Qt::Key_Up:
        target = current == 0 ? 1 : std::max(current - 1, 1);
        break;
    case Qt::Key_PageDown:
        target = current == 0 ? 1 : int(std::min<qint64>(qint64(current) + page, count));
        break;
    case Qt::Key_PageUp:
        target = current == 0 ? 1 : int(std::max<qint64>(qint64(current) - page, 1));
        break;
    case Qt::Key_Home:
        target = 1;
        break;
    case Qt::Key_End:
        target = count;
        break;
    default:
        return 0;
    }
    return target == current ? 0 : target;
}

// Whether the list, having the focus, keeps a key from the window's shortcuts. A window shortcut
// on one of its keys (the menu's Delete) would otherwise take the key before the list hears of
// it; combinations with Alt or Meta are left to the window and its menus.
inline bool overridesShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    return isListKey(key) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
}

// The row a dragged row lands on when released at pane y `pos`: the row under the pointer, held
// to 1..count, so that a release above the list means the first row and one below it the last.
inline int dropRow(qint64 pos, int rowHeight, int count)
{
    return int(std::clamp<qint64>(RowLayout::rowAt(pos, rowHeight), 1, std::max(count, 1)));
}

// Pane y of the move marker's top: the last pixel line above the row the drag would land on, -1
// above the first row.
inline int markerTop(qint64 pos, int rowHeight, int count)
{
    return (dropRow(pos, rowHeight, count) - 1) * rowHeight - 1;
}

// The playing row after the item of row `from` has moved to row `to` while row `playing` played
// (0: none), or 0 when the playing item kept its row.
inline int playingAfterMove(int from, int to, int playing)
{
    if (playing < 1)
        return 0;
    if (playing == from)
        return to;
    if (to < from && to <= playing && playing < from)
        return playing + 1;
    if (to > from && from < playing && playing <= to)
        return playing - 1;
    return 0;
}

} // namespace PlaylistInput

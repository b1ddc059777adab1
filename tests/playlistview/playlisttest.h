#pragma once

#include "ctlPlayList.h"

#include <QMetaType>
#include <QStringList>
#include <functional>

// Steps that bring a playlist into the state a test case starts from.
using Script = std::function<void(ctlPlayList &)>;
Q_DECLARE_METATYPE(Script)

// Rows 1..n with file names "f1".."fn", titles "t1".."tn" and time texts "1".."n".
inline void fill(ctlPlayList &list, int n, qint32 seconds = 0)
{
    for (int i = 1; i <= n; ++i) {
        const QString k = QString::number(i);
        list.AddItem(QLatin1Char('f') + k, QString(), QLatin1Char('t') + k, k, seconds);
    }
}

inline QStringList filenames(const ctlPlayList &list)
{
    QStringList names;
    for (int r = 1; r <= list.rows().count(); ++r)
        names << list.rows().item(r).Filename;
    return names;
}

// One character per row: 'I' where the flag is set, '.' elsewhere.
inline QString flags(const PlaylistRows &rows, bool (PlaylistRows::*flag)(int) const)
{
    QString s;
    for (int r = 1; r <= rows.count(); ++r)
        s += (rows.*flag)(r) ? QLatin1Char('I') : QLatin1Char('.');
    return s;
}

inline QString marks(const ctlPlayList &list) { return flags(list.rows(), &PlaylistRows::mark); }
inline QString selection(const ctlPlayList &list)
{
    return flags(list.rows(), &PlaylistRows::selectionShown);
}
inline QString separators(const ctlPlayList &list)
{
    return flags(list.rows(), &PlaylistRows::separatorBelow);
}

// One character per row: 'n' normal, 'c' current/marked, 'p' playing.
inline QString styles(const PlaylistRows &rows)
{
    QString s;
    for (int r = 1; r <= rows.count(); ++r) {
        switch (rows.style(r)) {
        case RowStyle::Normal: s += QLatin1Char('n'); break;
        case RowStyle::Current: s += QLatin1Char('c'); break;
        case RowStyle::Playing: s += QLatin1Char('p'); break;
        }
    }
    return s;
}

// A click with Shift or with Ctrl held, as the control's own input handling passes it on.
inline void shiftClick(ctlPlayList &list, int row)
{
    list.setNaDonnMultiSelect(1);
    list.MS(qint16(row));
}
inline void ctrlClick(ctlPlayList &list, int row)
{
    list.setNaDonnMultiSelect(2);
    list.MS(qint16(row));
}

#pragma once

#include "ctlPlayList.h"
#include "playlistscroller.h"

#include <QImage>
#include <QTest>

// The colour at a point of the control as it is drawn now, as 0x00BBGGRR.
inline quint32 colourAt(const QImage &shot, QPoint p)
{
    const QColor c = shot.pixelColor(p);
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

inline QImage shot(ctlPlayList &list)
{
    return list.grab().toImage();
}

// A control of the given size on the screen (the offscreen one in these tests).
inline void showAt(ctlPlayList &list, int w, int h)
{
    list.resize(w, h);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
}

// The vertical pitch of the rows.
inline int pitch(const ctlPlayList &list)
{
    return RowLayout::rowHeight(list.rowMetrics());
}

// Control y of a pane y.
inline int viewY(const ctlPlayList &list, int paneY)
{
    return int(paneY + list.Offset());
}

#pragma once

#include "ctlPlayList.h"
#include "startupappearance.h"

#include <QStringList>

// The playlist the screenshot test shows: the program's start-up appearance, 40 rows in a view
// that holds about 20, row 5 current, rows 8 to 11 marked, row 3 playing, one title cut off.
inline void fillScreenshotPlaylist(ctlPlayList &list)
{
    applyStartupAppearance(list);
    list.resize(260, 300);
    setScrollerForResize(list);
    const QStringList titles = {
        QStringLiteral("Opening titles"), QStringLiteral("Harbour at dawn"),
        QStringLiteral("Market day"), QStringLiteral("A very long title that does not fit into its row at all"),
        QStringLiteral("Bridge"), QStringLiteral("Night train"), QStringLiteral("Lighthouse"),
        QStringLiteral("Storm"), QStringLiteral("Fishing boats"), QStringLiteral("Old town"),
    };
    for (int i = 1; i <= 40; ++i) {
        list.AddItem(QStringLiteral("/videos/clip%1.flv").arg(i), QString(),
                     titles[(i - 1) % titles.size()], QString::number(i * 7), 0);
    }
    list.setNePredvajaj(true);
    list.Play(3);
    list.setNePredvajaj(false);
    list.SelectIndex(5);
    // Ctrl+clicks on rows 8 to 11: marks that join into one block beside the current row.
    list.setNaDonnMultiSelect(2);
    for (int r = 8; r <= 11; ++r)
        list.MS(qint16(r));
    list.setNaDonnMultiSelect(0);
}

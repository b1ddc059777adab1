#include "ctlPlayList.h"

#include "playlistpane.h"
#include "playlistscroller.h"

#include <algorithm>
#include <limits>

qint32 ctlPlayList::SkupenBaosSekund() const
{
    return qint32(std::clamp<qint64>(m_totalSeconds, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

void ctlPlayList::changeTotal(qint64 delta)
{
    m_totalSeconds += delta;
    Q_EMIT DurationChange(SkupenBaosSekund());
}

bool ctlPlayList::AddItem(const QString &Filename, const QString &FileName2, const QString &Title,
                          const QString &Time, qint32 TimeInSeconds)
{
    if (m_rows.count() >= std::numeric_limits<qint16>::max())
        return false;
    m_rows.append(RowItem{Filename, FileName2, Title, Time, TimeInSeconds, false});
    setPaneHeight(RowLayout::paneHeight(rowMetrics(), m_rows.count()));
    setPaneVisible(true);
    LegaDrsnika();
    repaintRows();
    changeTotal(TimeInSeconds);
    return true;
}

void ctlPlayList::Clear()
{
    m_totalSeconds = 0;
    m_rows.clear();
    setPaneVisible(false);
    setPaneHeight(0);
    setOffset(0);
    m_Selected = 0;
    m_Playing = 0;
    LegaDrsnika();
    repaintRows();
    m_gFileName.clear();
    m_gFileName2.clear();
    m_gTitle.clear();
    // Readers of the outputs get "0" as the time of an emptied list; only GetData(0) empties it.
    m_gTime = QStringLiteral("0");
    m_gTimeInSeconds = 0;
    Q_EMIT DurationChange(0);
}

bool ctlPlayList::Remove(qint16 Index)
{
    if (Index < 1)
        return true;
    if (!isRow(Index))
        return false;

    if (m_rows.count() - 1 <= 0)
        setPaneVisible(false);
    else
        setPaneHeight(RowLayout::paneHeight(rowMetrics(), m_rows.count() - 1));
    // Afterwards nothing is current. A current row that stays was marked only for being current,
    // unless it belongs to a multi-selection: then it stays marked, drawn as any marked row.
    if (m_Selected > 0 && m_Selected != Index) {
        const bool inRange = m_ZaZantMS && m_rows.mark(m_Selected);
        m_rows.unhighlight(m_Selected, isPlayingRow(m_Selected));
        if (inRange)
            m_rows.markRow(m_Selected, isPlayingRow(m_Selected));
    }
    const qint32 seconds = m_rows.item(Index).TimeInSeconds;
    // The rows below move up with how they are drawn, the playing frame with its item.
    m_rows.removeAt(Index);
    m_Selected = 0;
    if (Index < m_Playing) {
        m_Playing = m_rows.playingFrame();
        scrollRowIntoView(m_Playing);
    } else if (Index == m_Playing) {
        m_Playing = 0;
    }
    scrollClamp();
    repaintRows();
    changeTotal(-qint64(seconds));
    return true;
}

void ctlPlayList::MultiIzbris()
{
    m_rows.hideSeparators();
    Remove(qint16(m_Selected));
    // Walking from the bottom up, each removal only moves rows that have already been examined.
    // The walk starts at the count left after the current row's removal, not at the old count
    // minus one: the two agree when a current row was removed, and when there was none this also
    // examines the last row, which would otherwise stay although marked.
    for (int i = m_rows.count(); i >= 1; --i) {
        if (m_rows.mark(i)) {
            m_Selected = i;
            Remove(qint16(i));
        }
    }
}

bool ctlPlayList::GetData(qint16 Index)
{
    if (Index < 1) {
        m_gFileName.clear();
        m_gFileName2.clear();
        m_gTitle.clear();
        m_gTime.clear();
        m_gTimeInSeconds = 0;
        return true;
    }
    if (!isRow(Index))
        return false;
    const RowItem &row = m_rows.item(Index);
    m_gFileName = row.Filename;
    m_gFileName2 = row.FileName2;
    m_gTitle = row.Title;
    m_gTime = row.Time;
    m_gTimeInSeconds = row.TimeInSeconds;
    return true;
}

bool ctlPlayList::RefreshTitle(const QString &Title, qint16 Index)
{
    if (!isRow(Index))
        return false;
    m_rows.item(Index).Title = Title;
    repaintRows();
    return true;
}

bool ctlPlayList::RefreshTime(qint32 NewTimeInSeconds, const QString &NewTime, qint16 Index)
{
    if (!isRow(Index))
        return false;
    RowItem &row = m_rows.item(Index);
    // An unchanged duration keeps the old time text too.
    if (row.TimeInSeconds == NewTimeInSeconds)
        return true;
    const qint64 delta = qint64(NewTimeInSeconds) - row.TimeInSeconds;
    row.TimeInSeconds = NewTimeInSeconds;
    row.Time = NewTime;
    repaintRows();
    changeTotal(delta);
    return true;
}

bool ctlPlayList::AddFileName2(const QString &Filename, qint16 Index)
{
    if (!isRow(Index))
        return false;
    m_rows.item(Index).FileName2 = Filename;
    return true;
}

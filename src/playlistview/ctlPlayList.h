#pragma once

#include "playlistrows.h"

#include <QString>
#include <QWidget>

class QMimeData;

// The playlist control: an ordered list of rows, one per video file or Internet address, of which
// one may be the current row (Selected), any number may be marked in a multi-selection, and one
// may be playing (Playing). Rows are numbered 1 to ListCount; 0 means no row.
//
// Row items and their per-position drawing state live in a PlaylistRows model; this class runs the
// operations on it and raises the events. Events are raised as the last step of an operation, once
// the control's state is whole again, because the host's handlers call straight back into the
// control (the RePlay handler reads GetData and calls SelectIndex).
//
// Errors: an operation given a row number above ListCount returns false and changes nothing; so
// does an operation that would take the list beyond the 16-bit row range (AddItem at 32,767 rows)
// and one that addresses row 0 or below where no row is meant (MS, RefreshTitle, RefreshTime,
// AddFileName2). Row 0 or below is not an error for Remove and Play, which then do nothing (but
// see PlayRequestRepeated), nor for GetData, which then empties its outputs, nor for SelectIndex
// with 0, which leaves no current row. Clear and MultiIzbris cannot fail.
class ctlPlayList : public QWidget
{
    Q_OBJECT
public:
    explicit ctlPlayList(QWidget *parent = nullptr);

    // Set once the user has asked to play the row already playing and RePlay was raised for it
    // directly; never cleared.
    bool GU() const { return m_GU; }
    void setGU(bool value) { m_GU = value; }
    qint16 ListCount() const { return qint16(m_rows.count()); }
    qint16 Selected() const { return qint16(m_Selected); }
    qint16 Playing() const { return qint16(m_Playing); }
    // Width in pixels of the time column.
    qint16 NvrinaBaosa() const { return m_NvrinaBaosa; }
    bool AShowScroller() const { return m_AShowScroller; }
    qint16 bDrsnikMiniViBuna() const { return m_bDrsnikMiniViBuna; }
    bool DrsnikScale() const { return m_DrsnikScale; }
    // Shift alone or Ctrl alone was held at the last key press; NaDonnMultiSelect says which
    // (1 Shift, 2 Ctrl, 0 neither) and decides between a range and a toggle in MS.
    bool MultiSelect() const { return m_MultiSelect; }
    void setMultiSelect(bool value) { m_MultiSelect = value; }
    qint16 NaDonnMultiSelect() const { return m_NaDonnMultiSelect; }
    void setNaDonnMultiSelect(qint16 value) { m_NaDonnMultiSelect = value; }
    // Anchor row of a Shift range.
    qint16 prvaMultiSelect() const { return qint16(m_prvaMultiSelect); }
    // A multi-selection is shown.
    bool ZaZantMS() const { return m_ZaZantMS; }
    // While set, Play only moves the playing mark and asks the host for nothing.
    bool NePredvajaj() const { return m_NePredvajaj; }
    void setNePredvajaj(bool value) { m_NePredvajaj = value; }
    // Sum of TimeInSeconds over all rows; held to the 32-bit range when the exact sum is not.
    qint32 SkupenBaosSekund() const;

    // Outputs of GetData.
    const QString &gFileName() const { return m_gFileName; }
    const QString &gFileName2() const { return m_gFileName2; }
    const QString &gTitle() const { return m_gTitle; }
    const QString &gTime() const { return m_gTime; }
    qint32 gTimeInSeconds() const { return m_gTimeInSeconds; }

    // Appends a row: neither current, marked nor playing.
    bool AddItem(const QString &Filename, const QString &FileName2, const QString &Title,
                 const QString &Time, qint32 TimeInSeconds);
    void Clear();
    // Removes one row. Afterwards there is no current row; the playing mark follows its item when
    // that item was below the removed row and is gone when the removed row was playing.
    bool Remove(qint16 Index);
    // Removes the current row and every marked row.
    void MultiIzbris();
    // Makes a row the current row and the Shift anchor, and ends any multi-selection.
    bool SelectIndex(qint16 Index);
    // Marks a row as playing and raises RePlay, or PlayRequestRepeated when it already plays.
    bool Play(qint16 Index);
    // Extends the multi-selection from the anchor (Shift) or toggles one row (otherwise).
    bool MS(qint16 Index);
    // Ends the multi-selection; the current row keeps its mark.
    void NoMS();
    bool RefreshTitle(const QString &Title, qint16 Index);
    bool RefreshTime(qint32 NewTimeInSeconds, const QString &NewTime, qint16 Index);
    // Copies a row's fields into gFileName, gFileName2, gTitle, gTime and gTimeInSeconds.
    [[nodiscard]] bool GetData(qint16 Index);
    bool AddFileName2(const QString &Filename, qint16 Index);

    // The rows with their drawing state, for painting and for tests.
    const PlaylistRows &rows() const { return m_rows; }

Q_SIGNALS:
    // The host plays its current row on this; Filename is that of the playing row.
    void RePlay(const QString &Filename);
    void PlayRequestRepeated();
    void OLEDragDrop(const QMimeData *Data, qint32 Effect, qint16 Button, qint16 Shift, double X,
                     double Y);
    void ShowMenu();
    void DurationChange(qint32 NewDuration);

private:
    bool isRow(int index) const { return index >= 1 && index <= m_rows.count(); }
    bool isPlayingRow(int row) const { return row > 0 && row == m_Playing; }
    void changeTotal(qint64 delta);

    PlaylistRows m_rows;
    // Exact in 64 bits so that no sequence of additions and removals can wrap it.
    qint64 m_totalSeconds = 0;

    bool m_GU = false;
    int m_Selected = 0;
    int m_Playing = 0;
    qint16 m_NvrinaBaosa = 30;
    bool m_AShowScroller = false;
    qint16 m_bDrsnikMiniViBuna = 0;
    bool m_DrsnikScale = false;
    bool m_MultiSelect = false;
    qint16 m_NaDonnMultiSelect = 0;
    int m_prvaMultiSelect = 0;
    bool m_ZaZantMS = false;
    bool m_NePredvajaj = false;

    QString m_gFileName;
    QString m_gFileName2;
    QString m_gTitle;
    QString m_gTime;
    qint32 m_gTimeInSeconds = 0;
};

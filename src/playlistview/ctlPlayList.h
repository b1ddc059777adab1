#pragma once

#include "playlistappearance.h"
#include "playlistrows.h"
#include "rowgeometry.h"
#include "scrollerhost.h"
#include "scrollerskin.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class PlaylistPane;
class PlaylistScroller;
class PropertyBag;
class QMimeData;

// The playlist control: an ordered list of rows, one per video file or Internet address, of which
// one may be the current row (Selected), any number may be marked in a multi-selection, and one
// may be playing (Playing). Rows are numbered 1 to ListCount; 0 means no row.
//
// Row items and the drawing state of each row live in a PlaylistRows model; this class runs the
// operations on it and raises the events. Events are raised as the last step of an operation, once
// the control's state is whole again, because the host's handlers call straight back into the
// control (the RePlay handler reads GetData and calls SelectIndex).
//
// Drawing: the rows lie on a content pane, PicOzadje, as tall as all rows together, which
// scrolls by its top offset inside the control; the skinned scroll bar PicScroll at the right edge
// moves it. Only the rows in the exposed area are drawn, each from its item, the drawing state of
// its position and the style templates, so painting and scrolling cost the same for any length
// of list. rowGeometry() tells where each part of a row lies.
//
// Errors: an operation given a row number above ListCount returns false and changes nothing; so
// does an operation that would take the list beyond the 16-bit row range (AddItem at 32,767 rows)
// and one that addresses row 0 or below where no row is meant (MS, RefreshTitle, RefreshTime,
// AddFileName2). Row 0 or below is not an error for Remove and Play, which then do nothing (but
// see PlayRequestRepeated), nor for GetData, which then empties its outputs, nor for SelectIndex
// with 0, which leaves no current row. Clear and MultiIzbris cannot fail, nor can the scroll-bar
// operations, Poravnaj and the appearance setters, which do what they can with any values.
class ctlPlayList : public QWidget, private ScrollerHost
{
    Q_OBJECT
public:
    explicit ctlPlayList(QWidget *parent = nullptr);
    ~ctlPlayList() override;

    // The control's public state, which a host may read and write at any time. This program's
    // host reads ListCount, Selected and gFileName (after GetData) and hands over the skin; the
    // other members are offered to any host and nothing in the program calls them.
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
    qint16 bDrsnikMiniViBuna() const;
    bool DrsnikScale() const;
    // Shift alone or Ctrl alone was held at the last key press, and no key has been released nor
    // the focus lost since; NaDonnMultiSelect says which (1 Shift, 2 Ctrl, 0 neither) and decides
    // between a range and a toggle in MS.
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

    // --- Rows on the pane ---------------------------------------------------------------------
    // The view's size, the pane's width, height (ContentH) and top offset (0 or negative), and
    // whether the pane is shown (it is hidden while the list is empty).
    int ViewW() const { return width(); }
    int ViewH() const { return height(); }
    int paneWidth() const { return m_paneWidth; }
    qint64 ContentH() const { return m_paneHeight; }
    qint64 Offset() const { return m_offset; }
    // Moves the pane; the caller brings the thumb in line (LegaDrsnika) where it has to.
    void setOffset(qint64 offset);
    // Moves the pane `dy` pixels down (towards the list's top; negative: up), no further than its
    // ends, and brings the thumb in line.
    void scrollContent(qint64 dy);
    // The measures every row's geometry is computed from: label heights, pane width, time column.
    RowMetrics rowMetrics() const;
    // Where each part of row `row` (1..ListCount) lies on the pane in the row's present style.
    RowGeometry rowGeometry(int row) const;
    // The widths of a row's auto-sized labels in its present style.
    RowTextWidths rowTextWidths(int row) const;
    // Re-aligns every row to the pane's width. Rows are laid out from the pane's width whenever
    // they are drawn, so this only repaints.
    void Poravnaj();
    QWidget *PicOzadje() const;
    // The font and its metrics of a label of `kind` drawn in `style`.
    const QFont &labelFont(RowStyle style, LabelKind kind) const;
    const QFontMetrics &labelMetrics(RowStyle style, LabelKind kind) const;

    // --- Scroll bar ---------------------------------------------------------------------------
    ScrollerSkin &scrollerSkin() { return m_skin; }
    const ScrollerSkin &scrollerSkin() const { return m_skin; }
    void SetScroller(qint16 sWidth, bool bUP, bool bDown, bool bScaleScroller, qint16 bUPWidth = 0,
                     qint16 bUPHeight = 0, qint16 bDownWidth = 0, qint16 bDownHeight = 0,
                     qint16 ScrollerHeight = 0);
    void LegaDrsnika();
    // Shows the scroll bar even when every row fits (or only when needed).
    void AlwaysShowScroller(bool Vrednost);
    void GUI();
    PlaylistScroller &scroller() const { return *m_scroller; }

    // --- Mouse, keyboard and drops ------------------------------------------------------------
    // The bar that shows where a dragged row would land; shown only during a drag. Its top is in
    // pane coordinates, -1 above the first row.
    QWidget *picPremik() const { return m_picPremik; }

    // --- Appearance ---------------------------------------------------------------------------
    // Colours are 0x00BBGGRR. Each takes effect at once on the rows shown.
    quint32 BackgroundColor() const { return m_templates.PicOzadjeBackColor; }
    void setBackgroundColor(quint32 c);
    quint32 TitleTextColor() const { return m_templates.lblIme0.color; }
    void setTitleTextColor(quint32 c);
    quint32 TimeTextColor() const { return m_templates.lblBaos0.color; }
    void setTimeTextColor(quint32 c);
    quint32 BackgroundTimeColor() const { return m_templates.shpBaos0Fill; }
    void setBackgroundTimeColor(quint32 c);
    quint32 SelectedTitleTextColor() const { return m_templates.lblImeA.color; }
    void setSelectedTitleTextColor(quint32 c);
    quint32 SelectedTimeTextColor() const { return m_templates.lblBaosA.color; }
    void setSelectedTimeTextColor(quint32 c);
    quint32 SelectedTitleBackColor() const { return m_templates.shpOzadje0Fill; }
    void setSelectedTitleBackColor(quint32 c);
    quint32 SelectedTimeBackColor() const { return m_templates.shpBaosAFill; }
    void setSelectedTimeBackColor(quint32 c);
    quint32 SelectedBorderColor() const { return m_templates.shpOzadje0Border; }
    void setSelectedBorderColor(quint32 c);
    quint32 PlayedTitleTextColor() const { return m_templates.lblImeB.color; }
    void setPlayedTitleTextColor(quint32 c);
    quint32 PlayedTimeTextColor() const { return m_templates.lblBaosB.color; }
    void setPlayedTimeTextColor(quint32 c);
    quint32 PlayedBorderColor() const { return m_templates.shpBaosBBorder; }
    void setPlayedBorderColor(quint32 c);
    // A null image is no picture.
    const QImage &BackgroundPicture() const { return m_background.imgPicture; }
    void setBackgroundPicture(const QImage &P);
    bool CenterBackgroundPicture() const { return m_background.center; }
    void setCenterBackgroundPicture(bool v);
    bool StretchBackgroundPicture() const { return m_background.stretch; }
    void setStretchBackgroundPicture(bool v);
    bool LockBackgroundPicture() const { return m_background.lock; }
    void setLockBackgroundPicture(bool v);
    const PlaylistTemplates &templates() const { return m_templates; }
    const BackgroundPlacement &backgroundPlacement() const { return m_background; }

    // The saved state: the sixteen appearance values, each read with its default when missing
    // and applied through its setter, in a fixed order; written in the same order, leaving out
    // every value equal to its default except the picture, which is always written.
    void readSavedState(const PropertyBag &bag);
    void writeSavedState(PropertyBag &bag) const;

Q_SIGNALS:
    // The host plays its current row on this; Filename is that of the playing row.
    void RePlay(const QString &Filename);
    void PlayRequestRepeated();
    void OLEDragDrop(const QMimeData *Data, qint32 Effect, qint16 Button, qint16 Shift, double X,
                     double Y);
    void ShowMenu();
    void DurationChange(qint32 NewDuration);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // What the scroll bar reads and does.
    int scrollViewWidth() const override { return ViewW(); }
    qint64 scrollViewHeight() const override { return ViewH(); }
    qint64 scrollContentHeight() const override { return ContentH(); }
    qint64 scrollOffset() const override { return Offset(); }
    int scrollRowPitch() const override;
    int scrollRowCount() const override { return ListCount(); }
    const ScrollerSkin &scrollSkin() const override { return m_skin; }
    void setScrollOffset(qint64 offset) override { setOffset(offset); }
    void scrollContentBy(qint64 dy) override { scrollContent(dy); }
    void scrollStripWidthChanged() override { applyStripRule(); }
    void scrollWheel(QWheelEvent *event) override { wheelEvent(event); }

    bool isRow(int index) const { return index >= 1 && index <= m_rows.count(); }
    bool isPlayingRow(int row) const { return row > 0 && row == m_Playing; }
    void changeTotal(qint64 delta);
    // Layout of the pane and the strip.
    void setPaneHeight(qint64 height);
    void setPaneWidth(int width);
    void setPaneVisible(bool shown);
    void syncPane();
    // The strip shows when some rows do not fit or when it is always shown; the pane gives it
    // room, and the rows are realigned.
    void applyStripRule();
    void scrollRowIntoView(int row);
    void scrollClamp();
    void repaintRows();
    void repaintSurfaces();

    // Input. The rows have no widgets of their own: an event's position picks the row (its
    // overlay, lblIzbor), and y arguments are pane y.
    void initInput();
    int rowAtViewPos(QPointF pos) const;
    void UserControl_KeyDown(int key, qint16 shift);
    void UserControl_KeyUp();
    void UserControl_MouseDown(qint16 button);
    void rowPressed(int row, qint16 button);
    void rowDoubleClicked(int row);
    void rowMouseMoved(int row, qint16 button, qint64 y);
    void rowReleased(int row, qint16 button, qint64 y);
    void playRequest(int row);
    // Moves the current row to `row` as the moving end of a Shift range from the anchor.
    void extendSelectionTo(int row);
    // Marks rows from..to (either way round) and unmarks every other row, as a Shift range.
    void markRange(int from, int to);
    void moveRow(int from, int to);
    void showPremik(int top);

    PlaylistRows m_rows;
    // Exact in 64 bits so that no sequence of additions and removals can wrap it.
    qint64 m_totalSeconds = 0;

    bool m_GU = false;
    int m_Selected = 0;
    int m_Playing = 0;
    qint16 m_NvrinaBaosa = 30;
    bool m_AShowScroller = false;
    bool m_MultiSelect = false;
    qint16 m_NaDonnMultiSelect = 0;
    int m_prvaMultiSelect = 0;
    bool m_ZaZantMS = false;
    bool m_NePredvajaj = false;

    // The pane.
    int m_paneWidth = 0;
    qint64 m_paneHeight = 0;
    qint64 m_offset = 0;
    bool m_paneVisible = false;
    PlaylistPane *m_pane = nullptr;

    PlaylistTemplates m_templates;
    BackgroundPlacement m_background;
    ScrollerSkin m_skin;
    PlaylistScroller *m_scroller = nullptr;
    QWidget *m_picPremik = nullptr;
    // What the wheel's angle has left below a whole pixel (ScrollerMath::wheelScroll).
    int m_wheelCarry = 0;
    // The row whose overlay took the press that the buttons now held began with (0: the control's
    // own area); moves and releases go to it wherever the pointer is, as to a captured overlay.
    int m_pressedRow = 0;
    // Fonts never change (styles copy colours and weights from fixed templates), so their
    // metrics are measured once: [style][kind].
    std::array<std::array<QFont, 3>, 3> m_fonts;
    std::vector<QFontMetrics> m_metrics;
    // The one height of the number and title labels (N = T).
    int m_labelHeight = 0;

    QString m_gFileName;
    QString m_gFileName2;
    QString m_gTitle;
    QString m_gTime;
    qint32 m_gTimeInSeconds = 0;
};

// The user's side of the list: keys, clicks on rows and on the empty area, double clicks, moving
// rows by dragging them, tooltips of cut titles, the wheel and drops from other programs.
#include "ctlPlayList.h"

#include "playlistinput.h"
#include "playlistpane.h"
#include "scrollergeometry.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

using namespace PlaylistInput;

namespace {

constexpr qint16 kLeftButton = 1;
constexpr qint16 kRightButton = 2;
constexpr qint16 kShiftMask = 1;
constexpr qint16 kCtrlMask = 2;
constexpr quint32 kPremikColor = 0x7E511F; // RGB (31, 81, 126)
constexpr int kPremikHeight = 3;

} // namespace

void ctlPlayList::initInput()
{
    // The keys only reach the list while it has the focus; a click on it gives it.
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button show the tooltips of cut titles.
    setMouseTracking(true);
    setAcceptDrops(true);
    // The pane only paints: every position over it is a row overlay's, handled here.
    m_pane->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_picPremik = new QWidget(this);
    m_picPremik->setObjectName(QStringLiteral("picPremik"));
    m_picPremik->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picPremik->setAutoFillBackground(true);
    QPalette palette = m_picPremik->palette();
    palette.setColor(QPalette::Window, toQColor(kPremikColor));
    m_picPremik->setPalette(palette);
    m_picPremik->hide();
}

int ctlPlayList::rowAtViewPos(QPointF pos) const
{
    const QPoint p = pos.toPoint();
    if (p.x() < 0 || p.x() >= m_paneWidth)
        return 0;
    const qint64 row = RowLayout::rowAt(p.y() - m_offset, RowLayout::rowHeight(rowMetrics()));
    return isRow(int(row)) ? int(row) : 0;
}

// --- Keys ---------------------------------------------------------------------------------------

bool ctlPlayList::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (overridesShortcut(key->key(), key->modifiers())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ctlPlayList::keyPressEvent(QKeyEvent *event)
{
    UserControl_KeyDown(event->key(), shiftMask(event->modifiers()));
    if (isListKey(event->key())) {
        event->accept();
        return;
    }
    // The list has taken the modifier state from it; the window may still want the key.
    event->ignore();
}

void ctlPlayList::keyReleaseEvent(QKeyEvent *event)
{
    UserControl_KeyUp();
    event->ignore();
}

void ctlPlayList::focusOutEvent(QFocusEvent *event)
{
    // The release of a modifier held as the focus leaves goes to another widget; without this the
    // list's next click would still extend the selection.
    UserControl_KeyUp();
    QWidget::focusOutEvent(event);
}

void ctlPlayList::UserControl_KeyDown(int key, qint16 shift)
{
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Selecting scrolls the row into view, and the pane repaints its background picture for
        // the new offset as it paints, so nothing here follows the offset.
        if (const int row = keyTarget(key, m_Selected, m_rows.count(),
                                      pageRows(ViewH(), RowLayout::rowHeight(rowMetrics())))) {
            // With Shift alone the page keys stretch a range from the anchor, as a Shift+click
            // does; with nothing current there is no range to stretch. Up and Down always select
            // one row.
            const bool pageKey = key != Qt::Key_Up && key != Qt::Key_Down;
            if (pageKey && shift == kShiftMask && m_Selected > 0)
                extendSelectionTo(row);
            else
                SelectIndex(qint16(row));
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_ZaZantMS)
            NoMS();
        playRequest(m_Selected);
        break;
    case Qt::Key_Delete:
        if (m_ZaZantMS)
            MultiIzbris();
        else
            Remove(qint16(m_Selected));
        break;
    default:
        break;
    }
    // Only Shift alone or Ctrl alone choose how a click extends the selection; the state comes
    // from the keys alone because the row handlers never look at a click's modifiers.
    if (shift == kShiftMask || shift == kCtrlMask) {
        m_MultiSelect = true;
        m_NaDonnMultiSelect = shift;
    } else {
        m_MultiSelect = false;
        m_NaDonnMultiSelect = 0;
    }
}

void ctlPlayList::UserControl_KeyUp()
{
    m_MultiSelect = false;
    m_NaDonnMultiSelect = 0;
}

// --- Mouse --------------------------------------------------------------------------------------

void ctlPlayList::mousePressEvent(QMouseEvent *event)
{
    const qint16 button = buttonMask(event->button());
    if (event->buttons() == event->button())
        m_pressedRow = rowAtViewPos(event->position());
    // A second button pressed while one is held goes where the first went.
    if (isRow(m_pressedRow))
        rowPressed(m_pressedRow, button);
    else
        UserControl_MouseDown(button);
    event->accept();
}

void ctlPlayList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only the left button double-clicks; for the others the second click is another press.
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_pressedRow = rowAtViewPos(event->position());
    if (isRow(m_pressedRow))
        rowDoubleClicked(m_pressedRow);
    event->accept();
}

void ctlPlayList::mouseMoveEvent(QMouseEvent *event)
{
    const qint64 y = qint64(event->position().toPoint().y()) - m_offset;
    if (event->buttons() != Qt::NoButton) {
        if (isRow(m_pressedRow))
            rowMouseMoved(m_pressedRow, buttonMask(event->buttons()), y);
        return;
    }
    const int row = rowAtViewPos(event->position());
    if (row > 0) {
        rowMouseMoved(row, 0, y);
    } else if (!toolTip().isEmpty()) {
        // The control has a single tooltip for all its row overlays, so the one of the last row
        // hovered must not show over the empty area.
        setToolTip(QString());
    }
}

void ctlPlayList::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = m_pressedRow;
    if (event->buttons() == Qt::NoButton)
        m_pressedRow = 0;
    if (isRow(row))
        rowReleased(row, buttonMask(event->button()), qint64(event->position().toPoint().y()) - m_offset);
    event->accept();
}

void ctlPlayList::UserControl_MouseDown(qint16 button)
{
    if (button == kRightButton)
        Q_EMIT ShowMenu();
}

void ctlPlayList::rowPressed(int row, qint16 button)
{
    if (button == kLeftButton || !m_rows.mark(row)) {
        if (m_MultiSelect) {
            MS(qint16(row));
        } else {
            // SelectIndex leaves the current row as it is, multi-selection and all; going through
            // no row first makes the pressed row the one current, anchoring, marked row.
            if (row == m_Selected && m_ZaZantMS)
                SelectIndex(0);
            SelectIndex(qint16(row));
        }
    }
    if (button != kLeftButton) {
        // A marked row becomes current without SelectIndex, which would end the multi-selection
        // the menu is about to act on.
        m_Selected = row;
        repaintRows();
        Q_EMIT ShowMenu();
    }
}

void ctlPlayList::rowDoubleClicked(int row)
{
    if (m_MultiSelect)
        return;
    playRequest(row);
}

void ctlPlayList::playRequest(int row)
{
    m_NePredvajaj = false;
    if (m_GU || row != m_Playing) {
        Play(qint16(row));
        return;
    }
    // Play answers a request for the row already playing with PlayRequestRepeated; the first such
    // request goes to the host as a play request instead (with no name when nothing is playing).
    const QString filename = isRow(m_Playing) ? m_rows.item(m_Playing).Filename : QString();
    m_GU = true;
    Q_EMIT RePlay(filename);
}

void ctlPlayList::rowMouseMoved(int row, qint16 button, qint64 y)
{
    if (button == kLeftButton) {
        if (m_MultiSelect || m_rows.count() < 1)
            return;
        showPremik(markerTop(y, RowLayout::rowHeight(rowMetrics()), m_rows.count()));
        return;
    }
    if (button == kRightButton)
        return;
    const QString tip = rowGeometry(row).ellipsisShown ? m_rows.item(row).Title : QString();
    if (tip != toolTip()) {
        // A tip already up belongs to another row; the next rest of the pointer shows this one.
        QToolTip::hideText();
        setToolTip(tip);
    }
}

void ctlPlayList::showPremik(int top)
{
    const QRect r(0, int(top + m_offset), m_paneWidth, kPremikHeight);
    if (m_picPremik->geometry() != r)
        m_picPremik->setGeometry(r);
    if (m_picPremik->isHidden()) {
        m_picPremik->raise();
        m_picPremik->show();
    }
}

void ctlPlayList::rowReleased(int row, qint16 button, qint64 y)
{
    if (button != kLeftButton || m_picPremik->isHidden())
        return;
    m_NePredvajaj = true;
    m_picPremik->hide();
    const int target = dropRow(y, RowLayout::rowHeight(rowMetrics()), m_rows.count());
    if (target != row)
        moveRow(row, target);
    m_NePredvajaj = false;
}

void ctlPlayList::moveRow(int from, int to)
{
    const int playing = m_Playing;
    m_rows.moveItem(from, to);
    SelectIndex(qint16(to));
    // The playing mark follows the dragged row itself, not the row current before the drop: a
    // row pressed with Shift held is dragged without becoming current.
    if (const int p = playingAfterMove(from, to, playing))
        Play(qint16(p));
    repaintRows();
}

// --- Wheel --------------------------------------------------------------------------------------

void ctlPlayList::wheelEvent(QWheelEvent *event)
{
    // The scroll bar's surfaces leave the wheel to the control, so it scrolls the same over the
    // rows and over the bar. Only the view moves; the current row and the marks stay.
    const int angle = event->angleDelta().y();
    const int pixels = event->pixelDelta().y();
    if (angle == 0 && pixels == 0) {
        // A sideways wheel: the list has nothing to scroll that way.
        event->ignore();
        return;
    }
    const ScrollerMath::WheelScroll w = ScrollerMath::wheelScroll(
        angle, pixels, RowLayout::rowHeight(rowMetrics()), m_wheelCarry);
    m_wheelCarry = w.carry;
    scrollContent(w.pixels);
    event->accept();
}

// --- Drops --------------------------------------------------------------------------------------

void ctlPlayList::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void ctlPlayList::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void ctlPlayList::dropEvent(QDropEvent *event)
{
    // Over a row, the position is the row overlay's own, whose top is the row's top.
    const QPointF pos = event->position();
    double y = pos.y();
    if (const int row = rowAtViewPos(pos))
        y -= double(m_offset + RowLayout::rowTop(rowMetrics(), row));
    Q_EMIT OLEDragDrop(event->mimeData(), qint32(event->dropAction()), buttonMask(event->buttons()),
                     shiftMask(event->modifiers()), pos.x(), y);
    // Nothing was taken from the drop: at most a copy is reported, so that a source offering a
    // move does not delete what it sent.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

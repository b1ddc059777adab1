// The pane and the strip: their sizes and places, scrolling rows into view, and the fonts and
// measures that row geometry comes from.
#include "ctlPlayList.h"

#include "playlistpane.h"
#include "playlistscroller.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

constexpr std::array<RowStyle, 3> Styles{RowStyle::Normal, RowStyle::Current, RowStyle::Playing};
constexpr std::array<LabelKind, 3> Kinds{LabelKind::Title, LabelKind::Number, LabelKind::Time};
// The strip's width until the host's SetScroller gives it one.
constexpr int kDesignStripWidth = 13;

} // namespace

ctlPlayList::ctlPlayList(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (RowStyle s : Styles) {
        for (LabelKind k : Kinds) {
            m_fonts[std::size_t(s)][std::size_t(k)] = ::labelFont(m_templates.style(s, k));
            m_metrics.emplace_back(m_fonts[std::size_t(s)][std::size_t(k)]);
        }
    }
    m_labelHeight = std::max(labelMetrics(RowStyle::Normal, LabelKind::Title).height(),
                             labelMetrics(RowStyle::Normal, LabelKind::Number).height());

    m_pane = new PlaylistPane(*this);
    m_pane->hide();
    m_scroller = new PlaylistScroller(*this, this);
    m_scroller->PicScroll()->hide();
    m_scroller->PicScroll()->resize(kDesignStripWidth, height());
    m_paneWidth = width();
    applyStripRule();
    initInput();
}

ctlPlayList::~ctlPlayList() = default;

const QFont &ctlPlayList::labelFont(RowStyle style, LabelKind kind) const
{
    return m_fonts[std::size_t(style)][std::size_t(kind)];
}

const QFontMetrics &ctlPlayList::labelMetrics(RowStyle style, LabelKind kind) const
{
    return m_metrics[std::size_t(style) * Kinds.size() + std::size_t(kind)];
}

QWidget *ctlPlayList::PicOzadje() const
{
    return m_pane;
}

RowMetrics ctlPlayList::rowMetrics() const
{
    return RowMetrics{m_labelHeight, m_labelHeight, m_paneWidth, m_NvrinaBaosa};
}

RowTextWidths ctlPlayList::rowTextWidths(int row) const
{
    const RowStyle s = m_rows.style(row);
    const QFontMetrics &title = labelMetrics(s, LabelKind::Title);
    return RowTextWidths{labelMetrics(s, LabelKind::Number).horizontalAdvance(PlaylistRows::numberText(row)),
                         title.horizontalAdvance(m_rows.item(row).Title),
                         title.horizontalAdvance(QStringLiteral("...")), title.height()};
}

RowGeometry ctlPlayList::rowGeometry(int row) const
{
    return RowLayout::row(rowMetrics(), row, rowTextWidths(row), m_rows.currentBackdrop(row));
}

void ctlPlayList::Poravnaj()
{
    repaintRows();
}

void ctlPlayList::setOffset(qint64 offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    syncPane();
    repaintRows();
}

void ctlPlayList::scrollContent(qint64 dy)
{
    setOffset(RowLayout::scrollBy(ViewH(), m_paneHeight, m_offset, dy));
    LegaDrsnika();
}

void ctlPlayList::setPaneHeight(qint64 height)
{
    if (height == m_paneHeight)
        return;
    m_paneHeight = height;
    applyStripRule();
    syncPane();
}

void ctlPlayList::setPaneWidth(int width)
{
    if (width == m_paneWidth)
        return;
    m_paneWidth = width;
    syncPane();
}

void ctlPlayList::setPaneVisible(bool shown)
{
    if (shown == m_paneVisible)
        return;
    m_paneVisible = shown;
    syncPane();
}

void ctlPlayList::syncPane()
{
    // The widget covers only the part of the pane inside the view; the rest of the pane exists
    // as numbers. A pane of 30,000 rows is far taller than a window may be.
    const qint64 top = std::max<qint64>(0, m_offset);
    const qint64 bottom = std::min<qint64>(ViewH(), m_offset + m_paneHeight);
    if (!m_paneVisible || bottom <= top || m_paneWidth <= 0) {
        m_pane->hide();
        return;
    }
    const QRect r(0, int(top), m_paneWidth, int(bottom - top));
    if (m_pane->geometry() != r)
        m_pane->setGeometry(r);
    m_pane->show();
}

void ctlPlayList::applyStripRule()
{
    QWidget *strip = m_scroller->PicScroll();
    const bool needed = ViewH() < m_paneHeight || m_AShowScroller;
    if (needed) {
        setPaneWidth(ViewW() - strip->width());
        const QRect r(m_paneWidth, 0, strip->width(), ViewH());
        if (strip->geometry() != r)
            strip->setGeometry(r);
        if (strip->isHidden())
            strip->show();
    } else {
        setPaneWidth(ViewW());
        if (!strip->isHidden())
            strip->hide();
    }
    Poravnaj();
}

void ctlPlayList::resizeEvent(QResizeEvent *)
{
    setPaneVisible(m_rows.count() != 0);
    applyStripRule();
    // The pane's widget covers the part of the pane in the view, whose height alone may have
    // changed; the calls above only bring it in line when something of theirs changed.
    syncPane();
    // The pane never starts below the view's top, nor leaves blank space under the last row while
    // rows lie above the view.
    setOffset(RowLayout::scrollClamp(ViewH(), m_paneHeight, std::min<qint64>(m_offset, 0)));
    repaintSurfaces();
    // The buttons and the track follow the strip's new height, and the thumb the new view, at
    // once rather than at the host's next SetScroller.
    if (m_scroller->relayout())
        LegaDrsnika();
}

void ctlPlayList::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(m_templates.PicOzadjeBackColor));
    const QRect picture = surfacePictureRect(m_background, size());
    if (!picture.isNull())
        p.drawImage(picture, m_background.imgPicture);
}

void ctlPlayList::repaintRows()
{
    m_pane->update();
}

void ctlPlayList::repaintSurfaces()
{
    update();
    m_pane->update();
}

void ctlPlayList::scrollRowIntoView(int row)
{
    if (const auto top = RowLayout::scrollIntoView(ViewH(), m_paneHeight,
                                                   RowLayout::rowHeight(rowMetrics()), m_offset, row)) {
        setOffset(*top);
        LegaDrsnika();
    }
}

void ctlPlayList::scrollClamp()
{
    setOffset(RowLayout::scrollClamp(ViewH(), m_paneHeight, m_offset));
    LegaDrsnika();
}

void ctlPlayList::SetScroller(qint16 sWidth, bool bUP, bool bDown, bool bScaleScroller,
                              qint16 bUPWidth, qint16 bUPHeight, qint16 bDownWidth,
                              qint16 bDownHeight, qint16 ScrollerHeight)
{
    m_scroller->SetScroller(sWidth, bUP, bDown, bScaleScroller, bUPWidth, bUPHeight, bDownWidth,
                            bDownHeight, ScrollerHeight);
}

void ctlPlayList::LegaDrsnika()
{
    m_scroller->LegaDrsnika();
}

void ctlPlayList::AlwaysShowScroller(bool Vrednost)
{
    m_AShowScroller = Vrednost;
    applyStripRule();
    LegaDrsnika();
}

void ctlPlayList::GUI()
{
    m_scroller->GUI();
}

qint16 ctlPlayList::bDrsnikMiniViBuna() const
{
    return m_scroller->bDrsnikMiniViBuna();
}

bool ctlPlayList::DrsnikScale() const
{
    return m_scroller->DrsnikScale();
}

int ctlPlayList::scrollRowPitch() const
{
    return RowLayout::rowHeight(rowMetrics());
}

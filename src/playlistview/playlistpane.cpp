#include "playlistpane.h"

#include "ctlPlayList.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

struct VisibleRow
{
    int row;
    const RowDrawing *drawing;
    RowGeometry g;
};

void drawLabel(QPainter &p, const QRect &r, const QFont &font, quint32 color, const QString &text,
               bool clip)
{
    p.setFont(font);
    p.setPen(toQColor(color));
    // Auto-sized labels are as wide as their text; the fixed-width time label cuts it off.
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | (clip ? 0 : Qt::TextDontClip),
               text);
}

// A filled rectangle whose one-pixel border lies inside it. The border is four filled strips, not
// a pen's outline: a pen's line is centred on the pixel edge, which on a screen of twice the density
// puts it half a pixel outside the shape, over the row above, and uncovers the fill below it.
void drawShape(QPainter &p, const QRect &r, const QColor *fill, const QColor &border)
{
    if (fill)
        p.fillRect(r, *fill);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), border);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), border);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), border);
}

} // namespace

PlaylistPane::PlaylistPane(ctlPlayList &list)
    : QWidget(&list)
    , m_list(list)
{
    setObjectName(QStringLiteral("PicOzadje"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

qint64 PlaylistPane::paneTop() const
{
    return qint64(y()) - m_list.Offset();
}

void PlaylistPane::paintEvent(QPaintEvent *event)
{
    const PlaylistTemplates &t = m_list.templates();
    QPainter p(this);
    p.fillRect(event->rect(), toQColor(t.PicOzadjeBackColor));

    // Painting in pane coordinates; the translation is whole pixels, so nothing is resampled.
    const qint64 top = paneTop();
    p.translate(0, double(-top));
    const QRect exposed = event->rect().translated(0, int(top));

    const BackgroundPlacement &background = m_list.backgroundPlacement();
    const QRect picture = panePictureRect(background, m_list.size(), m_list.Offset());
    if (!picture.isNull())
        p.drawImage(picture, background.imgPicture);

    const PlaylistRows &rows = m_list.rows();
    if (rows.count() == 0)
        return;
    const RowMetrics m = m_list.rowMetrics();
    const int pitch = m.numberHeight + 2;
    // A row reaches one pixel into the next one (its bottom line), so the row above the exposed
    // area is drawn too.
    const int first = std::max<qint64>(1, RowLayout::rowAt(exposed.top(), pitch) - 1);
    const int last = std::min<qint64>(rows.count(), RowLayout::rowAt(exposed.bottom(), pitch));
    if (first > last)
        return;

    std::vector<VisibleRow> visible;
    visible.reserve(std::size_t(last - first + 1));
    for (int r = first; r <= last; ++r)
        visible.push_back(VisibleRow{r, &rows.drawing(r), m_list.rowGeometry(r)});

    // Stacking, back to front: selection backgrounds (a row's above the next row's, so that its
    // bottom border wins where they share a line), titles, time backdrops (a long title runs on
    // under them), then the row's other labels and lines, and the playing frame over everything.
    const QColor selectionFill = toQColor(t.shpOzadje0Fill);
    const QColor selectionBorder = toQColor(t.shpOzadje0Border);
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        if (it->drawing->selectionShown)
            drawShape(p, it->g.selectionBackground, &selectionFill, selectionBorder);
    }
    for (const VisibleRow &v : visible) {
        const RowStyle s = v.drawing->style;
        drawLabel(p, v.g.title, m_list.labelFont(s, LabelKind::Title),
                  t.style(s, LabelKind::Title).color, rows.item(v.row).Title, false);
    }
    for (const VisibleRow &v : visible) {
        p.fillRect(v.g.timeBackdrop,
                   toQColor(v.drawing->currentBackdrop ? t.shpBaosAFill : t.shpBaos0Fill));
    }
    const QColor titleLine = toQColor(t.shpOzadje0Fill);
    const QColor timeLine = toQColor(t.shpBaosAFill);
    for (const VisibleRow &v : visible) {
        const RowStyle s = v.drawing->style;
        drawLabel(p, v.g.number, m_list.labelFont(s, LabelKind::Number),
                  t.style(s, LabelKind::Number).color, PlaylistRows::numberText(v.row), false);
        drawLabel(p, v.g.time, m_list.labelFont(s, LabelKind::Time),
                  t.style(s, LabelKind::Time).color, rows.item(v.row).Time, true);
        if (v.g.ellipsisShown) {
            p.fillRect(v.g.ellipsis, toQColor(v.drawing->ellipsisOnSelection ? t.shpOzadje0Fill
                                                                             : t.PicOzadjeBackColor));
            drawLabel(p, v.g.ellipsis, m_list.labelFont(s, LabelKind::Title),
                      t.style(s, LabelKind::Title).color, QStringLiteral("..."), false);
        }
        if (v.drawing->separatorBelow) {
            const RowLine &a = v.g.titleLine;
            const RowLine &b = v.g.timeLine;
            p.fillRect(QRect(a.x1, a.y, a.x2 - a.x1, 1), titleLine);
            p.fillRect(QRect(b.x1, b.y, b.x2 - b.x1, 1), timeLine);
        }
    }
    const int playing = rows.playingFrame();
    if (playing >= first && playing <= last) {
        drawShape(p, visible[std::size_t(playing - first)].g.playingFrame, nullptr,
                  toQColor(t.shpBaosBBorder));
    }
}

/*
 * Picks the label template for each row style and label kind, turns a template into a font of the
 * one label pixel size, and places the background picture. Both placement functions share one
 * routine: the surface's never shifts the picture, while the pane's shifts it by minus the offset
 * when the lock is on.
 */
#include "playlistappearance.h"

#include "scrollergeometry.h"

const LabelStyle &PlaylistTemplates::style(RowStyle style, LabelKind kind) const
{
    // Normal breaks out to the return after the switch, which also covers any other value.
    switch (style) {
    case RowStyle::Current:
        return kind == LabelKind::Title ? lblImeA
               : kind == LabelKind::Number ? lblZongevilkaA
                                           : lblBaosA;
    case RowStyle::Playing:
        return kind == LabelKind::Title ? lblImeB
               : kind == LabelKind::Number ? lblZongevilkaB
                                           : lblBaosB;
    case RowStyle::Normal:
        break;
    }
    return kind == LabelKind::Title ? lblIme0 : kind == LabelKind::Number ? lblZongevilka0 : lblBaos0;
}

void installFontSubstitutes()
{
    // A function-local static is initialised once per process, so the substitutions are inserted
    // on the first call only.
    static const bool installed = [] {
        // There is no free font with the metrics of the bitmap "MS Sans Serif"; Liberation Sans
        // has Arial's, and its regular and bold faces are equally tall, so the number and title
        // labels are too and the rows keep one pitch.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(installed);
}

QFont labelFont(const LabelStyle &style)
{
    installFontSubstitutes();
    QFont font(style.fontName);
    font.setPixelSize(kLabelPixelSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

namespace {

int centred(int outer, int inner)
{
    // Half the gap: outer 100 and inner 40 give 30; a picture larger than the view gets a negative
    // start, such as -30.
    return int(ScrollerMath::roundEven((outer - inner) / 2.0));
}

QRect placed(const BackgroundPlacement &placement, QSize view, qint64 down)
{
    const QImage &picture = placement.imgPicture;
    if (picture.isNull())
        return QRect();
    const int y = int(down);
    // Stretch is checked before center, so it wins and fills the whole view at the given vertical
    // shift.
    if (placement.stretch)
        return QRect(QPoint(0, y), view);
    if (placement.center) {
        return QRect(QPoint(centred(view.width(), picture.width()),
                            centred(view.height(), picture.height()) + y),
                     picture.size());
    }
    return QRect(QPoint(0, y), picture.size());
}

} // namespace

QRect surfacePictureRect(const BackgroundPlacement &placement, QSize view)
{
    return placed(placement, view, 0);
}

QRect panePictureRect(const BackgroundPlacement &placement, QSize view, qint64 offset)
{
    // With the lock on and an offset of -40, the picture is drawn 40 pixels down the pane, which
    // keeps it at the same place in the view.
    return placed(placement, view, placement.lock ? -offset : 0);
}

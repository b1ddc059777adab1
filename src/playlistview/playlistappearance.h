#pragma once

#include "playlistrows.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// Colours cross the playlist's interface as 0x00BBGGRR (red in the low byte).
inline QColor toQColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The four attributes a row label copies from its style's template. Size and character set are
// not among them: every label has the templates' one size.
struct LabelStyle
{
    QString fontName;
    bool bold = false;
    bool italic = false;
    quint32 color = 0;
};

enum class LabelKind : quint8 { Title, Number, Time };

// The hidden template elements that carry the row styles and colours, one field per element
// attribute. The appearance properties read their values back from here; rows take theirs from
// here whenever they are drawn.
struct PlaylistTemplates
{
    // Normal style: row 0 of the title, number and time labels.
    LabelStyle lblIme0{QStringLiteral("MS Sans Serif"), false, false, 0xA76D46};
    LabelStyle lblZongevilka0{QStringLiteral("Arial"), false, false, 0xA76D46};
    LabelStyle lblBaos0{QStringLiteral("Arial"), false, false, 0xA76D46};
    // Current or marked rows.
    LabelStyle lblImeA{QStringLiteral("Arial"), true, false, 0xFAE2B7};
    LabelStyle lblZongevilkaA{QStringLiteral("Arial"), true, false, 0xFAE2B7};
    LabelStyle lblBaosA{QStringLiteral("Arial"), true, false, 0xFEF5E9};
    // The playing row.
    LabelStyle lblImeB{QStringLiteral("Arial"), true, false, 0x0040C0};
    LabelStyle lblZongevilkaB{QStringLiteral("Arial"), true, false, 0x0040C0};
    LabelStyle lblBaosB{QStringLiteral("Arial"), true, false, 0x0040C0};

    // Back colour of the content pane.
    quint32 PicOzadjeBackColor = 0xFEF5E9;
    // Time backdrop of unmarked rows.
    quint32 shpBaos0Fill = 0xFAE2B7;
    // Selection background: fill and border.
    quint32 shpOzadje0Fill = 0xC89248;
    quint32 shpOzadje0Border = 0x8A6544;
    // Time backdrop of current and marked rows.
    quint32 shpBaosAFill = 0xA76D46;
    // Border of the playing frame.
    quint32 shpBaosBBorder = 0x0040C0;

    // The template a label of `kind` copies in `style`. The ellipsis copies the title's.
    const LabelStyle &style(RowStyle style, LabelKind kind) const;
};

// Pixel size of every row label: the templates' 8.25 points at 96 dots per inch.
constexpr int kLabelPixelSize = 11;

// The font a label draws with. The template font names are those of another platform; Debian's
// metric-compatible Liberation Sans stands in for them (see installFontSubstitutes).
QFont labelFont(const LabelStyle &style);

// Maps the template font names onto installed fonts, once per process.
void installFontSubstitutes();

// The background picture and the three switches that place it.
struct BackgroundPlacement
{
    // The picture holder; a null image is "no picture".
    QImage imgPicture;
    bool center = true;
    bool stretch = false;
    bool lock = false;
};

// Where the picture goes on the control's own surface, which shows wherever the pane does not
// cover it: stretched over the view, else centred in it, else at the top left. Null when there is
// no picture.
QRect surfacePictureRect(const BackgroundPlacement &placement, QSize view);

// Where the picture goes on the content pane, in pane coordinates. With the lock on it is moved
// down by the scrolled distance, so that it keeps its place in the view.
QRect panePictureRect(const BackgroundPlacement &placement, QSize view, qint64 offset);

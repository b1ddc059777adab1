/*
 * Builds and drives a skinned vertical scroll bar: a strip holding up and down arrows, a track,
 * and a thumb with top and bottom caps and a pressed overlay. SetScroller stores the layout and
 * thumb settings, and LegaDrsnika then sizes and places the thumb from the host's view height,
 * content height and offset. GUI cuts the skin picture into each surface's image. Arrow presses
 * and track presses share one timer: an arrow scrolls the host by one row per tick, while a track
 * press pages the thumb towards the press point and derives the host offset from the thumb.
 * Dragging the thumb sets its top and the host offset directly, and wheel events on any part of
 * the bar go to the host.
 */
#include "playlistscroller.h"

#include "scrollerhost.h"
#include "scrollerskin.h"
#include "skinsurface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

using ScrollerMath::RepeatMode;

namespace {

// The persistent images are tiled this far down at least.
constexpr int kPersistentHeight = 1700;
// Delay before the first repeat. tmrScroll_Timer recognises the first tick by this interval and
// switches to kRepeatMs for the ticks after it.
constexpr int kFirstRepeatMs = 200;
constexpr int kRepeatMs = 50;

// Calls setGeometry only when the rectangle differs, so a relayout that changes nothing does not
// move or resize anything.
void setGeometryIfChanged(QWidget *w, const QRect &r)
{
    if (w->geometry() != r)
        w->setGeometry(r);
}

// isHidden() equal to `shown` means the widget is in the opposite state to the one wanted. For
// example, hidden (true) with shown true calls setVisible(true); hidden with shown false does
// nothing.
void setVisibleIfChanged(QWidget *w, bool shown)
{
    if (w->isHidden() == shown)
        w->setVisible(shown);
}

// An image of the surface's full persistent size with `tile` copied down it from the top, the last
// copy cut off at the bottom.
QImage tiled(const QImage &source, int x, int y, int w, int h, int height, const QColor &fill)
{
    // A width of zero or less yields a null image.
    if (w <= 0)
        return QImage();
    QImage image(w, height, QImage::Format_RGB32);
    image.fill(fill);
    // Without a source picture or a positive tile height, the image is the plain fill alone.
    if (source.isNull() || h <= 0)
        return image;
    QPainter p(&image);
    // Source mode copies the tile's pixels as they are instead of blending them over the fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Copies k = 0..height/h. With height 1700 and h 30 that is 57 copies, and the last one starts
    // at y 1680 and is cut off at 1700.
    for (int k = 0; k <= height / h; ++k)
        p.drawImage(QRect(0, k * h, w, h), source, QRect(x, y, w, h));
    return image;
}

} // namespace

// The thumb is a child of the track, so its y is in track coordinates. The caps and the overlay
// are children of the thumb, and the overlay's own caps are children of the overlay. The overlay
// stays hidden until a press shows it.
PlaylistScroller::PlaylistScroller(ScrollerHost &host, QWidget *parent)
    : QObject(parent)
    , m_host(host)
{
    m_PicScroll = new QWidget(parent);
    m_PicScroll->setObjectName(QStringLiteral("PicScroll"));
    m_PicScroll->setAutoFillBackground(true);
    m_PicGor = new SkinSurface(QStringLiteral("PicGor"), m_PicScroll);
    m_PicDol = new SkinSurface(QStringLiteral("PicDol"), m_PicScroll);
    m_PicPoljeDrsnika = new SkinSurface(QStringLiteral("PicPoljeDrsnika"), m_PicScroll);
    m_PicDrsnik = new SkinSurface(QStringLiteral("PicDrsnik"), m_PicPoljeDrsnika);
    m_PicDrsnikGor = new SkinSurface(QStringLiteral("PicDrsnikGor"), m_PicDrsnik);
    m_PicDrsnikDol = new SkinSurface(QStringLiteral("PicDrsnikDol"), m_PicDrsnik);
    m_PicDrsnikD = new SkinSurface(QStringLiteral("PicDrsnikD"), m_PicDrsnik);
    m_PicDrsnikDGor = new SkinSurface(QStringLiteral("PicDrsnikDGor"), m_PicDrsnikD);
    m_PicDrsnikDDol = new SkinSurface(QStringLiteral("PicDrsnikDDol"), m_PicDrsnikD);
    m_PicDrsnikD->hide();
    // The caps and the overlay only show pictures: a press on any of them is a press on the thumb.
    for (QWidget *w : {static_cast<QWidget *>(m_PicDrsnikGor), static_cast<QWidget *>(m_PicDrsnikDol),
                       static_cast<QWidget *>(m_PicDrsnikD)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    // A wheel event goes up to the parents only when it comes from the system; the bar hands every
    // one to the control itself, so that one sent by a program scrolls as well.
    for (QWidget *w : {m_PicScroll, static_cast<QWidget *>(m_PicGor), static_cast<QWidget *>(m_PicDol),
                       static_cast<QWidget *>(m_PicPoljeDrsnika), static_cast<QWidget *>(m_PicDrsnik)})
        w->installEventFilter(this);

    // The timer starts at the short repeat interval. arrowPressed lengthens it for the first
    // repeat only.
    m_tmrScroll.setObjectName(QStringLiteral("tmrScroll"));
    m_tmrScroll.setInterval(kRepeatMs);
    connect(&m_tmrScroll, &QTimer::timeout, this, &PlaylistScroller::tmrScroll_Timer);

    // Up and down arrows share the move and release handlers; the bool picks which arrow image to
    // use (true for up).
    connect(m_PicGor, &SkinSurface::MouseDown, this,
            [this](Qt::MouseButton b, QPointF) { PicGor_MouseDown(b); });
    connect(m_PicGor, &SkinSurface::MouseMove, this,
            [this](Qt::MouseButtons b, QPointF pos) { arrowMouseMove(m_PicGor, true, b, pos); });
    connect(m_PicGor, &SkinSurface::MouseUp, this,
            [this](Qt::MouseButton b, QPointF) { arrowMouseUp(m_PicGor, true, b); });
    connect(m_PicDol, &SkinSurface::MouseDown, this,
            [this](Qt::MouseButton b, QPointF) { PicDol_MouseDown(b); });
    connect(m_PicDol, &SkinSurface::MouseMove, this,
            [this](Qt::MouseButtons b, QPointF pos) { arrowMouseMove(m_PicDol, false, b, pos); });
    connect(m_PicDol, &SkinSurface::MouseUp, this,
            [this](Qt::MouseButton b, QPointF) { arrowMouseUp(m_PicDol, false, b); });
    connect(m_PicPoljeDrsnika, &SkinSurface::MouseDown, this,
            &PlaylistScroller::PicPoljeDrsnika_MouseDown);
    connect(m_PicPoljeDrsnika, &SkinSurface::MouseUp, this,
            &PlaylistScroller::PicPoljeDrsnika_MouseUp);
    connect(m_PicDrsnik, &SkinSurface::MouseDown, this, &PlaylistScroller::PicDrsnik_MouseDown);
    connect(m_PicDrsnik, &SkinSurface::MouseMove, this, &PlaylistScroller::PicDrsnik_MouseMove);
    connect(m_PicDrsnik, &SkinSurface::MouseUp, this, &PlaylistScroller::PicDrsnik_MouseUp);
}

int PlaylistScroller::TrackH() const
{
    return m_PicPoljeDrsnika->height();
}

int PlaylistScroller::ThumbH() const
{
    return m_PicDrsnik->height();
}

bool PlaylistScroller::thumbVisible() const
{
    return !m_PicDrsnik->isHidden();
}

bool PlaylistScroller::eventFilter(QObject *watched, QEvent *event)
{
    // Only wheel events are handled here; the host's acceptance of the event decides whether it
    // stops at this filter.
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    m_host.scrollWheel(wheel);
    return wheel->isAccepted();
}

void PlaylistScroller::SetScroller(qint16 sWidth, bool bUP, bool bDown, bool bScaleScroller,
                                   qint16 bUPWidth, qint16 bUPHeight, qint16 bDownWidth,
                                   qint16 bDownHeight, qint16 ScrollerHeight)
{
    // The layout is kept so that relayout can repeat it later. layOut must run before LegaDrsnika,
    // which reads the track height that layOut sets.
    m_layout = Layout{sWidth, bUP, bDown, bUPWidth, bUPHeight, bDownWidth, bDownHeight};
    layOut(*m_layout);
    m_bDrsnikMiniViBuna = ScrollerHeight;
    m_DrsnikScale = bScaleScroller;
    LegaDrsnika();
}

bool PlaylistScroller::relayout()
{
    // Returns false until SetScroller has supplied a layout.
    if (!m_layout)
        return false;
    layOut(*m_layout);
    return true;
}

void PlaylistScroller::layOut(const Layout &l)
{
    const int stripH = int(m_host.scrollViewHeight());
    const bool widthChanged = m_PicScroll->width() != l.sWidth;
    // The strip sits at the right edge of the view, sWidth wide and as tall as the view.
    setGeometryIfChanged(m_PicScroll, QRect(m_host.scrollViewWidth() - l.sWidth, 0, l.sWidth, stripH));
    // The pane gives up exactly the strip's width; a strip of another width would otherwise
    // overlap the rows or leave a gap until the next resize.
    if (widthChanged)
        m_host.scrollStripWidthChanged();

    // The buttons shown reserve their heights at the top and bottom of the strip; the track fills
    // what lies between them.
    int topReserve = 0;
    setVisibleIfChanged(m_PicGor, l.bUP);
    if (l.bUP) {
        setGeometryIfChanged(m_PicGor, QRect(0, 0, l.bUPWidth, l.bUPHeight));
        topReserve = l.bUPHeight;
    }
    int bottomReserve = 0;
    setVisibleIfChanged(m_PicDol, l.bDown);
    if (l.bDown) {
        setGeometryIfChanged(m_PicDol,
                             QRect(0, stripH - l.bDownHeight, l.bDownWidth, l.bDownHeight));
        bottomReserve = l.bDownHeight;
    }
    // A strip shorter than its two buttons leaves no track rather than a negative one.
    const int trackH = std::max(0, stripH - topReserve - bottomReserve);
    setGeometryIfChanged(m_PicPoljeDrsnika, QRect(0, topReserve, l.sWidth, trackH));
    // The thumb and the overlay take the strip's width and keep their current heights.
    m_PicDrsnik->resize(l.sWidth, m_PicDrsnik->height());
    m_PicDrsnikD->resize(l.sWidth, m_PicDrsnikD->height());
}

void PlaylistScroller::LegaDrsnika()
{
    const qint64 viewH = m_host.scrollViewHeight();
    const qint64 contentH = m_host.scrollContentHeight();
    // Thumb height and visibility come from the view height, track height, content height, the
    // scale flag and the minimum thumb height given to SetScroller.
    const ScrollerMath::Thumb t = ScrollerMath::thumb(viewH, TrackH(), contentH,
                                                      m_DrsnikScale,
                                                      m_bDrsnikMiniViBuna);
    // A resized thumb also needs its bottom caps moved to its new bottom edge.
    if (t.height && *t.height != ThumbH()) {
        m_PicDrsnik->resize(m_PicDrsnik->width(), *t.height);
        PicDrsnik_Resize();
    }
    setVisibleIfChanged(m_PicDrsnik, t.visible);
    if (t.visible) {
        // The thumb top is set only while the thumb is shown and thumbTop yields a position.
        if (const auto top = ScrollerMath::thumbTop(viewH, contentH, ThumbRange(), m_host.scrollOffset()))
            setThumbTop(*top);
    }
}

void PlaylistScroller::setThumbTop(double top)
{
    // The unrounded top is kept, so that later paging and drag steps start from it rather than
    // from the widget's whole-pixel y.
    m_ThumbTop = top;
    const int y = int(ScrollerMath::roundEven(top));
    if (m_PicDrsnik->y() != y)
        m_PicDrsnik->move(0, y);
}

void PlaylistScroller::GUI()
{
    const ScrollerSkin &s = m_host.scrollSkin();
    const QImage &source = s.PictureData;
    // A track taller than the persistent image shows no skin below it; the image reaches at least
    // as far down as the screen.
    int H = kPersistentHeight;
    // The images are at least kPersistentHeight tall, and taller when the virtual screen is
    // taller, while the surfaces themselves are resized to kPersistentHeight.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        H = std::max(H, screen->virtualGeometry().height());
    // The strip's window colour fills any part of an image that the skin picture does not cover.
    const QColor plain = m_PicScroll->palette().color(QPalette::Window);

    m_PicPoljeDrsnika->resize(s.GUI_SSOzadjeNvrina, kPersistentHeight);
    m_PicPoljeDrsnika->setImage(tiled(source, s.GUI_SSOzadjeX, s.GUI_SSOzadjeY,
                                      s.GUI_SSOzadjeNvrina, s.GUI_SSOzadjeViBuna, H, plain));

    const int thumbW = s.GUI_SSDrsnikOzadjeNvrina;
    const int tileH = s.GUI_SSDrsnikOzadjeViBuna;
    m_PicDrsnik->resize(thumbW, kPersistentHeight);
    m_PicDrsnik->setImage(tiled(source, s.GUI_SSDrsnikOzadjeX, s.GUI_SSDrsnikOzadjeY, thumbW,
                                tileH, H, plain));
    m_PicDrsnikD->resize(thumbW, kPersistentHeight);
    m_PicDrsnikD->setImage(tiled(source, s.GUI_SSDrsnikOzadjeXD, s.GUI_SSDrsnikOzadjeYD, thumbW,
                                 tileH, H, plain));

    // The pressed overlay starts hidden and aligned with the thumb's top-left corner.
    m_PicDrsnikD->hide();
    m_PicDrsnikD->move(0, 0);

    const QRect top(0, 0, s.GUI_SSDrsnikGorNvrina, s.GUI_SSDrsnikGorViBuna);
    m_PicDrsnikGor->setGeometry(top);
    m_PicDrsnikGor->setImage(source.copy(QRect(QPoint(s.GUI_SSDrsnikGorX, s.GUI_SSDrsnikGorY),
                                               top.size())));
    m_PicDrsnikDGor->setGeometry(top);
    m_PicDrsnikDGor->setImage(source.copy(QRect(QPoint(s.GUI_SSDrsnikGorXD, s.GUI_SSDrsnikGorYD),
                                                top.size())));
    m_PicDrsnikGor->show();
    m_PicDrsnikDGor->show();

    const QSize bottom(s.GUI_SSDrsnikDolNvrina, s.GUI_SSDrsnikDolViBuna);
    m_PicDrsnikDol->resize(bottom);
    m_PicDrsnikDol->setImage(source.copy(QRect(QPoint(s.GUI_SSDrsnikDolX, s.GUI_SSDrsnikDolY),
                                               bottom)));
    m_PicDrsnikDDol->resize(bottom);
    m_PicDrsnikDDol->setImage(source.copy(QRect(QPoint(s.GUI_SSDrsnikDolXD, s.GUI_SSDrsnikDolYD),
                                                bottom)));
    m_PicDrsnikDol->show();
    m_PicDrsnikDDol->show();
    // Places the bottom caps now that the cap height from the skin is known.
    PicDrsnik_Resize();

    // Both arrows start with their unpressed images.
    m_PicDol->resize(s.GUI_SSDolNvrina, s.GUI_SSDolViBuna);
    showArrowImage(m_PicDol, false, false);
    m_PicGor->resize(s.GUI_SSGorNvrina, s.GUI_SSGorViBuna);
    showArrowImage(m_PicGor, true, false);
}

void PlaylistScroller::showArrowImage(SkinSurface *arrow, bool up, bool pressed)
{
    const ScrollerSkin &s = m_host.scrollSkin();
    // The pressed image is read from the XD/YD coordinates and the normal one from X/Y; up and
    // down each have their own size.
    const QPoint at = up ? (pressed ? QPoint(s.GUI_SSGorXD, s.GUI_SSGorYD)
                                    : QPoint(s.GUI_SSGorX, s.GUI_SSGorY))
                         : (pressed ? QPoint(s.GUI_SSDolXD, s.GUI_SSDolYD)
                                    : QPoint(s.GUI_SSDolX, s.GUI_SSDolY));
    const QSize size = up ? QSize(s.GUI_SSGorNvrina, s.GUI_SSGorViBuna)
                          : QSize(s.GUI_SSDolNvrina, s.GUI_SSDolViBuna);
    arrow->setImage(s.PictureData.copy(QRect(at, size)));
}

void PlaylistScroller::PicDrsnik_Resize()
{
    // The bottom caps end flush with the thumb's bottom. For example, a thumb 80 high with a cap 6
    // high puts the caps at y 74.
    const int y = ThumbH() - m_host.scrollSkin().GUI_SSDrsnikDolViBuna;
    m_PicDrsnikDol->move(0, y);
    m_PicDrsnikDDol->move(0, y);
}

void PlaylistScroller::showOverlay(bool shown)
{
    // Raised before it is shown, so the overlay lies over the normal caps.
    if (shown)
        m_PicDrsnikD->raise();
    m_PicDrsnikD->setVisible(shown);
}

void PlaylistScroller::PicGor_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        arrowPressed(m_PicGor, true, RepeatMode::GOR);
}

void PlaylistScroller::PicDol_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        arrowPressed(m_PicDol, false, RepeatMode::DOL);
}

void PlaylistScroller::arrowPressed(SkinSurface *arrow, bool up, RepeatMode mode)
{
    // Shows the pressed image and records the mode, which tmrScroll_Timer reads on every tick.
    showArrowImage(arrow, up, true);
    m_repeatMode = mode;
    // One step at once; the first repeat waits longer than the ones after it, so that a click
    // moves exactly one step.
    tmrScroll_Timer();
    m_tmrScroll.setInterval(kFirstRepeatMs);
    if (!m_tmrScroll.isActive())
        m_tmrScroll.start();
}

void PlaylistScroller::arrowMouseMove(SkinSurface *arrow, bool up, Qt::MouseButtons buttons,
                                      QPointF pos)
{
    // Only a drag with the left button alone counts; any other button combination is ignored.
    if (buttons != Qt::LeftButton)
        return;
    // Repeating pauses while the pointer is off the held button and goes on when it comes back.
    const bool inside = pos.x() >= 0 && pos.x() <= arrow->width() && pos.y() >= 0
                        && pos.y() <= arrow->height();
    showArrowImage(arrow, up, inside);
    if (!inside)
        m_tmrScroll.stop();
    else if (!m_tmrScroll.isActive())
        m_tmrScroll.start();
}

void PlaylistScroller::arrowMouseUp(SkinSurface *arrow, bool up, Qt::MouseButton button)
{
    // Releasing the left button restores the unpressed image and stops repeating; other buttons
    // are ignored.
    if (button != Qt::LeftButton)
        return;
    showArrowImage(arrow, up, false);
    m_tmrScroll.stop();
}

void PlaylistScroller::PicPoljeDrsnika_MouseDown(Qt::MouseButton button, QPointF pos)
{
    if (button != Qt::LeftButton)
        return;
    // A press above the thumb's top pages up and any other press pages down. The press y is kept
    // as the point where paging stops.
    m_repeatMode = pos.y() < m_ThumbTop ? RepeatMode::MGOR : RepeatMode::MDOL;
    // Paging starts after the timer's current interval, with no step at once.
    if (!m_tmrScroll.isActive())
        m_tmrScroll.start();
    m_trackPressY = pos.y();
    showOverlay(true);
}

void PlaylistScroller::PicPoljeDrsnika_MouseUp()
{
    // Clears the mode and the press point so that no later tick pages from them.
    m_tmrScroll.stop();
    m_repeatMode = RepeatMode::None;
    m_trackPressY = 0;
    showOverlay(false);
}

void PlaylistScroller::tmrScroll_Timer()
{
    // Only the first tick after an arrow press has the long interval; every tick from then on uses
    // kRepeatMs.
    if (m_tmrScroll.interval() == kFirstRepeatMs)
        m_tmrScroll.setInterval(kRepeatMs);
    const qint64 viewH = m_host.scrollViewHeight();
    const qint64 contentH = m_host.scrollContentHeight();
    // When the view holds all the content, there is nothing to scroll.
    if (viewH >= contentH)
        return;
    if (m_repeatMode == RepeatMode::GOR || m_repeatMode == RepeatMode::DOL) {
        // An arrow scrolls one row whatever the list's length. A step of the thumb would be a share
        // of the whole list: hundreds of rows at a time in a long one.
        const int H = m_host.scrollRowPitch();
        // Up passes a positive pitch and down a negative one to scrollContentBy.
        m_host.scrollContentBy(m_repeatMode == RepeatMode::GOR ? H : -H);
        return;
    }
    // The page step comes from the thumb range, the scrollable height (content minus view) and the
    // row count. repeatMove reports `reached` once the thumb arrives at the press point, which
    // stops the timer.
    const qint64 step = ScrollerMath::repeatStep(ThumbRange(), contentH - viewH, m_host.scrollRowCount());
    const ScrollerMath::Repeat r = ScrollerMath::repeatMove(m_repeatMode, m_ThumbTop, ThumbH(),
                                                            ThumbRange(), step, m_trackPressY);
    if (r.reached)
        m_tmrScroll.stop();
    setThumbTop(r.thumbTop);
    // The pane repaints itself for the new offset, the background picture included, so a locked
    // picture keeps its place in the view without a hook of its own.
    m_host.setScrollOffset(ScrollerMath::offsetFromThumb(viewH, contentH, m_ThumbTop, ThumbRange()));
}

void PlaylistScroller::PicDrsnik_MouseDown(Qt::MouseButton button, QPointF pos)
{
    if (button != Qt::LeftButton)
        return;
    // The grab offset is the pointer's y within the thumb, so a drag keeps that point of the thumb
    // under the pointer.
    m_thumbGrabOffset = int(ScrollerMath::roundEven(pos.y()));
    showOverlay(true);
}

void PlaylistScroller::PicDrsnik_MouseMove(Qt::MouseButtons buttons, QPointF pos)
{
    // As with the arrows, only a drag with the left button alone moves the thumb.
    if (buttons != Qt::LeftButton)
        return;
    // dragThumb gives both the new thumb top and the matching offset, so the thumb and the view
    // move together.
    const ScrollerMath::Drag d = ScrollerMath::dragThumb(m_ThumbTop, m_thumbGrabOffset, pos.y(),
                                                         ThumbRange(), m_host.scrollViewHeight(),
                                                         m_host.scrollContentHeight());
    setThumbTop(d.thumbTop);
    m_host.setScrollOffset(d.offset);
}

void PlaylistScroller::PicDrsnik_MouseUp()
{
    // Hides the pressed overlay; the thumb and the offset stay where the drag left them.
    showOverlay(false);
}

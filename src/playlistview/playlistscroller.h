#pragma once

#include "scrollergeometry.h"

#include <QObject>
#include <QTimer>
#include <optional>

class ScrollerHost;
class SkinSurface;
class QWidget;

// The playlist's skinned scroll bar: the strip PicScroll along the control's right edge with the
// up button PicGor, the down button PicDol and the track PicPoljeDrsnika between them, the thumb
// PicDrsnik in the track with its caps, and the pressed-thumb overlay PicDrsnikD. The thumb's
// position maps linearly onto the control's content offset, the only scroll state. One timer,
// tmrScroll, repeats button steps and track paging while the mouse button is held.
//
// Errors: none are reported; the scroll-bar operations carry on with what they can do.
class PlaylistScroller : public QObject
{
    Q_OBJECT
public:
    // The strip is a child of `parent`, the widget `host` is.
    PlaylistScroller(ScrollerHost &host, QWidget *parent);

    // Lays out the strip, the buttons and the track, stores the thumb's length and kind, and places
    // the thumb.
    void SetScroller(qint16 sWidth, bool bUP, bool bDown, bool bScaleScroller, qint16 bUPWidth,
                     qint16 bUPHeight, qint16 bDownWidth, qint16 bDownHeight, qint16 ScrollerHeight);
    // Shows or hides the thumb and sets its length and position from the content and its offset.
    void LegaDrsnika();
    // Copies the skin's images into the surfaces.
    void GUI();
    // The strip's buttons and track follow the strip's height, with the arguments of the last
    // SetScroller; nothing happens (false) before the first one.
    bool relayout();

    QWidget *PicScroll() const { return m_PicScroll; }
    SkinSurface *PicGor() const { return m_PicGor; }
    SkinSurface *PicDol() const { return m_PicDol; }
    SkinSurface *PicPoljeDrsnika() const { return m_PicPoljeDrsnika; }
    SkinSurface *PicDrsnik() const { return m_PicDrsnik; }
    SkinSurface *PicDrsnikD() const { return m_PicDrsnikD; }
    SkinSurface *PicDrsnikGor() const { return m_PicDrsnikGor; }
    SkinSurface *PicDrsnikDol() const { return m_PicDrsnikDol; }
    SkinSurface *PicDrsnikDGor() const { return m_PicDrsnikDGor; }
    SkinSurface *PicDrsnikDDol() const { return m_PicDrsnikDDol; }
    QTimer &tmrScroll() { return m_tmrScroll; }
    const QTimer &tmrScroll() const { return m_tmrScroll; }

    // The thumb's kind and length of the last SetScroller: a proportional thumb, or one of a
    // fixed length.
    bool DrsnikScale() const { return m_DrsnikScale; }
    qint16 bDrsnikMiniViBuna() const { return m_bDrsnikMiniViBuna; }

    int TrackH() const;
    int ThumbH() const;
    bool thumbVisible() const;
    double ThumbTop() const { return m_ThumbTop; }
    int ThumbRange() const { return TrackH() - ThumbH(); }
    ScrollerMath::RepeatMode repeatMode() const { return m_repeatMode; }
    double trackPressY() const { return m_trackPressY; }
    int thumbGrabOffset() const { return m_thumbGrabOffset; }

    // Run by each tick of tmrScroll, and at once by an arrow's press.
    void tmrScroll_Timer();

protected:
    // The wheel over the bar scrolls the list as over the rows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PicGor_MouseDown(Qt::MouseButton button);
    void PicDol_MouseDown(Qt::MouseButton button);
    void arrowMouseMove(SkinSurface *arrow, bool up, Qt::MouseButtons buttons, QPointF pos);
    void arrowMouseUp(SkinSurface *arrow, bool up, Qt::MouseButton button);
    void PicPoljeDrsnika_MouseDown(Qt::MouseButton button, QPointF pos);
    void PicPoljeDrsnika_MouseUp();
    void PicDrsnik_MouseDown(Qt::MouseButton button, QPointF pos);
    void PicDrsnik_MouseMove(Qt::MouseButtons buttons, QPointF pos);
    void PicDrsnik_MouseUp();
    void PicDrsnik_Resize();

    void arrowPressed(SkinSurface *arrow, bool up, ScrollerMath::RepeatMode mode);
    void showArrowImage(SkinSurface *arrow, bool up, bool pressed);
    void setThumbTop(double top);
    void showOverlay(bool shown);

    ScrollerHost &m_host;
    qint16 m_bDrsnikMiniViBuna = 0;
    bool m_DrsnikScale = false;
    QWidget *m_PicScroll;
    SkinSurface *m_PicGor;
    SkinSurface *m_PicDol;
    SkinSurface *m_PicPoljeDrsnika;
    SkinSurface *m_PicDrsnik;
    SkinSurface *m_PicDrsnikGor;
    SkinSurface *m_PicDrsnikDol;
    SkinSurface *m_PicDrsnikD;
    SkinSurface *m_PicDrsnikDGor;
    SkinSurface *m_PicDrsnikDDol;
    QTimer m_tmrScroll;

    double m_ThumbTop = 0;
    int m_thumbGrabOffset = 0;
    double m_trackPressY = 0;
    ScrollerMath::RepeatMode m_repeatMode = ScrollerMath::RepeatMode::None;

    struct Layout
    {
        int sWidth = 0;
        bool bUP = false;
        bool bDown = false;
        int bUPWidth = 0;
        int bUPHeight = 0;
        int bDownWidth = 0;
        int bDownHeight = 0;
    };
    // The last SetScroller's layout, for the strip's later resizes.
    std::optional<Layout> m_layout;
    void layOut(const Layout &layout);
};

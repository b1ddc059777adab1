#pragma once

#include <QtGlobal>

class QWheelEvent;
struct ScrollerSkin;

// What the scroll bar knows of the list it scrolls, and all it may do to it: it reads the view's
// and the content's sizes, the offset and the row pitch (the thumb's inputs), moves the offset,
// and says when the strip's width changed, so the list can give the strip its room.
class ScrollerHost
{
public:
    virtual int scrollViewWidth() const = 0;
    virtual qint64 scrollViewHeight() const = 0;
    virtual qint64 scrollContentHeight() const = 0;
    virtual qint64 scrollOffset() const = 0;
    virtual int scrollRowPitch() const = 0;
    virtual int scrollRowCount() const = 0;
    virtual const ScrollerSkin &scrollSkin() const = 0;

    virtual void setScrollOffset(qint64 offset) = 0;
    virtual void scrollContentBy(qint64 dy) = 0;
    virtual void scrollStripWidthChanged() = 0;
    // The wheel turned over the bar: it scrolls as over the rows.
    virtual void scrollWheel(QWheelEvent *event) = 0;

protected:
    ~ScrollerHost() = default;
};

/*
 * Turns the bar's mouse events into signals without acting on them.
 */
#include "splitterbar.h"

#include <QMouseEvent>

void SplitterBar::mousePressEvent(QMouseEvent *)
{
    Q_EMIT MouseDown();
}

void SplitterBar::mouseReleaseEvent(QMouseEvent *)
{
    Q_EMIT MouseUp();
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    // Only x is sent, rounded to whole pixels.
    Q_EMIT MouseMove(qRound(event->position().x()));
}

void SplitterBar::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT DblClick();
}

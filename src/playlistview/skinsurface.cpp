/*
 * A child widget that paints a stored image and passes its mouse presses, moves and releases on as
 * signals. setImage schedules a repaint, and each paint copies only the damaged rectangle from the
 * same coordinates of the image.
 */
#include "skinsurface.h"

#include <QMouseEvent>
#include <QPainter>

SkinSurface::SkinSurface(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    // Until the skin is copied in, a surface shows a plain background.
    setAutoFillBackground(true);
}

void SkinSurface::setImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void SkinSurface::paintEvent(QPaintEvent *event)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_image, event->rect());
}

void SkinSurface::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT MouseDown(event->button(), event->position());
}

void SkinSurface::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT MouseMove(event->buttons(), event->position());
}

void SkinSurface::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT MouseUp(event->button(), event->position());
}

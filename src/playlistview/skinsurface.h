#pragma once

#include <QImage>
#include <QWidget>

// A surface of the scroll bar: it shows a persistent image from its top left corner (the skin is
// copied into it once, not on every paint) over a plain background, and reports its mouse events.
class SkinSurface : public QWidget
{
    Q_OBJECT
public:
    SkinSurface(const QString &name, QWidget *parent);

    const QImage &image() const { return m_image; }
    void setImage(QImage image);

Q_SIGNALS:
    // The button that went down or up; for a move, every button held.
    void MouseDown(Qt::MouseButton button, QPointF pos);
    void MouseMove(Qt::MouseButtons buttons, QPointF pos);
    void MouseUp(Qt::MouseButton button, QPointF pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

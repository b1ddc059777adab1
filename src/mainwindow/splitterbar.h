#pragma once

#include <QWidget>

// The bar right of the playlist pane: dragging it resizes the pane, a double click shows or hides
// the pane. It only reports the mouse; the main window decides.
class SplitterBar : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    void MouseDown();
    void MouseUp();
    // x: the pointer's position within the bar, in pixels (negative left of it).
    void MouseMove(int x);
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

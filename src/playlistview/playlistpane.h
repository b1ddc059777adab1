#pragma once

#include <QWidget>

class ctlPlayList;

// The content pane PicOzadje: the window onto the part of the pane that lies in the view. It
// paints the pane's background, the background picture as placed on the pane, and the rows that
// fall in the exposed area, found from the offset and the row pitch.
class PlaylistPane : public QWidget
{
    Q_OBJECT
public:
    explicit PlaylistPane(ctlPlayList &list);

    // Pane y of the widget's top edge.
    qint64 paneTop() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ctlPlayList &m_list;
};

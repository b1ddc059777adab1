#include "framerepaint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// On Wayland Qt draws a window's title bar and borders itself, into the same buffer as the
// widgets. Leaving full screen brings them back: Qt makes a larger buffer for them and only
// exposes the window, without painting its widgets again, since their own size did not change.
// The new buffer then shows black wherever nothing repaints by itself (all but the video). The
// exposure that follows a change of the frame's margins is where the whole window is painted anew.
class FrameWatcher : public QObject
{
public:
    explicit FrameWatcher(QWidget *topLevel)
        : QObject(topLevel)
        , m_topLevel(topLevel)
    {
        topLevel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window exists only once the widget is first shown.
        if (watched == m_topLevel && event->type() == QEvent::Show) {
            watchWindow(m_topLevel->windowHandle());
        } else if (watched == m_window && event->type() == QEvent::Expose) {
            const QMargins margins = m_window->frameMargins();
            if (margins != m_margins) {
                m_margins = margins;
                // An opaque widget is not painted again with its parent: each is asked on its own.
                m_topLevel->update();
                for (QWidget *child : m_topLevel->findChildren<QWidget *>())
                    child->update();
            }
        }
        return false;
    }

private:
    void watchWindow(QWindow *window)
    {
        if (!window || window == m_window)
            return;
        m_window = window;
        window->installEventFilter(this);
    }

    QWidget *m_topLevel;
    QPointer<QWindow> m_window;
    QMargins m_margins;
};

} // namespace

void repaintWhenFrameChanges(QWidget *topLevel)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        new FrameWatcher(topLevel);
}

#pragma once

#include <QObject>
#include <QString>

// Asks the desktop not to blank the screen while a video plays (org.freedesktop.ScreenSaver on
// the session bus) and lets it blank again once nothing plays. Calls never wait for the desktop:
// its answer comes back through the event loop. Without a session bus, or a desktop that offers
// no such service, the screen blanks as the desktop sees fit.
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(QObject *parent = nullptr);
    // A request still held is given back, so a program that ends mid-video does not leave the
    // screen awake (the desktop also drops it once the program leaves the bus).
    ~ScreenSaverInhibitor() override;

    // Whether the screen should stay awake; repeating the same wish asks nothing more.
    void setInhibited(bool inhibited);
    bool inhibited() const { return m_wanted; }
    // The desktop granted the request and it is still held.
    bool held() const { return m_cookie != 0; }
    // A request is on its way and the desktop has not answered yet.
    bool waiting() const { return m_pending; }

Q_SIGNALS:
    // The desktop's answer arrived: held() may have changed.
    void heldChanged(bool held);

private:
    void inhibit();
    void release();

    bool m_wanted = false;
    bool m_pending = false;
    uint m_cookie = 0;
};

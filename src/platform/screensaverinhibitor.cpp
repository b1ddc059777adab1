#include "screensaverinhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

constexpr const char *kService = "org.freedesktop.ScreenSaver";
constexpr const char *kPath = "/org/freedesktop/ScreenSaver";
constexpr const char *kInterface = "org.freedesktop.ScreenSaver";

QDBusMessage screenSaverCall(const char *method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                          QString::fromLatin1(kInterface), QString::fromLatin1(method));
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject *parent)
    : QObject(parent)
{
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    if (m_cookie != 0)
        release();
}

void ScreenSaverInhibitor::setInhibited(bool inhibited)
{
    if (inhibited == m_wanted)
        return;
    m_wanted = inhibited;
    // While a request is on its way, its answer decides what comes next.
    if (m_pending)
        return;
    if (m_wanted)
        inhibit();
    else if (m_cookie != 0)
        release();
}

void ScreenSaverInhibitor::inhibit()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = screenSaverCall("Inhibit");
    call << QStringLiteral("Plenx Vidorra") << QStringLiteral("Playing a video");
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_pending = false;
        const QDBusPendingReply<uint> reply = *w;
        // A desktop without the service answers with an error: the screen then blanks as usual.
        if (reply.isError() || reply.value() == 0)
            return;
        m_cookie = reply.value();
        // The video was paused or closed while the desktop answered.
        if (!m_wanted) {
            release();
            return;
        }
        Q_EMIT heldChanged(true);
    });
}

void ScreenSaverInhibitor::release()
{
    QDBusMessage call = screenSaverCall("UnInhibit");
    call << m_cookie;
    m_cookie = 0;
    // Nothing waits for the answer: the request is given back either way.
    QDBusConnection::sessionBus().send(call);
    Q_EMIT heldChanged(false);
}

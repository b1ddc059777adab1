#include "screensaverinhibitor.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QScopeGuard>
#include <QTest>

// The requests that keep the screen awake, against a stand-in for the desktop's screen saver on
// the private session bus the test runs on (dbus-run-session), on a connection of its own as a
// desktop would be: what reaches the desktop for each sequence of wishes, also while the desktop
// has not answered yet, and with no desktop at all.

namespace {

// The desktop's screen saver as far as the player uses it: hands out cookies and keeps a log of
// the calls ("I1" for an Inhibit answered with cookie 1, "U1" for giving cookie 1 back).
class ScreenSaverStandIn : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
    QStringList inhibitedBy;
    uint nextCookie = 1;
};

class ScreenSaverAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit ScreenSaverAdaptor(ScreenSaverStandIn *standIn)
        : QDBusAbstractAdaptor(standIn)
        , m_standIn(standIn)
    {
    }

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        const uint cookie = m_standIn->nextCookie++;
        m_standIn->calls.append(QStringLiteral("I%1").arg(cookie));
        m_standIn->inhibitedBy.append(application + QStringLiteral(": ") + reason);
        return cookie;
    }
    void UnInhibit(uint cookie) { m_standIn->calls.append(QStringLiteral("U%1").arg(cookie)); }

private:
    ScreenSaverStandIn *m_standIn;
};

} // namespace

class tst_ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wishes_data();
    void wishes();
    void givenBackWhenDestroyed();
    void withoutDesktopNothingIsHeld();

private:
    void offer(ScreenSaverStandIn &standIn);
    void withdraw();
    QDBusConnection desktop() const { return QDBusConnection(QStringLiteral("desktop")); }
};

void tst_ScreenSaverInhibitor::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop")).isConnected());
}

void tst_ScreenSaverInhibitor::offer(ScreenSaverStandIn &standIn)
{
    new ScreenSaverAdaptor(&standIn);
    QDBusConnection bus = desktop();
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &standIn));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
}

void tst_ScreenSaverInhibitor::withdraw()
{
    QDBusConnection bus = desktop();
    bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
}

void tst_ScreenSaverInhibitor::wishes_data()
{
    // "+" something plays, "-" nothing plays, "." the desktop answers what is on its way.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("held");

    QTest::newRow("plays") << "+." << QStringList{"I1"} << true;
    QTest::newRow("plays, then stops") << "+.-." << QStringList{"I1", "U1"} << false;
    QTest::newRow("the same wish twice asks once") << "+.+." << QStringList{"I1"} << true;
    QTest::newRow("nothing played: nothing asked") << "-." << QStringList{} << false;
    QTest::newRow("plays again: a new request") << "+.-.+." << QStringList{"I1", "U1", "I2"} << true;
    QTest::newRow("stops before the desktop answered") << "+-." << QStringList{"I1", "U1"} << false;
    QTest::newRow("stops and plays before it answered") << "+-+." << QStringList{"I1"} << true;
}

void tst_ScreenSaverInhibitor::wishes()
{
    QFETCH(QString, script);
    QFETCH(QStringList, calls);
    QFETCH(bool, held);
    ScreenSaverStandIn standIn;
    offer(standIn);
    auto cleanup = qScopeGuard([this] { withdraw(); });
    {
        ScreenSaverInhibitor inhibitor;
        for (const QChar c : script) {
            if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
                inhibitor.setInhibited(c == QLatin1Char('+'));
                continue;
            }
            QTRY_VERIFY(!inhibitor.waiting());
        }
        QTRY_COMPARE(standIn.calls, calls);
        QTRY_COMPARE(inhibitor.held(), held);
        if (!calls.isEmpty())
            QCOMPARE(standIn.inhibitedBy.first(), QStringLiteral("Plenx Vidorra: Playing a video"));
    }
}

void tst_ScreenSaverInhibitor::givenBackWhenDestroyed()
{
    ScreenSaverStandIn standIn;
    offer(standIn);
    auto cleanup = qScopeGuard([this] { withdraw(); });
    {
        ScreenSaverInhibitor inhibitor;
        inhibitor.setInhibited(true);
        QTRY_VERIFY(inhibitor.held());
    }
    QTRY_COMPARE(standIn.calls, (QStringList{"I1", "U1"}));
}

void tst_ScreenSaverInhibitor::withoutDesktopNothingIsHeld()
{
    const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(name));
    ScreenSaverInhibitor inhibitor;
    inhibitor.setInhibited(true);
    inhibitor.setInhibited(false);
    inhibitor.setInhibited(true);
    // The bus answers a call to a name nobody has with an error, which leaves nothing held.
    QTRY_VERIFY(!inhibitor.waiting());
    QVERIFY(!inhibitor.held());
    QVERIFY(inhibitor.inhibited());
}

QTEST_GUILESS_MAIN(tst_ScreenSaverInhibitor)
#include "tst_screensaverinhibitor.moc"

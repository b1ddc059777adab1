/*
 * Drives MprisService over D-Bus from a second, named connection, as a desktop would: method calls
 * on the object path, Properties Get and Set, PropertiesChanged subscriptions and name
 * registration. StandInHandler supplies the MediaStatus and records each command it receives.
 * call() sends asynchronously and runs the event loop until a reply arrives, because the service
 * answers on this same thread; property() wraps Properties.Get. initTestCase must run first, since
 * desktop() only looks up the connection it opens by name.
 */
#include "mprisservice.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTest>

// Needed for MediaStatus to be a column type in the data table and to be fetched with QFETCH.
Q_DECLARE_METATYPE(MediaStatus)

// The service as the desktop sees it, on a private session bus (dbus-run-session), from a
// connection of the desktop's own: the name it takes, the commands it passes on, the properties
// it answers and the changes it signals.

namespace {

// The program's side, reduced to what the service asks of it: a status to show and a log of the
// commands that reached it.
class StandInHandler : public MediaControlsHandler
{
public:
    MediaStatus status;
    QStringList commands;

    MediaStatus mediaStatus() const override { return status; }
    // A fixed 1.5 s in microseconds, independent of status, so the Position property can be
    // checked against it.
    qint64 positionUs() const override { return 1'500'000; }
    void play() override { commands << "play"; }
    void pause() override { commands << "pause"; }
    void playPause() override { commands << "playPause"; }
    void stop() override { commands << "stop"; }
    void next() override { commands << "next"; }
    void previous() override { commands << "previous"; }
    // QString::arg on a double: 0.5 is recorded as "volume 0.5".
    void setVolume(double volume) override { commands << QStringLiteral("volume %1").arg(volume); }
    void raise() override { commands << "raise"; }
    void quit() override { commands << "quit"; }
};

constexpr const char *kPlayer = "org.mpris.MediaPlayer2.Player";
constexpr const char *kRoot = "org.mpris.MediaPlayer2";

// Collects the PropertiesChanged signals the desktop receives.
class ChangeLog : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> changes;
public Q_SLOTS:
    // The list of invalidated properties is ignored; only changes on the player interface are
    // kept, one map per signal.
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == QLatin1String(kPlayer))
            changes.append(changed);
    }
};

} // namespace

class tst_MprisService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commandsReachTheHandler_data();
    void commandsReachTheHandler();
    void propertiesAnswerFromTheHandler();
    void changesAreSignalled_data();
    void changesAreSignalled();
    void secondProgramTakesAnInstanceName();

private:
    // Refers by name to the connection opened in initTestCase. It is separate from sessionBus,
    // where the service registers, so every call goes through the bus.
    QDBusConnection desktop() const { return QDBusConnection(QStringLiteral("desktop")); }
    QDBusMessage call(const QString &service, const char *interface, const char *method, const QVariantList &args = {});
    QVariant property(const char *interface, const char *name);
};

void tst_MprisService::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    // Opening a second connection gives the test a distinct bus client to call and listen from.
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop")).isConnected());
}

QDBusMessage tst_MprisService::call(const QString &service, const char *interface, const char *method,
                                    const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, QString::fromLatin1(MprisService::kObjectPath),
                                                          QString::fromLatin1(interface), QString::fromLatin1(method));
    message.setArguments(args);
    // The service answers from this thread's event loop: wait for the answer while running it.
    QDBusPendingCall pending = desktop().asyncCall(message);
    // On a 5 s timeout this returns a default QDBusMessage, whose type is not ReplyMessage, so the
    // callers' checks fail instead of hanging.
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000))
        return {};
    return pending.reply();
}

QVariant tst_MprisService::property(const char *interface, const char *name)
{
    const QDBusMessage reply = call(QString::fromLatin1(MprisService::kServiceName), "org.freedesktop.DBus.Properties",
                                    "Get", {QString::fromLatin1(interface), QString::fromLatin1(name)});
    // An error reply or a reply without arguments gives an invalid QVariant, so the caller's
    // conversions yield empty or zero values and the comparison fails.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Properties.Get wraps the value in a variant, so it is unwrapped once here.
    return qvariant_cast<QDBusVariant>(reply.arguments().first()).variant();
}

void tst_MprisService::commandsReachTheHandler_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("command");
    for (const char *m : {"Play", "Pause", "PlayPause", "Stop", "Next", "Previous"}) {
        QString command = QString::fromLatin1(m);
        // Lowercasing the first letter maps "PlayPause" to "playPause", the string the handler
        // records.
        command[0] = command[0].toLower();
        QTest::newRow(m) << kPlayer << m << command;
    }
    QTest::newRow("Raise") << kRoot << "Raise" << "raise";
    QTest::newRow("Quit") << kRoot << "Quit" << "quit";
}

void tst_MprisService::commandsReachTheHandler()
{
    QFETCH(QString, interface);
    QFETCH(QString, method);
    QFETCH(QString, command);
    StandInHandler handler;
    MprisService service(handler);
    // No other connection owns the name yet, so the service takes the plain name.
    QCOMPARE(service.serviceName(), QString::fromLatin1(MprisService::kServiceName));
    const QDBusMessage reply =
        call(service.serviceName(), interface.toLatin1().constData(), method.toLatin1().constData());
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // Exactly one command is expected, so a method that reached the handler twice, or reached a
    // different command, fails.
    QCOMPARE(handler.commands, QStringList{command});
}

void tst_MprisService::propertiesAnswerFromTheHandler()
{
    StandInHandler handler;
    // Paused, track 7, title "clip", its URL, a 30 s length in microseconds and volume 0.25.
    handler.status = {MediaStatus::Playback::Paused, 7, "clip", "file:///v/clip.flv", 30'000'000, 0.25};
    MprisService service(handler);
    QCOMPARE(property(kPlayer, "PlaybackStatus").toString(), QStringLiteral("Paused"));
    QCOMPARE(property(kPlayer, "Volume").toDouble(), 0.25);
    QCOMPARE(property(kPlayer, "Position").toLongLong(), 1'500'000);
    QCOMPARE(property(kPlayer, "CanControl").toBool(), true);
    QCOMPARE(property(kRoot, "Identity").toString(), QStringLiteral("Plenx Vidorra"));
    QVariantMap metadata;
    // Metadata arrives as a marshalled a{sv} dictionary and has to be streamed into a QVariantMap.
    qvariant_cast<QDBusArgument>(property(kPlayer, "Metadata")) >> metadata;
    QCOMPARE(metadata.value("xesam:title").toString(), QStringLiteral("clip"));
    QCOMPARE(metadata.value("xesam:url").toString(), QStringLiteral("file:///v/clip.flv"));
    QCOMPARE(metadata.value("mpris:length").toLongLong(), 30'000'000);
    // The track id is an object path ending in the track number 7.
    QCOMPARE(qvariant_cast<QDBusObjectPath>(metadata.value("mpris:trackid")).path(),
             QStringLiteral("/com/plenx/Vidorra/track/7"));
    // The desktop sets the volume in its own range; the handler hears it.
    const QDBusMessage set = call(service.serviceName(), "org.freedesktop.DBus.Properties", "Set",
                                  {QString::fromLatin1(kPlayer), QStringLiteral("Volume"),
                                   QVariant::fromValue(QDBusVariant(0.5))});
    QCOMPARE(set.type(), QDBusMessage::ReplyMessage);
    // The 0.5 sent by Set reaches setVolume unchanged.
    QCOMPARE(handler.commands, QStringList{"volume 0.5"});
}

void tst_MprisService::changesAreSignalled_data()
{
    QTest::addColumn<MediaStatus>("after");
    QTest::addColumn<QStringList>("signalled"); // the properties the desktop hears changed, none for no signal

    // This is the status each service starts from in changesAreSignalled; each row below alters it
    // in one respect, except "stopped".
    const MediaStatus before{MediaStatus::Playback::Playing, 1, "a", "file:///a.flv", 0, 1.0};
    MediaStatus paused = before;
    paused.playback = MediaStatus::Playback::Paused;
    MediaStatus length = before;
    length.lengthUs = 30'000'000;
    MediaStatus nextTrack = before;
    nextTrack.track = 2;
    nextTrack.title = "b";
    MediaStatus quieter = before;
    quieter.volume = 0.5;
    // The volume is kept at 1.0, so Volume is not among the expected changes; every other field
    // keeps its default.
    MediaStatus stopped;
    stopped.volume = 1.0;
    QTest::newRow("nothing changed: no signal") << before << QStringList{};
    QTest::newRow("paused") << paused << QStringList{"PlaybackStatus"};
    // A new length and a new track both show up only as a changed Metadata.
    QTest::newRow("length known") << length << QStringList{"Metadata"};
    QTest::newRow("next track") << nextTrack << QStringList{"Metadata"};
    QTest::newRow("volume") << quieter << QStringList{"Volume"};
    QTest::newRow("stopped") << stopped << QStringList{"Metadata", "PlaybackStatus"};
}

void tst_MprisService::changesAreSignalled()
{
    QFETCH(MediaStatus, after);
    QFETCH(QStringList, signalled);
    StandInHandler handler;
    handler.status = {MediaStatus::Playback::Playing, 1, "a", "file:///a.flv", 0, 1.0};
    MprisService service(handler);
    ChangeLog log;
    // The subscription is made before the status changes, so the first signal cannot be missed;
    // the slot signature string must match the slot exactly.
    QVERIFY(desktop().connect(service.serviceName(), QString::fromLatin1(MprisService::kObjectPath),
                              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                              &log, SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    handler.status = after;
    service.mediaStatusChanged();
    // A change that cannot be missed follows, so that by its arrival everything before it has.
    handler.status.volume = 0.125;
    // 0.125 differs from every row's volume (1.0 and 0.5), so this step always produces a Volume
    // change to serve as the marker.
    service.mediaStatusChanged();
    QTRY_VERIFY(!log.changes.isEmpty() && log.changes.last().contains("Volume"));
    // Drops the marker signal, leaving only what the row's own change produced.
    const QList<QVariantMap> heard = log.changes.mid(0, log.changes.size() - 1);
    if (signalled.isEmpty()) {
        QVERIFY(heard.isEmpty());
        return;
    }
    // Several changed properties must arrive together in a single signal; the keys are sorted to
    // match the alphabetical lists, with Metadata before PlaybackStatus.
    QCOMPARE(heard.size(), 1);
    QStringList keys = heard.first().keys();
    keys.sort();
    QCOMPARE(keys, signalled);
    // The published status must equal the latest one, including the 0.125 marker volume.
    QCOMPARE(service.published(), handler.status);
}

void tst_MprisService::secondProgramTakesAnInstanceName()
{
    // Another program has the name already.
    QVERIFY(desktop().registerService(QString::fromLatin1(MprisService::kServiceName)));
    StandInHandler handler;
    MprisService service(handler);
    // For example, a process with PID 4242 expects the service name followed by ".instance4242".
    const QString expected = QString::fromLatin1(MprisService::kServiceName) + QStringLiteral(".instance")
                             + QString::number(QCoreApplication::applicationPid());
    QCOMPARE(service.serviceName(), expected);
    // This checks that the bus itself knows the fallback name, not only that the service reports
    // it.
    QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(expected));
    // Releases the plain name so that any later test can take it again.
    desktop().unregisterService(QString::fromLatin1(MprisService::kServiceName));
}

// GUI-less main still gives a QCoreApplication, whose event loop delivers the D-Bus calls and
// signals.
QTEST_GUILESS_MAIN(tst_MprisService)
#include "tst_mprisservice.moc"

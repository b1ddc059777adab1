/*
 * Publishes the program on the D-Bus session bus as an MPRIS player. Two adaptors, children of the
 * service, export the root and player interfaces and forward every property read and command to
 * the MediaControlsHandler. The constructor registers the object, then a service name, falling
 * back to a per-process name. Changes reach the desktop only through mediaStatusChanged, which
 * compares the handler's status with the last one published and sends a PropertiesChanged signal
 * naming just what differs.
 */
#include "mprisservice.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>

namespace {

constexpr const char *kPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char *kPropertiesInterface = "org.freedesktop.DBus.Properties";
// Track ids are object paths of the player's own; the desktop only compares them.
constexpr const char *kTrackPathPrefix = "/com/plenx/Vidorra/track/";
// The MPRIS path meaning no current track; metadataOf gives it while the track is 0.
constexpr const char *kNoTrackPath = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

} // namespace

// The root interface: who the player is and what it can do as an application.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool CanSetFullscreen READ no)
    Q_PROPERTY(bool Fullscreen READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    // As a child of the service, the adaptor's properties and slots are exported on the object the
    // service registers.
    explicit MprisRootAdaptor(MprisService *service)
        : QDBusAbstractAdaptor(service)
        , m_service(service)
    {
    }
    // Shared getters behind several constant properties.
    bool yes() const { return true; }
    bool no() const { return false; }
    QString identity() const { return QStringLiteral("Plenx Vidorra"); }
    QString desktopEntry() const { return QStringLiteral("com.plenx.Vidorra"); }
    QStringList none() const { return {}; }

public Q_SLOTS:
    // The slot names are the D-Bus method names; each simply forwards to the handler.
    void Raise() { m_service->handler().raise(); }
    void Quit() { m_service->handler().quit(); }

private:
    MprisService *m_service;
};

// The player interface: the movie the program plays now and the commands on it.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)
public:
    explicit MprisPlayerAdaptor(MprisService *service)
        : QDBusAbstractAdaptor(service)
        , m_service(service)
    {
    }
    // Every read asks the handler for a fresh status, independent of what mediaStatusChanged last
    // published.
    QString playbackStatus() const { return MprisService::playbackText(status().playback); }
    double one() const { return 1.0; }
    QVariantMap metadata() const { return MprisService::metadataOf(status()); }
    double volume() const { return status().volume; }
    // Clamped before it reaches the handler: a request of 1.5 arrives as 1.0, one of -0.2 as 0.0.
    void setVolume(double volume) { m_service->handler().setVolume(qBound(0.0, volume, 1.0)); }
    // Read on demand only; mediaStatusChanged never sends Position.
    qlonglong position() const { return m_service->handler().positionUs(); }
    bool yes() const { return true; }
    bool no() const { return false; }

public Q_SLOTS:
    void Play() { m_service->handler().play(); }
    void Pause() { m_service->handler().pause(); }
    void PlayPause() { m_service->handler().playPause(); }
    void Stop() { m_service->handler().stop(); }
    void Next() { m_service->handler().next(); }
    void Previous() { m_service->handler().previous(); }
    // The player cannot seek from outside (CanSeek is false): these are ignored, as the desktop
    // expects of such a player.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    // A copy of the handler's status, taken anew on each call.
    MediaStatus status() const { return m_service->handler().mediaStatus(); }

    MprisService *m_service;
};

MprisService::MprisService(MediaControlsHandler &handler, QObject *parent)
    : QObject(parent)
    , m_handler(handler)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus, m_serviceName stays empty, which makes mediaStatusChanged and the destructor
    // do nothing.
    if (!bus.isConnected())
        return;
    // Created before registerObject, so their interfaces are exported with the object.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this))
        return;
    const QString name = QString::fromLatin1(kServiceName);
    // For process 4242 this is the plain name followed by ".instance4242", tried only when the
    // plain name cannot be taken.
    const QString instanceName =
        name + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    for (const QString &candidate : {name, instanceName}) {
        if (bus.registerService(candidate)) {
            m_serviceName = candidate;
            break;
        }
    }
    // Without a name, the object is withdrawn too; the empty m_serviceName marks the service
    // inactive.
    if (m_serviceName.isEmpty())
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
    // The baseline for the first mediaStatusChanged, so it sends only what changed since
    // construction.
    m_published = m_handler.mediaStatus();
}

MprisService::~MprisService()
{
    // Only a service that got its name has anything to undo.
    if (m_serviceName.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(m_serviceName);
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
}

QString MprisService::playbackText(MediaStatus::Playback playback)
{
    switch (playback) {
    case MediaStatus::Playback::Playing:
        return QStringLiteral("Playing");
    case MediaStatus::Playback::Paused:
        return QStringLiteral("Paused");
    case MediaStatus::Playback::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisService::metadataOf(const MediaStatus &status)
{
    // Track 7, for example, becomes the prefix followed by "7".
    const QString track = status.track == 0 ? QString::fromLatin1(kNoTrackPath)
                                            : QString::fromLatin1(kTrackPathPrefix) + QString::number(status.track);
    QVariantMap m;
    m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(track)));
    // With no track, the map holds only the track id.
    if (status.track == 0)
        return m;
    if (!status.title.isEmpty())
        m.insert(QStringLiteral("xesam:title"), status.title);
    if (!status.url.isEmpty())
        m.insert(QStringLiteral("xesam:url"), status.url);
    // Left out while the length is 0, since 0 means unknown.
    if (status.lengthUs > 0)
        m.insert(QStringLiteral("mpris:length"), qlonglong(status.lengthUs));
    return m;
}

void MprisService::mediaStatusChanged()
{
    if (m_serviceName.isEmpty())
        return;
    const MediaStatus now = m_handler.mediaStatus();
    // The defaulted comparison covers every field, so an unchanged status sends no signal.
    if (now == m_published)
        return;
    QVariantMap changed;
    if (now.playback != m_published.playback)
        changed.insert(QStringLiteral("PlaybackStatus"), playbackText(now.playback));
    // Any change among these four resends the whole Metadata map, not just the field that changed.
    if (now.track != m_published.track || now.title != m_published.title || now.url != m_published.url
        || now.lengthUs != m_published.lengthUs)
        changed.insert(QStringLiteral("Metadata"), metadataOf(now));
    if (now.volume != m_published.volume)
        changed.insert(QStringLiteral("Volume"), now.volume);
    // Recorded before sending, so the next call compares against this status.
    m_published = now;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QString::fromLatin1(kPropertiesInterface),
                                                     QStringLiteral("PropertiesChanged"));
    // PropertiesChanged takes the interface, the changed properties and an empty list of
    // invalidated ones.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

#include "mprisservice.moc"

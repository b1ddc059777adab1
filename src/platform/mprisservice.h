#pragma once

#include "mediacontrols.h"

#include <QObject>
#include <QString>

// Offers the program to the desktop's media controls on the session bus (the MPRIS interfaces
// org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player) and passes their commands to a
// handler. Without a session bus it does nothing: the program plays as it always did.
class MprisService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kServiceName = "org.mpris.MediaPlayer2.vidorra";
    static constexpr const char *kObjectPath = "/org/mpris/MediaPlayer2";

    // The handler must outlive the service.
    explicit MprisService(MediaControlsHandler &handler, QObject *parent = nullptr);
    ~MprisService() override;

    // The bus name taken; empty when there was no session bus. A second running program takes
    // the name with ".instance<pid>" appended, as the desktop expects of several players.
    QString serviceName() const { return m_serviceName; }

    // Something the handler reports may have changed: the desktop is told what did.
    void mediaStatusChanged();

    MediaControlsHandler &handler() const { return m_handler; }
    // The status as last published, and the D-Bus forms of its parts.
    MediaStatus published() const { return m_published; }
    static QString playbackText(MediaStatus::Playback playback);
    static QVariantMap metadataOf(const MediaStatus &status);

private:
    MediaControlsHandler &m_handler;
    QString m_serviceName;
    MediaStatus m_published;
};

#include "mpvflashplayer.h"

#include "files.h"
#include "flashvars.h"
#include "mpvplayer.h"
#include "mpvsoftwarevideo.h"
#include "mpvvideowidget.h"

#include <mpv/client.h>

#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace {

QString failureReason(const QString &file, int error)
{
    const QUrl url(file);
    const bool isAddress = url.isValid() && url.scheme().size() > 1;
    if (!isAddress && !fileExists(file))
        return QStringLiteral("File not found");
    switch (error) {
    case MPV_ERROR_UNKNOWN_FORMAT:
        return QStringLiteral("Not a video this player can play");
    case MPV_ERROR_LOADING_FAILED:
        return isAddress ? QStringLiteral("The address could not be opened")
                         : QStringLiteral("The file could not be opened");
    default:
        return QString::fromUtf8(mpv_error_string(error));
    }
}

} // namespace

MpvFlashPlayer::MpvFlashPlayer(VideoSurface surface, QWidget *parent)
    : PlayerComponent(parent)
    , m_surface(surface)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
}

MpvFlashPlayer::~MpvFlashPlayer()
{
    releasePlayer();
}

qint32 MpvFlashPlayer::FlashVersion() const
{
    // A libmpv older than the client API we were built against counts as too old to use.
    const bool recentEnough = MpvPlayer::runtimeApiVersion() >= MpvPlayer::buildApiVersion();
    return recentEnough ? kRequiredFlashVersion : kRequiredFlashVersion - 0x10000;
}

QString MpvFlashPlayer::failureText() const
{
    return m_failure ? m_failure->text() : QString();
}

void MpvFlashPlayer::Play()
{
    if (m_player)
        return;
    const QHash<QString, QString> vars = parseFlashVars(FlashVars());
    m_file = vars.value(QStringLiteral("file"));
    m_stopped = false;
    m_reportsToHost = vars.value(QStringLiteral("enablejs")) == QLatin1String("true");
    const bool autostart = vars.value(QStringLiteral("autostart")) == QLatin1String("true");

    m_player = std::make_unique<MpvPlayer>(m_surface != VideoSurface::None ? MpvPlayer::VideoOutput::RenderApi
                                                         : MpvPlayer::VideoOutput::None,
                                           sound());
    MpvPlayer *player = m_player.get();
    connect(player, &MpvPlayer::volumeChanged, this, &PlayerComponent::volumeChanged);
    connect(player, &MpvPlayer::muteChanged, this, &PlayerComponent::muteChanged);
    if (m_reportsToHost) {
        connect(player, &MpvPlayer::startFile, this, [this] { report(m_state.startFile()); });
        connect(player, &MpvPlayer::seeking, this, [this] { report(m_state.seek()); });
        connect(player, &MpvPlayer::playbackRestart, this, [this] { report(m_state.playbackRestart()); });
        connect(player, &MpvPlayer::pausedForCacheChanged, this,
                [this](bool on) { report(m_state.pausedForCache(on)); });
        connect(player, &MpvPlayer::eofReachedChanged, this, [this](bool on) { report(m_state.eofReached(on)); });
    }
    connect(player, &MpvPlayer::pauseChanged, this, [this](bool on) {
        m_paused = on;
        // The host handles the report to its end first, and may close us meanwhile.
        const QPointer<MpvFlashPlayer> self(this);
        if (m_reportsToHost)
            report(m_state.pause(on));
        if (self)
            Q_EMIT pausedChanged(on);
    });
    connect(player, &MpvPlayer::durationChanged, this, [this](double seconds) {
        m_duration = seconds;
        Q_EMIT durationChanged(seconds);
    });
    connect(player, &MpvPlayer::positionChanged, this, [this](double seconds) { m_position = seconds; });
    connect(player, &MpvPlayer::fullScreenRequested, this, &PlayerComponent::fullScreenRequested);
    connect(player, &MpvPlayer::endFile, this, [this](int reason, int error) {
        if (reason == MPV_END_FILE_REASON_ERROR)
            fail(failureReason(m_file, error));
        else if (reason == MPV_END_FILE_REASON_EOF && m_reportsToHost)
            report(m_state.eofReached(true));
    });
    if (!player->isValid()) {
        // The host answers the end by starting the next item, which may fail the same way: ending
        // from inside Play() would nest one call deeper per item of the playlist.
        QMetaObject::invokeMethod(
            this,
            [this, failed = QPointer<MpvPlayer>(player)] {
                // Stopped, or given a new player since: this failure is no longer ours to report.
                if (!m_stopped && failed && failed == m_player.get())
                    fail(QStringLiteral("The video player could not be started"));
            },
            Qt::QueuedConnection);
        return;
    }
    player->setPaused(!autostart);

    if (m_surface == VideoSurface::None) {
        startLoading();
        return;
    }
    VideoSurfaceStatus *status = nullptr;
    if (m_surface == VideoSurface::OpenGL) {
        auto *surface = new MpvVideoWidget(player, this);
        m_video = surface;
        status = surface->status();
    } else {
        auto *surface = new MpvSoftwareVideo(player, this);
        m_video = surface;
        status = surface->status();
    }
    // mpv's video output needs the render context, which the surface makes when it can (the
    // OpenGL one when it is first shown with a size, possibly inside show() itself).
    connect(status, &VideoSurfaceStatus::ready, this, &MpvFlashPlayer::startLoading, Qt::QueuedConnection);
    // Without a surface the file would never start; end it like a file that cannot be played, so
    // a playlist goes on.
    connect(
        status, &VideoSurfaceStatus::failed, this,
        [this] { fail(QStringLiteral("Video cannot be shown on this display")); }, Qt::QueuedConnection);
    m_video->setGeometry(rect());
    m_video->show();
}

void MpvFlashPlayer::setUserPaused(bool paused)
{
    if (m_player)
        m_player->setPaused(paused);
}

void MpvFlashPlayer::setVolume(double volume)
{
    if (m_player)
        m_player->setVolume(volume);
}

void MpvFlashPlayer::startLoading()
{
    if (!m_player || m_stopped)
        return;
    m_player->command({QStringLiteral("loadfile"), m_file});
}

void MpvFlashPlayer::report(const PlayerStateTracker::Reports &states)
{
    if (m_state.takePauseRequest() && m_player)
        m_player->setPaused(true);
    // The host handles each report to its end before we go on, and may stop or close us meanwhile.
    const QPointer<MpvFlashPlayer> self(this);
    for (PlayerState s : states) {
        if (!self || m_stopped)
            return;
        Q_EMIT FlashCall(flashCallRequest(QStringLiteral("state"), {QString::number(int(s))}));
    }
}

void MpvFlashPlayer::fail(const QString &reason)
{
    showFailure(reason);
    if (m_reportsToHost)
        report(m_state.loadFailed());
}

void MpvFlashPlayer::showFailure(const QString &reason)
{
    if (!m_failure) {
        m_failure = new QLabel(this);
        m_failure->setAlignment(Qt::AlignCenter);
        m_failure->setWordWrap(true);
        m_failure->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_failure->setText(reason);
    m_failure->setGeometry(rect());
    m_failure->raise();
    m_failure->show();
    if (m_video)
        m_video->hide();
}

void MpvFlashPlayer::StopPlay()
{
    m_stopped = true;
    if (m_player)
        m_player->command({QStringLiteral("stop")});
}

void MpvFlashPlayer::Stop()
{
    m_stopped = true;
    releasePlayer();
}

void MpvFlashPlayer::releasePlayer()
{
    // The render context goes before the handle it draws.
    delete m_video;
    m_video = nullptr;
    // The player may be inside its own event loop (a report that made the host stop us), so it
    // goes when control is back in the event loop.
    if (m_player)
        m_player.release()->deleteLater();
}

void MpvFlashPlayer::resizeEvent(QResizeEvent *event)
{
    PlayerComponent::resizeEvent(event);
    if (m_video)
        m_video->setGeometry(rect());
    if (m_failure)
        m_failure->setGeometry(rect());
}

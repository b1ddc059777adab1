/*
 * Maps the desktop's media commands onto the main window's movie windows and playlist. It follows
 * whichever movie window is active, through the MDI area's activation and frmDocChanged, and
 * forwards that window's media, status and volume signals as `changed`. Each newly followed window
 * counts as a new track. Status queries read the active window's player. Play and pause commands
 * go through mediaActionFor with the current MovieState.
 */
#include "desktopmediacontrols.h"

#include "ctlPlayList.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "playercomponent.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

DesktopMediaControls::DesktopMediaControls(frmMain &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    connect(window.mdiArea(), &QMdiArea::subWindowActivated, this, &DesktopMediaControls::followActiveMovie);
    connect(&window, &frmMain::frmDocChanged, this, &DesktopMediaControls::followActiveMovie);
    // Picks up the window already active at construction and emits changed once.
    followActiveMovie();
}

frmDocument *DesktopMediaControls::activeMovie() const
{
    // The current window stays current while another program has the focus, which is when the
    // desktop's controls are used.
    if (auto *current = qobject_cast<frmDocument *>(m_window.mdiArea()->currentSubWindow()))
        return current;
    // Used when the current subwindow is not a movie window or there is none.
    return m_window.frmDoc();
}

MovieState DesktopMediaControls::movieState() const
{
    const frmDocument *W = activeMovie();
    const PlayerComponent *player = W ? W->player() : nullptr;
    if (!player)
        return MovieState::None;
    return player->isPaused() ? MovieState::Paused : MovieState::Playing;
}

void DesktopMediaControls::followActiveMovie()
{
    frmDocument *W = activeMovie();
    // Only a different window counts as a new track; a repeat call for the same window just emits
    // changed.
    if (W != m_followed) {
        // m_followed is a QPointer, so a destroyed window reads as null here and needs no
        // disconnect.
        if (m_followed)
            disconnect(m_followed, nullptr, this, nullptr);
        m_followed = W;
        if (W) {
            ++m_track;
            connect(W, &frmDocument::mediaChanged, this, &DesktopMediaControls::changed);
            connect(W, &frmDocument::statusChanged, this, &DesktopMediaControls::changed);
            connect(W, &frmDocument::volumeChanged, this, &DesktopMediaControls::changed);
            // Once it is gone another window may be the active one; the area knows only after the
            // window's destruction has run to its end.
            connect(W, &QObject::destroyed, this, &DesktopMediaControls::followActiveMovie, Qt::QueuedConnection);
        }
    }
    Q_EMIT changed();
}

MediaStatus DesktopMediaControls::mediaStatus() const
{
    MediaStatus s;
    // The sound volume runs 0 to 100 and the desktop's runs 0 to 1; for example 150 clamps to 1.0.
    // Without a volume, s.volume keeps its default.
    if (const std::optional<double> volume = m_window.sound().volume)
        s.volume = qBound(0.0, *volume / 100.0, 1.0);
    const frmDocument *W = activeMovie();
    switch (movieState()) {
    case MovieState::None:
        // With no movie, only the volume is reported.
        return s;
    case MovieState::Playing:
        s.playback = MediaStatus::Playback::Playing;
        break;
    case MovieState::Paused:
        s.playback = MediaStatus::Playback::Paused;
        break;
    }
    s.track = m_track;
    const QString file = W->rtfText()->text();
    s.title = mediaTitleOf(file);
    s.url = mediaUrlOf(file);
    // A duration of 0 or less leaves lengthUs unset; 2.5 s becomes 2500000 µs.
    if (const double seconds = W->player()->durationSeconds(); seconds > 0)
        s.lengthUs = std::llround(seconds * 1e6);
    return s;
}

qint64 DesktopMediaControls::positionUs() const
{
    const frmDocument *W = activeMovie();
    const PlayerComponent *player = W ? W->player() : nullptr;
    const double seconds = player ? player->positionSeconds() : -1;
    // No player, or an unknown position (-1), reports 0.
    return seconds > 0 ? std::llround(seconds * 1e6) : 0;
}

void DesktopMediaControls::act(MediaCommand command)
{
    frmDocument *W = activeMovie();
    switch (mediaActionFor(command, movieState())) {
    case MediaAction::None:
        break;
    case MediaAction::Resume:
        W->player()->setUserPaused(false);
        break;
    case MediaAction::Pause:
        W->player()->setUserPaused(true);
        break;
    // Starts the playlist at its current row through the main window, as its own play command
    // does.
    case MediaAction::StartList:
        m_window.playCurrentRow();
        break;
    }
}

void DesktopMediaControls::play()
{
    act(MediaCommand::Play);
}

void DesktopMediaControls::pause()
{
    act(MediaCommand::Pause);
}

void DesktopMediaControls::playPause()
{
    act(MediaCommand::PlayPause);
}

void DesktopMediaControls::stop()
{
    // As File > Close on it: the window stops its player and the list does not go on.
    if (frmDocument *W = activeMovie())
        W->close();
}

void DesktopMediaControls::next()
{
    m_window.playNextItem();
}

void DesktopMediaControls::previous()
{
    m_window.playPreviousItem();
}

void DesktopMediaControls::setVolume(double volume)
{
    frmDocument *W = activeMovie();
    // The desktop gives 0 to 1 and the player takes 0 to 100, so 0.5 becomes 50.
    if (PlayerComponent *player = W ? W->player() : nullptr)
        player->setVolume(volume * 100.0);
}

void DesktopMediaControls::raise()
{
    // A minimized window is restored first, so raising and activating it shows it.
    if (m_window.isMinimized())
        m_window.showNormal();
    m_window.show();
    m_window.QWidget::raise();
    m_window.activateWindow();
}

void DesktopMediaControls::quit()
{
    // As File > Exit.
    m_window.close();
}

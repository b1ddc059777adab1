#pragma once

#include "mediacontrols.h"
#include "mediacommands.h"

#include <QObject>
#include <QPointer>

class frmDocument;
class frmMain;

// Answers the desktop's media commands with the main window's own: they act on the active movie
// window (the one the user last activated, else the one the playlist plays in) and on the
// playlist as its menus and the player's controls would. Tells of every change the desktop may
// show through `changed`.
class DesktopMediaControls : public QObject, public MediaControlsHandler
{
    Q_OBJECT
public:
    explicit DesktopMediaControls(frmMain &window, QObject *parent = nullptr);

    // The movie window the commands act on; nullptr when none is open.
    frmDocument *activeMovie() const;
    MovieState movieState() const;

    MediaStatus mediaStatus() const override;
    qint64 positionUs() const override;
    void play() override;
    void pause() override;
    void playPause() override;
    void stop() override;
    void next() override;
    void previous() override;
    void setVolume(double volume) override;
    void raise() override;
    void quit() override;

Q_SIGNALS:
    void changed();

private:
    void act(MediaCommand command);
    // Listens to the movie window the commands now act on, and counts a new one as a new track.
    void followActiveMovie();

    frmMain &m_window;
    QPointer<frmDocument> m_followed;
    quint64 m_track = 0;
};

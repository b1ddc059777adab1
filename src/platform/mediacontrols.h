#pragma once

#include <QString>
#include <QtGlobal>

// What the desktop's media controls (the panel's player applet, the keyboard's media keys) see of
// the program: the state of the movie they act on.
struct MediaStatus {
    enum class Playback { Stopped, Playing, Paused };

    Playback playback = Playback::Stopped;
    // Changes with every new movie, so the desktop notices a new video even of the same file;
    // 0 while nothing plays.
    quint64 track = 0;
    QString title;
    // A file as a file: address, an Internet address as it was given.
    QString url;
    // Microseconds; 0 while unknown.
    qint64 lengthUs = 0;
    // 0.0 (silent) to 1.0 (full), as the desktop counts.
    double volume = 1.0;

    bool operator==(const MediaStatus &) const = default;
};

// The commands the desktop's media controls give, answered by the program's own commands.
class MediaControlsHandler
{
public:
    virtual ~MediaControlsHandler() = default;

    virtual MediaStatus mediaStatus() const = 0;
    // Microseconds into the current movie; 0 while unknown.
    virtual qint64 positionUs() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playPause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual void setVolume(double volume) = 0;
    virtual void raise() = 0;
    virtual void quit() = 0;
};

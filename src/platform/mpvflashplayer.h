#pragma once

#include "playercomponent.h"
#include "playerstate.h"

#include <memory>

class MpvPlayer;
class QLabel;

// The player component on libmpv: one handle per started instance, made at Play(), so a template
// instance that is never started costs no player.
class MpvFlashPlayer : public PlayerComponent
{
    Q_OBJECT
public:
    MpvFlashPlayer(VideoSurface surface, QWidget *parent = nullptr);
    ~MpvFlashPlayer() override;

    void Play() override;
    void StopPlay() override;
    void Stop() override;
    qint32 FlashVersion() const override;

    // What the on-screen controls' pause button does.
    void setUserPaused(bool paused) override;
    // Whether mpv says it is paused.
    bool isPaused() const override { return m_paused; }
    double durationSeconds() const override { return m_duration; }
    double positionSeconds() const override { return m_position; }
    void setVolume(double volume) override;

    // The reason shown when the file could not be played; empty otherwise.
    QString failureText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void startLoading();
    void report(const PlayerStateTracker::Reports &states);
    // Shows why the file cannot be played and ends it like a finished one, so a playlist goes on.
    void fail(const QString &reason);
    void showFailure(const QString &reason);
    void releasePlayer();

    VideoSurface m_surface;
    QString m_file;
    bool m_stopped = false;
    bool m_reportsToHost = false;
    PlayerStateTracker m_state;
    bool m_paused = false;
    double m_duration = -1;
    double m_position = -1;
    std::unique_ptr<MpvPlayer> m_player;
    QWidget *m_video = nullptr;
    QLabel *m_failure = nullptr;
};

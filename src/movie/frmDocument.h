#pragma once

#include "playersound.h"
#include "reportedstate.h"

#include <QMdiSubWindow>
#include <vector>

class PlayerComponent;
class QLineEdit;

// A movie window: a child window of the main window's document area that plays one file or
// address through its own player instance and turns the player's state reports into
// PlayStatusChange (buffering, playing, completed) and PlayComplete (paused, which the player
// reports once its video has ended).
//
// Instance 0 is the template: made with the window, laid out, never started. Each Form_Play adds
// one instance, a copy of it, and starts that.
//
// Errors: Form_Play reports failure by its return value; the window's own event handlers skip a
// failed step and go on.
class frmDocument : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit frmDocument(QWidget *parent = nullptr);
    ~frmDocument() override;

    // The file name or address to play; the creator fills it before the window is shown.
    QLineEdit *rtfText() const { return m_rtfText; }

    // Creates the next player instance and starts it on rtfText. False when no instance could be
    // created.
    [[nodiscard]] bool Form_Play();
    // Halts every instance.
    void Form_Stop();

    // The volume and mute the next Form_Play's instance starts with.
    void setSound(const PlayerSound &sound) { m_sound = sound; }

    int instanceCount() const { return int(Flash.size()); }
    PlayerComponent *instance(int index) const;
    // The instance that plays the window's video: the newest started one; nullptr before
    // Form_Play.
    PlayerComponent *player() const { return Flash.size() > 1 ? Flash.back() : nullptr; }

    // Where the window was last in the normal state (neither maximized nor minimized), in the
    // document area's coordinates; invalid before it was ever shown so.
    QRect normalGeometry() const { return m_normalGeometry; }

Q_SIGNALS:
    // The state as the player's text gave it, for any host that reads reports as text; the main
    // window reads statusChanged, which comes with it.
    void PlayStatusChange(const QString &kind, const QString &state);
    void statusChanged(ReportedState state);
    void PlayComplete(const QString &file);
    // The user asked for the video full screen, or back (a double click on it, the controls).
    void fullScreenRequested();
    // The user changed the volume or mute of this window's player.
    void volumeChanged(double volume);
    void muteChanged(bool muted);
    // The player's state, pause or video length changed: what the desktop shows of it may have.
    void mediaChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Flash_FlashCall(const QString &request);
    void Form_Resize();
    void rememberNormalGeometry();

    QWidget *m_client;
    QLineEdit *m_rtfText;
    std::vector<PlayerComponent *> Flash;
    QRect m_normalGeometry;
    PlayerSound m_sound;
};

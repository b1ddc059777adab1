#pragma once

#include "messagebox.h"

#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPointer>
#include <vector>

class PlayerComponent;

// The path of a committed test medium; stops the test when it is not there.
QString fixture(const QString &name);
// A path where no file is.
QString missingFile();

// Plays with libmpv without video or sound for the life of the object; also sets the numeric
// locale libmpv needs. Its end waits for the players destroyed meanwhile to finish shutting down.
class HeadlessPlayers
{
public:
    HeadlessPlayers();
    ~HeadlessPlayers();
};

// Waits until a libmpv player component that reported the end of its video (or of a file it could
// not play) has also seen the pause that the end asks of mpv come back. mpv delivers its events in
// order, so every event it sent before that pause has been handled by then, and whatever it made
// the component report has been reported: a test that must show nothing more follows an end waits
// for this, not for a guess at how long mpv takes. False on timeout or for another component.
bool waitForEndPause(PlayerComponent *player, int timeoutMs = 10000);

// Plays `file` on a headless player of its own, from now until it reports the video's end; false
// when that does not come within `timeoutMs`. A test that must show that nothing is reported
// until a video started earlier would have ended waits for this, not for a guess at the length.
bool playWitnessToTheEnd(const QString &file, int timeoutMs = 20000);

// Makes every new player component report an old version (or fail to be created at all) for the
// life of the object.
class OldPlayers
{
public:
    enum class Kind { TooOld, Missing };
    explicit OldPlayers(Kind kind);
    ~OldPlayers();
};

// Records every message box instead of showing it, for the life of the object. The boxes take
// their answers (true: OK) from `next`, first to last, and then `answer`.
class MessageRecorder
{
public:
    explicit MessageRecorder(bool answer = false);
    ~MessageRecorder();
    QList<MessageRequest> requests;
    QList<bool> next;

private:
    bool m_answer;
};

// A loopback HTTP server. Stall: answers with the headers of a long video and a few bytes, then
// holds the connection open without sending more. NotFound: answers 404.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Stall, NotFound };
    explicit LoopbackHttpServer(Mode mode);
    QString url(const QString &path = QStringLiteral("/video.flv")) const;
    int connections() const { return m_connections; }
    // Answers whose every byte has left the server: a stalled client then waits for bytes that
    // never come.
    int answered() const { return m_answered; }

private:
    void answer(QTcpSocket *socket);
    Mode m_mode;
    QTcpServer m_server;
    int m_connections = 0;
    int m_answered = 0;
};

#pragma once

#include "messagebox.h"

#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPointer>
#include <vector>

// The path of a committed test medium; stops the test when it is not there.
QString fixture(const QString &name);
// A path where no file is.
QString missingFile();

// Plays with libmpv without video or sound for the life of the object; also sets the numeric
// locale libmpv needs.
class HeadlessPlayers
{
public:
    HeadlessPlayers();
    ~HeadlessPlayers();
};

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

private:
    void answer(QTcpSocket *socket);
    Mode m_mode;
    QTcpServer m_server;
    int m_connections = 0;
};

/*
 * Helpers shared by the tests. HeadlessPlayers, OldPlayers and MessageRecorder each install a
 * player factory or message hook in their constructor and clear it in their destructor, resetting
 * it to empty rather than to whatever they replaced. The wait helpers pump events with
 * QTest::qWaitFor until a player's own signal or state shows the awaited point. LoopbackHttpServer
 * answers each connection once, either with a 404 or with a stream that stalls.
 */
#include "testsupport.h"

#include "backgroundpool.h"
#include "mpvflashplayer.h"
#include "mpvplayer.h"
#include "playercomponent.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <clocale>

QString fixture(const QString &name)
{
    const QString path = QDir(QString::fromLocal8Bit(qgetenv("VIDORRA_FIXTURES"))).filePath(name);
    if (!QFileInfo(path).isFile())
        qFatal("missing test medium %s (is VIDORRA_FIXTURES set?)", qPrintable(path));
    return path;
}

QString missingFile()
{
    return QStringLiteral("/nonexistent-vidorra-test-folder/missing.flv");
}

HeadlessPlayers::HeadlessPlayers()
{
    // Set before the factory below creates any player.
    std::setlocale(LC_NUMERIC, "C");
    setPlayerFactory(mpvPlayerFactory(VideoSurface::None));
}

HeadlessPlayers::~HeadlessPlayers()
{
    setPlayerFactory({});
    // Destroyed players shut their cores down on threads of their own. Waiting for them here
    // means no thread is still inside libmpv when the test program exits, where the leak check
    // would take a core caught half-way for a leak.
    if (!backgroundPoolDone(std::chrono::seconds(30)))
        qWarning("players were still shutting down at the end of the test");
}

bool waitForEndPause(PlayerComponent *player, int timeoutMs)
{
    // A QPointer, so the wait sees null if the player is deleted while qWaitFor processes events,
    // instead of using a freed object.
    const QPointer<MpvFlashPlayer> mpv = qobject_cast<MpvFlashPlayer *>(player);
    if (!mpv)
        return false;
    return QTest::qWaitFor([&] { return mpv && mpv->isPaused(); }, timeoutMs);
}

bool playWitnessToTheEnd(const QString &file, int timeoutMs)
{
    MpvFlashPlayer witness(VideoSurface::None);
    bool ended = false;
    QObject::connect(&witness, &PlayerComponent::FlashCall, [&ended](const QString &request) {
        // Only this exact request, state 3, counts as the end; any other flash call is ignored.
        if (request == flashCallRequest(QStringLiteral("state"), {QStringLiteral("3")}))
            ended = true;
    });
    // Percent-encoding keeps '&' or '=' in a path from splitting the flash variables: "/a&b.flv"
    // becomes "%2Fa%26b.flv".
    witness.setFlashVars(QStringLiteral("&autostart=true&file=")
                         + QString::fromLatin1(QUrl::toPercentEncoding(file))
                         + QStringLiteral("&enablejs=true"));
    witness.Play();
    return QTest::qWaitFor([&] { return ended; }, timeoutMs);
}

namespace {

// A component from before the version the program needs: it exists, but plays nothing.
class TooOldPlayer : public PlayerComponent
{
public:
    using PlayerComponent::PlayerComponent;
    void Play() override {}
    void StopPlay() override {}
    void Stop() override {}
    qint32 FlashVersion() const override { return 0x80000; }
};

} // namespace

OldPlayers::OldPlayers(Kind kind)
{
    setPlayerFactory([kind](QWidget *parent) -> PlayerComponent * {
        // Missing makes the factory return null, so no component is created at all.
        return kind == Kind::TooOld ? new TooOldPlayer(parent) : nullptr;
    });
}

OldPlayers::~OldPlayers()
{
    setPlayerFactory({});
}

MessageRecorder::MessageRecorder(bool answer)
    : m_answer(answer)
{
    setMessageHook([this](const MessageRequest &request) {
        requests.append(request);
        // Scripted answers are used first to last; after they run out, each box gets m_answer.
        return next.isEmpty() ? m_answer : next.takeFirst();
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHook({});
}

LoopbackHttpServer::LoopbackHttpServer(Mode mode)
    : m_mode(mode)
{
    // No port is given, so the system picks a free one; url() reads it back from serverPort().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several pending sockets, so all of them are
        // drained here.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LoopbackHttpServer::answer(QTcpSocket *socket)
{
    // The request is read only to be discarded. A request that arrives in several chunks raises
    // readyRead more than once, and the "answered" flag makes sure only the first of them gets a
    // reply.
    socket->readAll();
    if (socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    if (m_mode == Mode::NotFound) {
        socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    // A stream that starts and then never delivers another byte.
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        if (socket->bytesToWrite() == 0 && !socket->property("sent").toBool()) {
            socket->setProperty("sent", true);
            ++m_answered;
        }
    });
    // The declared length far exceeds the few bytes sent, so the client keeps waiting for more.
    socket->write("HTTP/1.0 200 OK\r\nContent-Type: video/x-flv\r\nContent-Length: 100000000\r\n\r\n"
                  "FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00");
}

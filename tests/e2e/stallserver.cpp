// A loopback HTTP server whose stream starts and then never sends another byte, for the
// end-to-end tests. Prints its address on the first line, then serves until it is killed.
// Then "connection" for each connection and "answered" once its answer has been sent.
#include "testsupport.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Stall);
    std::printf("%s\n", qPrintable(server.url()));
    std::fflush(stdout);
    // One line per connection, so that a script knows the stream has really begun, and one more
    // once its answer has left, so that it knows the player now waits for bytes that never come.
    int reported = 0;
    int reportedAnswers = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; reported < server.connections(); ++reported) {
            std::printf("connection\n");
            std::fflush(stdout);
        }
        for (; reportedAnswers < server.answered(); ++reportedAnswers) {
            std::printf("answered\n");
            std::fflush(stdout);
        }
    });
    poll.start(50);
    return app.exec();
}

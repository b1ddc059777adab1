// A loopback HTTP server whose stream starts and then never sends another byte, for the
// end-to-end tests. Prints its address on the first line, then serves until it is killed.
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
    // One line per connection, so that a script knows the stream has really begun.
    int reported = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; reported < server.connections(); ++reported) {
            std::printf("connection\n");
            std::fflush(stdout);
        }
    });
    poll.start(50);
    return app.exec();
}

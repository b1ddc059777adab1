/*
 * Waits for the movie players and then the thread pool under one shared deadline, so the pool gets
 * only the time the players left.
 */
#include "shutdown.h"

#include "mpvplayer.h"

#include <QThreadPool>
#include <algorithm>

bool backgroundWorkEnded(std::chrono::milliseconds within)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + within;
    // Never negative, so once the deadline has passed the pool wait gets 0 ms rather than a
    // negative timeout.
    const auto left = [deadline] {
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                        std::chrono::milliseconds(0));
    };
    return MpvPlayer::waitForReleasedHandles(left())
           && QThreadPool::globalInstance()->waitForDone(int(left().count()));
}

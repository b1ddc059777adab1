#include "backgroundpool.h"

#include <algorithm>
#include <climits>

namespace {

// Enough for a few stalled players and a stalled folder at once, with the playlist's lookups
// still getting threads; idle threads go after the pool's expiry time.
constexpr int kMinThreads = 16;

} // namespace

QThreadPool &backgroundPool()
{
    // Deliberately never deleted: the destructor would wait for stalled work without end.
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setObjectName(QStringLiteral("background"));
        p->setMaxThreadCount(std::max(kMinThreads, QThread::idealThreadCount() * 2));
        return p;
    }();
    return *pool;
}

bool backgroundPoolDone(std::chrono::milliseconds within)
{
    return backgroundPool().waitForDone(int(std::clamp<qint64>(within.count(), 0, INT_MAX)));
}

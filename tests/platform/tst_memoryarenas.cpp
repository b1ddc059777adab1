#include "memoryarenas.h"

#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <malloc.h>
#include <thread>
#include <vector>

// Threads that allocate at the same time share the limited arenas instead of each getting one.
class tst_MemoryArenas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threadsShareFewArenas();
};

namespace {

// The arenas glibc has made so far, as malloc_info lists them.
int arenaCount()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const int count = QByteArray(text, qsizetype(size)).count("<heap nr=");
    std::free(text);
    return count;
}

} // namespace

void tst_MemoryArenas::threadsShareFewArenas()
{
    if (std::getenv("MALLOC_ARENA_MAX"))
        QSKIP("the environment sets its own limit");
    limitMemoryArenas();
    const int before = arenaCount();
    // As many threads as a player has, all holding memory at once: without a limit, each of them
    // would get an arena of its own.
    constexpr int kThreads = 12;
    std::latch allocated(kThreads);
    std::latch done(1);
    // Kept where the test sees them: a block nobody reads would be optimised away with its malloc.
    std::vector<void *> blocks(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            blocks[size_t(i)] = std::malloc(4096);
            allocated.count_down();
            done.wait();
        });
    }
    allocated.wait();
    const int during = arenaCount();
    done.count_down();
    for (std::thread &t : threads)
        t.join();
    for (void *block : blocks)
        std::free(block);
    QVERIFY2(during <= std::max(before, 2), qPrintable(QStringLiteral("%1 arenas").arg(during)));
}

QTEST_GUILESS_MAIN(tst_MemoryArenas)
#include "tst_memoryarenas.moc"

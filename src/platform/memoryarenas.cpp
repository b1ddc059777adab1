#include "memoryarenas.h"

#include <cstdlib>
#include <malloc.h>

namespace {

// Two kept the soak bench flat; one item plays at a time, so mpv's threads mostly take turns and
// sharing the arenas costs little.
constexpr int kArenas = 2;

} // namespace

void limitMemoryArenas()
{
    // A limit the user set through the environment stays theirs.
    if (!std::getenv("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, kArenas);
}

void returnFreedMemory()
{
    malloc_trim(0);
}

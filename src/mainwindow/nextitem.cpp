#include "nextitem.h"

#include <algorithm>

namespace {
constexpr std::mt19937::result_type kSeed = 20061215;
}

NextItemRule::NextItemRule()
    : m_generator(kSeed)
{
}

int NextItemRule::next(int current, int count, int mode, const std::function<bool(int)> &playable)
{
    if (count <= 0)
        return 0;
    return mode == Randomize ? nextAtRandom(count, playable) : nextInOrder(current, count, mode, playable);
}

int NextItemRule::nextInOrder(int current, int count, int mode, const std::function<bool(int)> &playable)
{
    int c = current;
    for (int tried = 0; tried < count; ++tried) {
        // Past the end the mode itself is the next index: 0 ends a normal list, 1 wraps a repeated one.
        const int a = c >= count ? mode : c + 1;
        if (a < 1)
            return 0;
        if (playable(a))
            return a;
        c = a;
    }
    return 0;
}

int NextItemRule::nextAtRandom(int count, const std::function<bool(int)> &playable)
{
    // A draw of an item already found unplayable costs nothing; each item is tested once.
    std::vector<bool> tried(size_t(count) + 1, false);
    int distinct = 0;
    while (distinct < count) {
        // A uniform value in [0, 1) from the generator's 32 bits, the same on every platform.
        const double r = double(m_generator()) / 4294967296.0;
        const int a = int(count * r) + 1;
        if (tried[size_t(a)])
            continue;
        tried[size_t(a)] = true;
        ++distinct;
        if (playable(a))
            return a;
    }
    return 0;
}

void PlayFailureGuard::reset()
{
    m_tried.clear();
}

void PlayFailureGuard::tried(int index)
{
    if (index < 1)
        return;
    if (size_t(index) >= m_tried.size())
        m_tried.resize(size_t(index) + 1, false);
    m_tried[size_t(index)] = true;
}

bool PlayFailureGuard::exhausted(int count) const
{
    // The list may have shrunk since: items beyond its end no longer count, and an empty list has
    // nothing left to try.
    if (count < 1)
        return true;
    if (m_tried.size() <= size_t(count))
        return false;
    return std::all_of(m_tried.begin() + 1, m_tried.begin() + count + 1, [](bool t) { return t; });
}

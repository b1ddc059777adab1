#pragma once

#include <functional>
#include <random>
#include <vector>

// Which playlist item plays after the current one. Normal mode stops after the last item, repeat
// mode wraps to the first, random mode draws any item. Items that cannot be played are skipped,
// and the search ends once every item has been tried, so a list without a single playable item
// cannot keep it searching.
//
// The random generator starts from the same seed in every run, so the order of a random playlist
// repeats from one run of the program to the next.
class NextItemRule
{
public:
    enum Mode { Normal = 0, Repeat = 1, Randomize = 2 };

    NextItemRule();

    // The 1-based index of the next item after `current` (0: none yet) in a list of `count`
    // items, or 0 when nothing follows.
    int next(int current, int count, int mode, const std::function<bool(int)> &playable);

private:
    int nextInOrder(int current, int count, int mode, const std::function<bool(int)> &playable);
    int nextAtRandom(int count, const std::function<bool(int)> &playable);

    std::mt19937 m_generator;
};

// Keeps a playlist from opening windows forever when nothing in it can play: advancing stops once
// every item has been tried since the last one that played (failed to play in its window, or been
// turned down as not playable before it got one), and none of them played. Random draws repeat
// items, so only a whole list of distinct tried items counts, never a run of failures.
class PlayFailureGuard
{
public:
    // An item played, or the user asked for one: every item gets a new chance.
    void reset();
    // Item `index` (1-based) was tried and did not play.
    void tried(int index);
    // Every item of a list of `count` items was tried since the last reset.
    bool exhausted(int count) const;

private:
    std::vector<bool> m_tried;
};

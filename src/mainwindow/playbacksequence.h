#pragma once

#include "nextitem.h"
#include "reportedstate.h"

#include <QObject>
#include <QPointer>
#include <functional>

// Which playlist item plays and what comes next, kept apart from the windows that play them. The
// main window tells it what it started and what its current movie window reported, and asks it for
// the next item and for the finished window to close.
//
// A list item's window follows the previous one, which stays open until the new one first reports
// (so the picture never goes blank between items), then closes. Advancing stops once every item
// has failed since the last one that reached "playing", so a list where nothing plays cannot open
// windows forever.
class PlaybackSequence
{
public:
    // The playlist item last started from the list; 0 for none yet.
    int currentIndex() const { return m_currentIndex; }
    // The finished window that waits for its successor's first report; nullptr for none.
    QObject *previousWindow() const { return m_previous; }

    // The user asked for an item: whatever failed before gets a new chance.
    void userRequest() { m_failures.reset(); }

    // A new window plays list item `index` (1-based), following `previous` (nullptr when nothing
    // is to be closed after it). Returns an earlier finished window that still waited for a
    // successor: nothing would close it any more, so the caller closes it now.
    QObject *itemStarted(int index, QObject *previous);
    // A new window plays a file outside the list; its end continues the list after currentIndex.
    void outsideStarted();

    // The current window reported a state. When advancing (the list plays on), returns the
    // previous window for the caller to close now; nullptr otherwise.
    QObject *reported(ReportedState state, bool advancing);

    // The current window's video ended. False when nothing in the list can play any more.
    bool mayAdvance(int count);
    // The item to start after the current one in a list of `count` items by play `mode`, 0 for
    // none. Items turned down by `playable` count as failed.
    int nextItem(int count, int mode, const std::function<bool(int)> &playable);

private:
    int m_currentIndex = 0;
    QPointer<QObject> m_previous;
    NextItemRule m_rule;
    PlayFailureGuard m_failures;
    // The list item the current window plays (0: a file opened on its own), and whether it has
    // reported "playing".
    int m_currentWindowItem = 0;
    bool m_currentWindowPlayed = false;
};

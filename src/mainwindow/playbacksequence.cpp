/*
 * Records what each started window plays, whether it reported playing, and which finished window
 * still waits to close; nextItem then picks what follows.
 */
#include "playbacksequence.h"

QObject *PlaybackSequence::itemStarted(int index, QObject *previous)
{
    // A different waiting window would be overwritten and lost, so it is handed back; the same
    // window passed again is not.
    QObject *orphan = m_previous && m_previous != previous ? m_previous.data() : nullptr;
    m_previous = previous;
    m_currentIndex = index;
    m_currentWindowItem = index;
    m_currentWindowPlayed = false;
    return orphan;
}

void PlaybackSequence::outsideStarted()
{
    m_currentWindowItem = 0;
    m_currentWindowPlayed = false;
}

QObject *PlaybackSequence::reported(ReportedState state, bool advancing)
{
    if (state == ReportedState::Playing) {
        m_currentWindowPlayed = true;
        m_failures.reset();
    }
    if (!advancing || !m_previous)
        return nullptr;
    QObject *finished = m_previous;
    m_previous = nullptr;
    return finished;
}

bool PlaybackSequence::mayAdvance(int count)
{
    // A window that ended without ever playing was broken, missing or unreachable.
    if (m_currentWindowPlayed)
        return true;
    // tried ignores index 0, so a file opened outside the list never counts as a list failure.
    m_failures.tried(m_currentWindowItem);
    return !m_failures.exhausted(count);
}

int PlaybackSequence::nextItem(int count, int mode, const std::function<bool(int)> &playable)
{
    return m_rule.next(m_currentIndex, count, mode, [&](int i) {
        const bool ok = playable(i);
        if (!ok)
            m_failures.tried(i);
        return ok;
    });
}

#include "playerstate.h"

PlayerStateTracker::Reports PlayerStateTracker::startFile()
{
    m_started = true;
    m_loading = true;
    m_ended = false;
    m_cacheStalled = false;
    return update();
}

PlayerStateTracker::Reports PlayerStateTracker::seek()
{
    m_loading = true;
    return update();
}

PlayerStateTracker::Reports PlayerStateTracker::playbackRestart()
{
    m_loading = false;
    return update();
}

PlayerStateTracker::Reports PlayerStateTracker::pausedForCache(bool on)
{
    m_cacheStalled = on;
    return update();
}

PlayerStateTracker::Reports PlayerStateTracker::pause(bool on)
{
    m_paused = on;
    return update();
}

PlayerStateTracker::Reports PlayerStateTracker::eofReached(bool on)
{
    if (on)
        return end();
    // Seeking back from the end leaves the ended state; the player is still paused by us.
    m_ended = false;
    return update();
}

PlayerStateTracker::Reports PlayerStateTracker::loadFailed()
{
    m_loading = false;
    m_cacheStalled = false;
    return end();
}

bool PlayerStateTracker::takePauseRequest()
{
    const bool request = m_pauseRequest;
    m_pauseRequest = false;
    return request;
}

PlayerStateTracker::Reports PlayerStateTracker::end()
{
    if (m_ended)
        return {};
    m_ended = true;
    m_pauseRequest = true;
    m_last = PlayerState::Paused;
    m_hasReported = true;
    return {PlayerState::Completed, PlayerState::Paused};
}

PlayerStateTracker::Reports PlayerStateTracker::update()
{
    // Flags mpv reports before the first file starts (their initial values) report nothing.
    if (m_ended || !m_started)
        return {};
    const bool buffering = m_loading || m_cacheStalled;
    // A pause between buffering and playing keeps whatever was last reported.
    if (!buffering && m_paused)
        return {};
    const PlayerState now = buffering ? PlayerState::Buffering : PlayerState::Playing;
    if (m_hasReported && now == m_last)
        return {};
    m_hasReported = true;
    m_last = now;
    return {now};
}

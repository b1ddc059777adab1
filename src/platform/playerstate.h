#pragma once

#include <vector>

// The player's four reported states, as the movie window understands them.
enum class PlayerState { Paused = 0, Buffering = 1, Playing = 2, Completed = 3 };

// Derives the one reported state from mpv's separate flags and events, so that no other code has to
// reason about their order. Every input returns the states to report now (only changes, in order).
// Rules, from what mpv sends:
// - buffering from the start of a file or a seek until playback restarts, and while the cache
//   stalls; playing otherwise;
// - paused only at the end of a video: completed, then paused, once per end, whatever order mpv
//   sends its own end and pause flags in. The caller then pauses mpv (takePauseRequest) so that a
//   later resume starts from a known state. The host reads "paused" as "this video is over", so a
//   user's pause reports nothing, and the resume after it only what changed meanwhile;
// - a file that fails to load ends like a finished video, so a playlist goes on.
class PlayerStateTracker
{
public:
    using Reports = std::vector<PlayerState>;

    Reports startFile();
    Reports seek();
    Reports playbackRestart();
    Reports pausedForCache(bool on);
    Reports pause(bool on);
    Reports eofReached(bool on);
    Reports loadFailed();

    // True once after an end was reported: the caller should pause the player.
    bool takePauseRequest();
    // The player's own pause flag as last reported, whoever set it.
    bool paused() const { return m_paused; }

private:
    Reports update();
    Reports end();

    bool m_started = false;
    bool m_loading = false;
    bool m_cacheStalled = false;
    bool m_paused = false;
    bool m_ended = false;
    bool m_pauseRequest = false;
    bool m_hasReported = false;
    PlayerState m_last = PlayerState::Paused;
};

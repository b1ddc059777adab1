#pragma once

// A state a movie window's player reported, read once from the player's text by the window. The end
// of a video (state 0) is not among them: the window raises PlayComplete for it.
enum class ReportedState { Buffering, Playing, Completed, Other };

inline ReportedState reportedStateOf(double value)
{
    if (value == 1)
        return ReportedState::Buffering;
    if (value == 2)
        return ReportedState::Playing;
    if (value == 3)
        return ReportedState::Completed;
    return ReportedState::Other;
}

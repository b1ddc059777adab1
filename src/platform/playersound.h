#pragma once

#include <optional>

// The sound a new player starts with. Every movie window has a player of its own that reads no
// configuration, so the window that makes players hands each the volume and mute the user last set;
// what is unset keeps the library's default.
struct PlayerSound {
    std::optional<double> volume;
    std::optional<bool> mute;
};

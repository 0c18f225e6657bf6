// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlaybackTraits.h"

// The classic player's playback: a tick a second from the first new stream, Play resumes, the
// speaker buttons show the mute state.
inline constexpr PlaybackTraits kClassicPlayback{
    .tickIntervalMs = 1000,
    .tickRunsFromStart = false,
    .playNeedsPlayCommand = false,
    .timeShowsRemaining = false,
    .muteFollowsPlayer = false,
};

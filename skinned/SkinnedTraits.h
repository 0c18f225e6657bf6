// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlaybackTraits.h"

// The skinned player's playback: a tick every 100 ms from the start, the play command must be
// enabled, the remaining time shown, mute read from the control.
inline constexpr PlaybackTraits kSkinnedPlayback{
    .tickIntervalMs = 100,
    .tickRunsFromStart = true,
    .playNeedsPlayCommand = true,
    .timeShowsRemaining = true,
    .muteFollowsPlayer = true,
};

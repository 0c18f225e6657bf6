// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the two programs' playback operations differ. Each program passes its own
// (kClassicPlayback in classic/ClassicTraits.h, kSkinnedPlayback in skinned/SkinnedTraits.h).
struct PlaybackTraits {
    int tickIntervalMs;
    // The tick runs from the start of the program; otherwise it starts with the first new stream.
    bool tickRunsFromStart;
    // PlaySelected does nothing until the play command has been enabled by a first selection.
    bool playNeedsPlayCommand;
    // The time label also shows the time remaining: "Time: 1.50/10.00 [8.50]".
    bool timeShowsRemaining;
    // ToggleMute takes the present state from the control's Mute; otherwise from what the
    // windows show (the speaker buttons), and the control's Mute is only written.
    bool muteFollowsPlayer;
};

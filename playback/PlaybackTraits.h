#pragma once

#include <QString>

// Where the two programs' playback operations differ. Each program passes its own.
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

// The classic player: a tick a second from the first new stream, Play resumes, speaker buttons.
inline constexpr PlaybackTraits kClassicPlayback{1000, false, false, false, false};
// The skinned player: a tick every 100 ms from the start, the play command must be enabled,
// the remaining time shown, mute read from the control.
inline constexpr PlaybackTraits kSkinnedPlayback{100, true, true, true, true};

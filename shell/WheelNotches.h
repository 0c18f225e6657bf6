// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counts a wheel's turning in notches: one notch per 120 units of angle (QWheelEvent's
// DefaultDeltasPerStep); a finer wheel's smaller steps add up to notches, and a turn the other
// way starts the count afresh.
class WheelNotches {
public:
    // Adds a wheel event's vertical angle; returns the whole notches it completes: above 0 up
    // (away from the user), below 0 down.
    int turn(int angleDelta);

private:
    int m_rest = 0;  // angle not yet a whole notch, in the direction of the last turn
};

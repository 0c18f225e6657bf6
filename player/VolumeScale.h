// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The media player control's volume is in hundredths of a decibel below full loudness
// (0 loudest, -3000 is 30 dB down). libmpv's volume v scales the amplitude by (v/100)^3, so a
// loudness of dB decibels is v = 100 * 10^(dB/60): -18 dB is 50.

// Control volumes are kept in this range: no gain above full loudness, and 100 dB down is as
// good as silent.
constexpr int kQuietestHundredthsDb = -10000;
constexpr int kLoudestHundredthsDb = 0;

int clampHundredthsDb(int hundredthsDb);

// libmpv's volume (0..100) for a control volume; values outside the range are clamped first.
double mpvVolumeForHundredthsDb(int hundredthsDb);

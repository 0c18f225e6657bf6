// SPDX-License-Identifier: GPL-3.0-or-later
#include "VolumeScale.h"

#include <algorithm>
#include <cmath>

int clampHundredthsDb(int hundredthsDb)
{
    return std::clamp(hundredthsDb, kQuietestHundredthsDb, kLoudestHundredthsDb);
}

double mpvVolumeForHundredthsDb(int hundredthsDb)
{
    // Divided as a double to keep fractions: -150 gives -1.5, not -1.
    const double db = clampHundredthsDb(hundredthsDb) / 100.0;
    // Never reaches 0: the quietest, -10000, still gives about 2.15.
    return 100.0 * std::pow(10.0, db / 60.0);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrackBars.h"

#include <QSignalBlocker>
#include <QSlider>

// Sets the range before the value, so the old limits cannot clamp it.
void setTrackBarRange(QSlider &bar, int minimum, int maximum, int value)
{
    const QSignalBlocker quiet(bar);
    bar.setRange(minimum, maximum);
    bar.setValue(value);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSlider;

// Gives a track bar its range and puts it at value (kept within the range) without running the
// bar's change handlers: a bar the program updates never acts as if the user had moved it.
// QSlider itself announces a value pulled into a new range as a change, which would, for
// instance, seek a new file to the end of the old one. UI thread only.
void setTrackBarRange(QSlider &bar, int minimum, int maximum, int value);

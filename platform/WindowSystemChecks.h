// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the window system puts the programs' floating windows (the caption window, the bars)
// where they ask to be and leaves their see-through parts out (the window mask). Window
// managers of X11 do; so does mutter's XWayland. weston's XWayland does neither: it places
// each window itself, frames it, and draws the masked parts (a white box in a corner). Told by
// the window manager's name (_NET_SUPPORTING_WM_CHECK's _NET_WM_NAME), asked once; true where
// it cannot be told (no X11, no window manager). UI thread only, with the application object.
bool floatingWindowsHonoured();

// The name the X11 window manager gives itself; empty without X11 or a window manager.
QString windowManagerName();

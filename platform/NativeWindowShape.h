// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>

class QWindow;

// The shape of a native window (what of it is drawn and hit) in the window system's own
// pixels, which are device pixels: on a screen scaled by 1.5 or 2 the region is as many pixels
// as the window is on the screen, not its logical size. On X11 the shape extension (XShape,
// bounding shape, which also bounds input; no compositor needed).
//
// Sets `window`'s shape to `devicePixels` (window coordinates); an empty region leaves nothing
// of the window (it stays mapped). False where the platform has no such shape (offscreen, no
// shape extension) or the window has no native window yet. UI thread only.
bool setNativeWindowShape(QWindow *window, const QRegion &devicePixels);

// The logical region that covers `devicePixels` at `devicePixelRatio`: every logical pixel that
// holds some of them. The same region at a ratio of 1.
QRegion logicalRegionCovering(const QRegion &devicePixels, qreal devicePixelRatio);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FloatingWindow.h"
#include "NonBlackRegion.h"

#include <QImage>
#include <QRegion>

// A floating window (borderless, always on top, going with its owner; see FloatingWindow) with
// a black background in which every pure-black pixel (red, green and blue 0) is neither drawn
// nor hit: the window below shows through there and receives the clicks.
//
// The window renders itself into an image and makes a window mask (XShape on X11, which needs
// no compositor) of its non-black pixels. The mask is rebuilt just before each repaint reaches
// the screen (so new pixels and new mask arrive together, without a flicker of black), when
// the window is first shown at a size (shown again, it keeps its mask until that first
// repaint), and after a resize. Anything that repaints the window (a label's new
// text, a skin image, list contents) therefore keeps the mask right; contentChanged() asks
// for that explicitly. Rebuilds are coalesced with the repaints: at most one per event-loop
// turn, and an unchanged mask is not sent again.
//
// The mask is the native window's, in device pixels (see NativeWindowShape): on a scaled
// screen it is made from the window's rendering at that scale, pixel for pixel as the window
// draws. The widget itself keeps no mask, so Qt paints and flushes the whole window in one
// piece and the window system cuts it.
//
// A window that is all black shows nothing and takes no clicks (it stays mapped). On
// platforms without window masks (offscreen, minimal) the mask is still computed, for
// shownRegion(), but not applied. UI thread only.
class ColourKeyWindow : public FloatingWindow {
    Q_OBJECT
public:
    explicit ColourKeyWindow(QWidget *parent = nullptr);

    // What the window shows changed: repaint and rebuild the mask in the next event-loop turn.
    void contentChanged();

    // The pixels drawn and hit after the last rebuild, in device pixels of the window. Empty
    // when the window is all black (or has no area).
    QRegion shownPixels() const { return m_shown; }
    // The same in window (logical) coordinates: every logical pixel that shows some of them.
    QRegion shownRegion() const;
    // Whether the point of the window at `pos` (window coordinates) is drawn and hit.
    bool showsAt(const QPointF &pos) const;

    // Rebuilds the mask now from the window's current look. Normally automatic.
    void rebuildMask();

    // From now on presses, right presses and wheel turns that land on the program's main window
    // through this window's see-through parts are this window's (see InputBelowRouter).
    void takeInputBelow();

    // How many rebuilds ran (tests and benchmarks wait on it).
    int maskRebuilds() const { return m_rebuilds; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyMask(const QRegion &shown);

    QRegion m_shown;     // device pixels
    qreal m_shownRatio = 1.0; // the device pixel ratio m_shown was made at
    QImage m_rendering; // the window's look at the last rebuild
    int m_rebuilds = 0;
    bool m_takesInputBelow = false;
    WId m_maskedWindow = 0; // the native window that has m_shown as its mask
};

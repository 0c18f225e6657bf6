// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

// Where the caption window goes, as plain arithmetic on screen rectangles (outer window
// rectangles, in pixels). The windows themselves apply the results.

// The skinned player: the caption window spans the video window's width, with its bottom edge
// `bottomDistance` pixels above the video window's bottom edge (below it when negative). A
// taller caption window grows upwards. The result has the given height.
QRect captionRectOverVideo(const QRect &video, int captionHeight, int bottomDistance);

// The bottom distance that keeps a caption window where it is now (after the user dragged it).
int captionBottomDistance(const QRect &video, const QRect &caption);

// The classic player: the caption window spans the video panel, its bottom edge 10 pixels below
// mainTopLeft.y + titleBarHeight + videoPanel.height. videoPanel is in the main window's
// coordinates (only its left, width and height count). The result has the given height.
QRect captionRectOverVideoPanel(QPoint mainTopLeft, int titleBarHeight, const QRect &videoPanel,
                                int captionHeight);

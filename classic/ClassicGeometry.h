// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// orba's main window layout and its full-screen overlay bars as plain data and arithmetic: where
// the panels go for an outer size, where the overlay bars go and when a pointer move reveals
// them. The windows apply the results.
//
// W and H are the main window's outer size, the sizing frame included (FramedWindow::outerSize):
// the widget's size in the normal state, the screen area plus the frame when maximised.

// What the main layout depends on besides the outer size.
struct ClassicLayoutInput {
    QSize outer;
    int titleHeight;   // the title bar panel's height
    int statusHeight;  // the status panel's height
    int listWidth;     // the play list panel's width
    bool listShown;
    int lastVideoTop;  // the video panel's top in the last layout with the list shown
};

// The main layout, in the client area's coordinates. The video is H − title − status − 15 high.
// With the list: the title bar at the top, W − 9 wide; the list below it (3 apart) at the left;
// the video 5 right of the list, W − list − 14 wide; the status panel 3 below them, as wide as
// the title bar. Without the list the video spans W from the top the last layout with the list
// gave it, and the status panel follows it.
struct ClassicLayout {
    QPoint titlePos;
    int titleWidth;
    QRect list;        // only while the list is shown
    QRect video;
    QPoint statusPos;
    int statusWidth;
    int videoTop;      // what the next layout takes as lastVideoTop
};
ClassicLayout classicLayout(const ClassicLayoutInput &in);

// The video panel in full-screen mode: what is seen of the window, the screen, exactly (client,
// the window's client size), so that a film of the screen's size is shown pixel for pixel. (The
// outer rectangle reaches the frame's width past the screen on every side: a panel of its size
// would put a black row at the top and cut the picture at the right and the bottom.)
QRect fullScreenVideoRect(QSize client);

// Where the overlay bars of full-screen mode go, in screen coordinates: on what is seen of the
// maximised window (seen, its geometry, the screen's area: its frame lies beyond), the title bar
// at its top and the status bar at its bottom, each as wide as it.
struct OverlayPlaces {
    QRect title;
    QRect status;
};
OverlayPlaces overlayPlaces(const QRect &seen, int titleHeight, int statusHeight);

// The overlay title bar lays its panel out to the main window's outer width less 9 (as the main
// title bar), not its own width; the overlay status bar to its own width less 9.
int overlayTitlePanelWidth(int mainOuterWidth);
int overlayStatusPanelWidth(int barWidth);

// A pointer move in full-screen mode at y (in the video's coordinates) shows both overlay bars
// when above the main title bar's height or below the main status panel's top (in its last
// layout), and hides them otherwise.
bool overlaysRevealedAt(int y, int titleHeight, int statusTop);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <optional>

class QWindow;

// Requests to the desktop's window manager that Qt makes only in part, on X11 through the
// window-manager protocol (EWMH). Each does nothing, or answers false, where there is no X11
// window manager to ask (another platform, plain Xvfb) or the window is not on screen. UI
// thread only.

// Asks again to keep a shown window above the others (_NET_WM_STATE_ABOVE). False when there
// is no window manager to ask.
bool askToStayOnTop(QWindow *window);
// Asks to put a shown window at the bottom of its layer: one kept above the others stays above
// the ordinary windows, below the rest of its layer. False, and nothing done, when there is no
// window manager (there the window would go below every other one).
bool askToLowerWithinLayer(QWindow *window);

// Hands a drag with the left button held, which began at pressPos on the screen, to the window
// manager: it moves the window (edges empty) or resizes it at those edges from there, so that
// the travel since the press is not lost. False when no window manager takes it.
bool startWindowManagerDrag(QWindow *window, const QPoint &pressPos, Qt::Edges edges);

// Whether the left pointer button is held now, as the X server has it (also while the window
// manager has the pointer grabbed for a move); nullopt where there is no X11 display to ask.
std::optional<bool> leftButtonHeld();

// Where the window's top-left corner is on the screen (logical pixels), as the X server has it
// now. Qt's own idea can be stale for a while after a window manager placed a newly mapped
// window (a report of its place relative to a frame not yet where it goes); nullopt where
// there is no X11 display to ask or the window is not on screen.
std::optional<QPoint> windowScreenOrigin(QWindow *window);

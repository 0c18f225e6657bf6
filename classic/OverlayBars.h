// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRect>

class StatusBarPanel;
class TfrmOvrStatus;
class TfrmOvrTitle;

// The two overlay bars of full-screen mode as the main window keeps them: placed on what is seen
// of the maximised window (overlayPlaces), shown and hidden together, both at once, and only
// when both are there. Each bar is given once it is made; a bar that goes is forgotten. The
// bars are not owned. UI thread only.
class OverlayBars {
public:
    // The title bar, its panel laid out to the main window's outer width now.
    void setTitle(TfrmOvrTitle *title, int mainOuterWidth);
    void setStatus(TfrmOvrStatus *status);
    TfrmOvrTitle *title() const;
    TfrmOvrStatus *status() const;
    // The overlay status bar's controls; null while there is no overlay status bar.
    StatusBarPanel *statusControls() const;

    // Both bars placed on seen (the main window's geometry), their panels laid out (the title's
    // to the main window's outer width less 9). Nothing unless both are there.
    void place(const QRect &seen, int mainOuterWidth);
    // Both shown and enabled, or hidden and disabled. Nothing unless both are there.
    void setShown(bool shown);
    // The reveal rule for a pointer move at y in full-screen mode (overlaysRevealedAt).
    void reveal(int y, int titleHeight, int statusTop);
    // Each bar there hidden: the main window has closed (from full-screen mode one is showing).
    void hide();

private:
    bool complete() const;

    QPointer<TfrmOvrTitle> m_title;
    QPointer<TfrmOvrStatus> m_status;
};

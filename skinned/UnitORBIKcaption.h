// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionWindow.h"

struct CaptionSettings;

// The skinned player's caption window (frmorbikcaption): hidden when created, client 654 × 133
// as designed; the label fills the window. Its placement (CapWndXY) belongs to the video
// window's side (SkinnedCaptionHost).
class Tfrmorbikcaption : public CaptionWindow {
    Q_OBJECT
public:
    static constexpr int kDesignedWidth = 654;
    static constexpr int kDesignedHeight = 133;

    explicit Tfrmorbikcaption(QWidget *parent = nullptr);

    // Takes the window's height, the label font's size, name and colour, and the outline from
    // the settings the video window holds.
    void FormCreate(const CaptionSettings &held);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

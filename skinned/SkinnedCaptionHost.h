// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionCommands.h"

class QWidget;
class Tfrmorbikcaption;
struct CaptionSettings;

// The skinned player's caption state, held for the video window: the caption-visible flag,
// the caption bottom distance, and CapWndXY, which puts the caption window over the video
// window v: top = v.top + v.height − caption height − distance, left = v.left, width = v.width.
//
// As the caption commands' host: captions are on while the flag is; switching them on shows
// the window and places it; a position step changes the distance by one pixel; a change of
// height and a drag re-place the window, and a drag keeps the new distance. The windows must
// outlive the host.
class SkinnedCaptionHost : public CaptionHost {
public:
    // Starts from the held CaptionVisible and CaptionBottom values.
    SkinnedCaptionHost(QWidget &video, Tfrmorbikcaption &caption, const CaptionSettings &held);

    void CapWndXY();

    bool captionVisible() const { return m_visible; }
    int captionBottom() const { return m_bottom; }

    // The caption values to save: the flag and distance held here, the window's height, the
    // label font's size, name and colour (0x00BBGGRR), and the outline.
    CaptionSettings captionSettings() const;

    bool captionsOn() const override { return m_visible; }
    void setCaptionsOn(bool on) override;
    void stepCaptionPosition(int direction) override;
    void captionHeightChanged() override { CapWndXY(); }
    void captionDragged() override;

private:
    QWidget &m_video;
    Tfrmorbikcaption &m_caption;
    bool m_visible;
    int m_bottom;
};

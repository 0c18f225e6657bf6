// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionCommands.h"

class TfrmCaption;

// The classic player's side of the caption commands: captions are on while the caption window
// is visible (captionsWanted: until the user switches them off, when a new stream leaves the
// window hidden); a position step moves the window 50 pixels (until its next placement); a change
// of height re-places the window. The window must outlive the host.
class ClassicCaptionHost : public CaptionHost {
public:
    static constexpr int kPositionStep = 50;

    explicit ClassicCaptionHost(TfrmCaption &frmCaption) : m_caption(frmCaption) {}

    bool captionsOn() const override;
    bool captionsWanted() const { return m_on; }
    void setCaptionsOn(bool on) override;
    void stepCaptionPosition(int direction) override;
    void captionHeightChanged() override;
    void captionDragged() override {}

private:
    TfrmCaption &m_caption;
    bool m_on = true;
};

#pragma once

#include "CaptionCommands.h"

class TfrmCaption;

// The classic player's side of the caption commands: captions are on while the caption window
// is visible; a position step moves the window 50 pixels (until its next placement); a change
// of height re-places the window. The window must outlive the host.
class ClassicCaptionHost : public CaptionHost {
public:
    static constexpr int kPositionStep = 50;

    explicit ClassicCaptionHost(TfrmCaption &frmCaption) : m_caption(frmCaption) {}

    bool captionsOn() const override;
    void setCaptionsOn(bool on) override;
    void stepCaptionPosition(int direction) override;
    void captionHeightChanged() override;
    void captionDragged() override {}

private:
    TfrmCaption &m_caption;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlaybackView.h"

class CaptionWindow;

// A playback view whose captions go to a caption window: shown, hidden and given its text there.
// Each program's view builds on it with the rest of its windows. The window must outlive the
// view. UI thread only.
class CaptionWindowView : public PlaybackView {
public:
    explicit CaptionWindowView(CaptionWindow &captionWindow) : m_captionWindow(captionWindow) {}

    void setCaptionWindowVisible(bool visible) override;
    void setCaptionText(const QString &text) override;

private:
    CaptionWindow &m_captionWindow;
};

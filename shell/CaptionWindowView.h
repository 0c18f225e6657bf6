// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlaybackView.h"

#include <functional>

class CaptionWindow;

// A playback view whose captions go to a caption window: shown, hidden and given its text there.
// While the user has switched the captions off (captionsWanted answers false), a new stream
// does not show the window again. Each program's view builds on it with the rest of its
// windows. The window must outlive the view. UI thread only.
class CaptionWindowView : public PlaybackView {
public:
    explicit CaptionWindowView(CaptionWindow &captionWindow) : m_captionWindow(captionWindow) {}

    // Whether the user wants captions now; unset, always.
    void setCaptionsWanted(std::function<bool()> wanted) { m_wanted = std::move(wanted); }

    void setCaptionWindowVisible(bool visible) override;
    void setCaptionText(const QString &text) override;

private:
    CaptionWindow &m_captionWindow;
    std::function<bool()> m_wanted;
};

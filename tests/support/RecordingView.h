// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlaybackView.h"

#include <QStringList>

#include <algorithm>
#include <functional>

// A PlaybackView that records every call in `calls` and keeps its bars like the program's
// sliders: a bar set to a new value runs its change handler before the setter returns.
class RecordingView : public PlaybackView {
public:
    void setPositionBarMaximum(int seconds) override
    {
        calls << QStringLiteral("positionMax=%1").arg(seconds);
        positionMax = seconds;
        position = 0;  // as the program's bars: quietly, no change handler
    }
    // Not written to calls; tests read position instead. With a maximum of 40, a value of 50 is
    // stored as 40, and a second 50 changes nothing and runs no handler.
    void setPositionBarValue(int seconds) override
    {
        const int value = std::clamp(seconds, 0, positionMax);
        if (value == position)
            return;
        // Stored before the handler runs, so a handler that asks positionBarValue() gets the new
        // value; setting that same value again from the handler ends at the check above.
        position = value;
        if (onPositionChanged)
            onPositionChanged();
    }
    int positionBarValue() const override { return position; }

    void setVolumeBarValue(int v) override
    {
        // Records the value as asked for, before clamping: 100 is logged as "volumeBar=100" while
        // volume becomes 0.
        calls << QStringLiteral("volumeBar=%1").arg(v);
        const int value = std::clamp(v, -3000, 0);
        if (value == volume)
            return;
        volume = value;
        if (onVolumeChanged)
            onVolumeChanged();
    }
    int volumeBarValue() const override { return volume; }
    // Leaves volume alone and runs no handler.
    void mirrorVolume(int v) override { mirrored << v; }

    void setTimeText(const QString &text) override { timeText = text; }
    void setFileNameText(const QString &path) override { calls << "fileName=" + path; }
    void setPlayerVisible(bool visible) override
    {
        // The flag is written as a number, "player=1" or "player=0".
        calls << QStringLiteral("player=%1").arg(visible);
    }
    void hideLogo() override { calls << "hideLogo"; }
    void fitPlayer() override { calls << "fitPlayer"; }
    void setCaptionWindowVisible(bool visible) override
    {
        calls << QStringLiteral("captionWindow=%1").arg(visible);
        captionWindowVisible = visible;
    }
    // Counts each write, even of the same text, so a test can tell a repeated write from none.
    void setCaptionText(const QString &text) override { captionText = text; ++captionWrites; }
    void placeCaptionWindow() override { calls << "placeCaption"; }
    void showStatus(const QString &text) override { status << text; }
    void showPlaybackError(const QString &message) override { errors << message; }
    void showMuted(bool m) override { muted = m; }
    bool shownMuted() const override { return muted; }

    QStringList calls;
    QStringList status;
    QStringList errors;
    QList<int> mirrored;
    int positionMax = 0;
    int position = 0;
    int volume = 0;
    QString timeText;
    QString captionText;
    int captionWrites = 0;
    bool captionWindowVisible = false;
    bool muted = false;
    // Empty until a test sets it; the setter then skips the call.
    std::function<void()> onPositionChanged;
    std::function<void()> onVolumeChanged;
};

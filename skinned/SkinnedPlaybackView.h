// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionWindowView.h"
#include "Command.h"

#include <QAction>
#include <QPointer>

class SkinnedCaptionHost;
class Tfrmorbikcaption;
class Tfrmorbikctrl;
class Tfrmorbikplay;
class Tfrmorbiktitle;

// The playback operations' view of orbik's windows: the control bar's position and volume bars
// and time label, the title bar's file-name label and status line (which also tells which file
// could not be played), the video window's player control and logo, the caption window placed
// by CapWndXY, and the mute item's check mark. The windows must outlive the view. UI thread only.
class SkinnedPlaybackView : public CaptionWindowView {
public:
    SkinnedPlaybackView(Tfrmorbikplay &video, Tfrmorbikctrl &control, Tfrmorbiktitle &title,
                        Tfrmorbikcaption &caption, SkinnedCaptionHost &captionHost);

    // Where a bar's change handler goes (SeekTo, SetVolume) when the operations move a bar to
    // a new value, as a bar moved by the user asks for it: the program's command table.
    void setBarChangeHandler(CommandHandler handler) { m_barChanged = std::move(handler); }
    // The checkable "음소거/음활성(&M)" item whose mark shows the mute state. Not owned.
    void setMuteMenuItem(QAction *item) { m_muteItem = item; }

    void setPositionBarMaximum(int seconds) override;
    void setPositionBarValue(int seconds) override;
    int positionBarValue() const override;
    void setVolumeBarValue(int volume) override;
    int volumeBarValue() const override;
    void setTimeText(const QString &text) override;
    void setFileNameText(const QString &path) override;
    void setPlayerVisible(bool visible) override;
    void hideLogo() override;
    void placeCaptionWindow() override;
    void showStatus(const QString &text) override;
    void showMuted(bool muted) override;
    bool shownMuted() const override;

private:
    void runBarHandler(Command command) const;

    CommandHandler m_barChanged;
    Tfrmorbikplay &m_video;
    Tfrmorbikctrl &m_control;
    Tfrmorbiktitle &m_title;
    SkinnedCaptionHost &m_captionHost;
    QPointer<QAction> m_muteItem;
    bool m_muted = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionWindowView.h"
#include "VideoNotice.h"

#include <QPointer>

class TfrmCaption;
class TfrmORBA;

// The playback operations' view of orba's windows. The tick, the seek and the volume use the
// status controls that are on screen: the overlay status bar's while the full-screen flag is
// set, the main window's otherwise. File names, bar ranges and the speaker buttons are kept the
// same on both. The file-name labels also say which file could not be played, and that a
// file starts where it was left ("film.mp4  (이어보기 1:05)", and for a moment over the video:
// orba has no status line). The windows must outlive the view. UI thread only.
class ClassicPlaybackView : public CaptionWindowView {
public:
    ClassicPlaybackView(TfrmORBA &main, TfrmCaption &caption);

    void setPositionBarMaximum(int seconds) override;
    void setPositionBarValue(int seconds) override;
    int positionBarValue() const override;
    // A new stream sets the main window's volume bar; its change handling brings the
    // overlay's along.
    void setVolumeBarValue(int volume) override;
    int volumeBarValue() const override;
    void mirrorVolume(int volume) override;
    void setTimeText(const QString &text) override;
    void setFileNameText(const QString &path) override;
    void showPlaybackError(const QString &message) override;
    void showResumed(const QString &text) override;
    void setPlayerVisible(bool visible) override;
    void fitPlayer() override;
    // orba has no status line: the total offset shows for a moment over the video.
    void showSyncOffset(const QString &commandText, const QString &totalText) override;
    void showNotice(const QString &text) override;
    void showMuted(bool muted) override;
    bool shownMuted() const override;

private:
    TfrmORBA &m_main;
    QPointer<VideoNotice> m_notice;  // owned by the video panel
    QString m_fileName;  // the path the file-name labels show
};

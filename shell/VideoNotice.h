// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QTimer>

#include <functional>

// A short text shown for a moment over the top left of the video (the sync offset after a sync
// command): light text on a dark plate, as plain text, raised above the picture; it goes by
// itself after kShownMs, and a new text starts the time again. It takes no mouse or key input.
class VideoNotice : public QLabel {
    Q_OBJECT
public:
    explicit VideoNotice(QWidget *video);

    void showNotice(const QString &text);
    // How many pixels at the top of the video another window covers now (a bar over it); the
    // notice is placed below them.
    void setCoveredTop(std::function<int()> coveredTop);

    static constexpr int kShownMs = 2000;
    static constexpr int kInset = 16;  // from the video's (or the covering bar's) edges

private:
    QTimer m_hide;
    std::function<int()> m_coveredTop;
};

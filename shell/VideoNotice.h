// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QTimer>

// A short text shown for a moment over the top left of the video (the sync offset after a sync
// command): light text on a dark plate, as plain text, raised above the picture; it goes by
// itself after kShownMs, and a new text starts the time again. It takes no mouse or key input.
class VideoNotice : public QLabel {
    Q_OBJECT
public:
    explicit VideoNotice(QWidget *video);

    void showNotice(const QString &text);

    static constexpr int kShownMs = 2000;

private:
    QTimer m_hide;
};

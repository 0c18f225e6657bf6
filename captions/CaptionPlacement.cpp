// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionPlacement.h"

// Computes caption window rectangles for two player layouts, and the distance that reproduces a
// dragged position in the first.
QRect captionRectOverVideo(const QRect &video, int captionHeight, int bottomDistance)
{
    const int top = video.top() + video.height() - captionHeight - bottomDistance;
    return QRect(video.left(), top, video.width(), captionHeight);
}

int captionBottomDistance(const QRect &video, const QRect &caption)
{
    // Inverse of captionRectOverVideo: video top 100, height 400, caption height 50 and distance
    // 20 give top 430, and 500 - 430 - 50 is 20 again.
    return video.top() + video.height() - caption.top() - caption.height();
}

QRect captionRectOverVideoPanel(QPoint mainTopLeft, int titleBarHeight, const QRect &videoPanel,
                                int captionHeight)
{
    const int top = mainTopLeft.y() + titleBarHeight + videoPanel.height() + 10 - captionHeight;
    return QRect(mainTopLeft.x() + videoPanel.left(), top, videoPanel.width(), captionHeight);
}

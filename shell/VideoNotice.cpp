// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoNotice.h"

#include <algorithm>
#include <utility>

// Shows a short text over the video and hides it by a single-shot timer. The label is made hidden
// as the video's child; each showNotice() sizes it, places it and restarts the timer.
VideoNotice::VideoNotice(QWidget *video) : QLabel(video)
{
    setObjectName(QStringLiteral("videoNotice"));
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setMargin(6);
    setStyleSheet(QStringLiteral("QLabel { color: #f0f0f0; background: rgba(24, 24, 24, 200); "
                                 "border-radius: 4px; font-size: 16pt; }"));
    hide();
    m_hide.setSingleShot(true);
    m_hide.setInterval(kShownMs);
    connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
}

void VideoNotice::showNotice(const QString &text)
{
    setText(text);
    adjustSize();
    // Asked anew for every notice, as the bar may come and go; 40 covered pixels put the notice at
    // y = 56.
    const int covered = m_coveredTop ? std::max(0, m_coveredTop()) : 0;
    move(kInset, covered + kInset);
    show();
    raise();
    m_hide.start();
}

void VideoNotice::setCoveredTop(std::function<int()> coveredTop)
{
    m_coveredTop = std::move(coveredTop);
}

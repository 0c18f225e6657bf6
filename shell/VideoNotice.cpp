// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoNotice.h"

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
    move(16, 16);
    show();
    raise();
    m_hide.start();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class CaptionWindow;

// The caption drawn inside the video window, for window systems that neither place the caption
// window where it asks nor leave its see-through parts out (floatingWindowsHonoured is false):
// the caption window is then kept off the screen (FloatingWindow::holdOffScreen) and this child
// of the video widget draws what the caption window would show, where it would show it (its
// place on the screen, taken into the video widget), leaving its black out as the colour key
// would. Every caption command goes on working on the caption window as before. The pointer
// passes through to the video (the caption is not dragged here).
//
// The caption window is looked at kLookEveryMs (text, place, size, font, colour, outline,
// whether it is shown) and redrawn here when any of that changed. Made as a child of `video`,
// which owns it; the caption window must outlive it. UI thread only.
class CaptionInVideo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLookEveryMs = 40;

    CaptionInVideo(CaptionWindow &caption, QWidget &video);

    // Where the caption is drawn, in the video widget's coordinates; empty while none is.
    QRect drawnRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Look {
        bool shown = false;
        QRect geometry;
        QString text;
        QFont font;
        QRgb colour = 0;
        bool outline = false;
        bool shadow = false;
        bool operator==(const Look &) const = default;
    };
    Look look() const;
    void lookAgain();

    QPointer<CaptionWindow> m_caption;
    QTimer m_look;
    Look m_last;
    QImage m_rendering;
    QRegion m_shown;  // the caption window's non-black pixels, in its own coordinates
};

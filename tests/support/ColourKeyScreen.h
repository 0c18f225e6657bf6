// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a real X server shows over a colour-key window: the window's own pixels where they are
// not black, the window below where they are.

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>

// The screen's pixels in r (global coordinates).
inline QImage screenArea(const QRect &r)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// True when the screen over window shows exactly its own pixels where they are not pure black
// and the colour below (of the window under it) where they are.
inline bool screenShowsColourKeyed(QWidget &window, QRgb below = qRgb(0, 0, 255))
{
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = screenArea(window.frameGeometry());
    if (screen.size() != own.size())
        return false;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            const QRgb mine = own.pixel(x, y) | 0xff000000;
            const QRgb expected = mine == qRgb(0, 0, 0) ? below : mine;
            if ((screen.pixel(x, y) | 0xff000000) != expected)
                return false;
        }
    }
    return true;
}

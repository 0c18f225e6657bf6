// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassicGeometry.h"

// Pure arithmetic from window and panel sizes to rectangles; it touches no widget and keeps no
// state. The one value carried between layouts is videoTop: a layout with the list computes it,
// and the caller hands it back as lastVideoTop for one without.
ClassicLayout classicLayout(const ClassicLayoutInput &in)
{
    const int W = in.outer.width();
    const int H = in.outer.height();
    // With H 600, title 24 and status 40 this is 521; with the list, the status panel then starts
    // at 27 + 521 + 3 = 551.
    const int videoHeight = H - in.titleHeight - in.statusHeight - 15;

    ClassicLayout layout;
    layout.titlePos = QPoint(0, 0);
    layout.titleWidth = W - 9;
    int statusTop;
    if (in.listShown) {
        const int listTop = layout.titlePos.y() + in.titleHeight + 3;
        layout.list = QRect(0, listTop, in.listWidth, videoHeight);
        layout.videoTop = listTop;
        layout.video = QRect(in.listWidth + 5, listTop, W - in.listWidth - 14, videoHeight);
        statusTop = listTop + videoHeight + 3;
    } else {
        // The video panel keeps the top the last layout with the list gave it.
        layout.videoTop = in.lastVideoTop;
        layout.video = QRect(0, in.lastVideoTop, W, videoHeight);
        statusTop = in.lastVideoTop + videoHeight + 3;
    }
    layout.statusPos = QPoint(0, statusTop);
    layout.statusWidth = layout.titleWidth;
    return layout;
}

QRect fullScreenVideoRect(QSize client)
{
    return QRect(QPoint(0, 0), client);
}

OverlayPlaces overlayPlaces(const QRect &seen, int titleHeight, int statusHeight)
{
    // QRect::bottom() is top + height − 1, hence the + 1: rows 0 to 1079 and a 40-high bar give
    // top 1040.
    return {QRect(seen.left(), seen.top(), seen.width(), titleHeight),
            QRect(seen.left(), seen.bottom() + 1 - statusHeight, seen.width(), statusHeight)};
}

int overlayTitlePanelWidth(int mainOuterWidth)
{
    return mainOuterWidth - 9;
}

int overlayStatusPanelWidth(int barWidth)
{
    return barWidth - 9;
}

bool overlaysRevealedAt(int y, int titleHeight, int statusTop)
{
    // Both comparisons are strict: a pointer exactly at titleHeight or statusTop hides the bars.
    return y < titleHeight || y > statusTop;
}

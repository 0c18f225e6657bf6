// SPDX-License-Identifier: GPL-3.0-or-later
#include "BarGeometry.h"

#include <algorithm>

namespace {

constexpr int kEdgeZoneLeft = 200;   // pointer x below this
constexpr int kEdgeZoneTop = 40;     // pointer y below this
constexpr int kEdgeZoneBottom = 70;  // pointer y beyond H minus this
constexpr int kSmallestWidth = 640;  // the bars need a wider video window...
constexpr int kSmallestHeight = 480; // ...and a taller one

constexpr int kBarInset = 4;              // bars stand 4 pixels in from the video's left
constexpr int kListWindowTop = 64;        // below the title bar
constexpr int kListWindowShorter = 160;   // than the video window
constexpr int kControlBarFromBottom = 68; // the control bar's top above the video's bottom

constexpr int kBottomButtonsAboveBottom = 24;

} // namespace

bool inBarEdgeZone(QPoint pointer, QSize videoOuter)
{
    return pointer.x() < kEdgeZoneLeft || pointer.y() < kEdgeZoneTop
        || pointer.y() > videoOuter.height() - kEdgeZoneBottom;
}

bool barsFitVideo(QSize videoOuter)
{
    return videoOuter.width() > kSmallestWidth && videoOuter.height() > kSmallestHeight;
}

BarReaction barReaction(QPoint pointer, QSize videoOuter, bool titleBarShown)
{
    if (inBarEdgeZone(pointer, videoOuter))
        return barsFitVideo(videoOuter) ? BarReaction::PlaceAndShow : BarReaction::Nothing;
    return titleBarShown ? BarReaction::Hide : BarReaction::Nothing;
}

BarPlaces barPlaces(const QRect &video, bool listVisible)
{
    const int left = video.left() + kBarInset;
    return {
        .titleBar = {left, video.top() + kBarInset},
        .listWindow = {left, video.top() + kListWindowTop},
        .listWindowHeight = video.height() - kListWindowShorter,
        .controlBar = {left, video.top() + video.height() - kControlBarFromBottom},
        .showListWindow = listVisible,
    };
}

namespace ListWindowLayout {

Places at(int height, int topPictureHeight, int bottomPictureHeight)
{
    const int width = kDesignClientSize.width();
    const int buttonsTop = height - kBottomButtonsAboveBottom;
    const auto bottomButton = [buttonsTop](const BarControl &control) {
        return QRect(QPoint(control.pos.x(), buttonsTop), control.size);
    };
    return {
        .lstPlayList = QRect(lstPlayList.pos,
                             QSize(lstPlayList.size.width(), std::max(0, height - 2 * kPictureRoom))),
        .btnPlayListClose = btnPlayListClose.geometry(),
        .btnAddFile = bottomButton(btnAddFile),
        .btnRemoveFile = bottomButton(btnRemoveFile),
        .btnNewList = bottomButton(btnNewList),
        .imgList1 = QRect(0, 0, width, topPictureHeight),
        .imgList2 = QRect(0, height - bottomPictureHeight, width, bottomPictureHeight),
    };
}

} // namespace ListWindowLayout

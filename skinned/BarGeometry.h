// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

// The skinned player's three bar windows (title bar, control bar, play list window) as plain
// data and arithmetic: when a pointer move over the video reveals or hides them, where they go,
// and where each of their controls lies. The windows apply the results.
//
// "The video rectangle" is the video window's outer rectangle (its frame included) in screen
// coordinates: W and H below are its width and height. In full screen it is the screen's
// rectangle, and every rule holds as it stands.

// What a pointer move over the video (or the logo) does to the bars.
enum class BarReaction {
    Nothing,      // leave the bars as they are, shown or hidden
    PlaceAndShow, // place them by barPlaces() and show them
    Hide,         // hide all three
};

// The edge zone: pointer.x < 200, pointer.y < 40 or pointer.y > H − 70. pointer is in the player
// control's coordinates (the control fills the video window's client area).
bool inBarEdgeZone(QPoint pointer, QSize videoOuter);

// Bars come only over a video window wider than 640 and taller than 480.
bool barsFitVideo(QSize videoOuter);

// The whole reveal rule for one pointer move. In the edge zone the bars are placed and shown
// when they fit the video, and nothing happens when they do not (bars already shown stay).
// Outside it they are hidden, unless the title bar is hidden already (then nothing happens).
BarReaction barReaction(QPoint pointer, QSize videoOuter, bool titleBarShown);

// Where the revealed bars go, in screen coordinates. Only the list window's height follows the
// video; the bars' widths never change.
struct BarPlaces {
    QPoint titleBar;      // L + 4, T + 4
    QPoint listWindow;    // L + 4, T + 64
    int listWindowHeight; // H − 160
    QPoint controlBar;    // L + 4, T + H − 68
    bool showListWindow;  // the list window comes with the other two only while list-visible
};
BarPlaces barPlaces(const QRect &video, bool listVisible);

// One control of a bar window: object name, place and size in the window's client area, and
// tool tip (null for none). A label that sizes itself to its text has an empty size.
struct BarControl {
    const char *name;
    QPoint pos;
    QSize size;
    const char *hint;

    constexpr QRect geometry() const { return {pos, size}; }
};

// The font of a bar's texts: the desktop's UI face at this pixel size. They are drawn in lime on
// the window's black, which the colour key makes see-through, so they stand on the video.
struct BarTextStyle {
    int pixelSize;
    bool bold;
};
inline constexpr QRgb kBarTextColour = 0xff00ff00; // lime
inline constexpr QSize kBarButtonSize{24, 24};

// The control bar (frmorbikctrl). Its skin picture lies at (0, 0) in its own size.
namespace ControlBarLayout {
inline constexpr QSize kClientSize{570, 71};
inline constexpr QPoint kDesignPlace{60, 579};
inline constexpr BarControl btnPrev{"btnPrev", {0, 16}, kBarButtonSize, "Play previous List"};
inline constexpr BarControl btnPlay{"btnPlay", {24, 16}, kBarButtonSize, "Play current List"};
inline constexpr BarControl btnPause{"btnPause", {48, 16}, kBarButtonSize, "Pause"};
inline constexpr BarControl btnStop{"btnStop", {72, 16}, kBarButtonSize, "Stop"};
inline constexpr BarControl btnNext{"btnNext", {96, 16}, kBarButtonSize, "Play Next"};
inline constexpr BarControl btnSound{"btnSound", {152, 16}, kBarButtonSize, "Sound On/Off"};
// Horizontal track bars, thumb 10 pixels long, no tick marks.
inline constexpr BarControl trackSound{"trackSound", {184, 24}, {73, 12}, nullptr};
inline constexpr BarControl trackMoviePos{"trackMoviePos", {5, 43}, {289, 12}, nullptr};
inline constexpr BarControl lblTime{"lblTime", {304, 40}, {}, nullptr};
inline constexpr BarTextStyle kTimeText{13, true};
inline constexpr int kThumbLength = 10;
inline constexpr int kVolumeMinimum = -3000; // the volume bar's range; it starts at its maximum, 0
inline constexpr BarControl kControls[] = {btnPrev, btnPlay, btnPause, btnStop, btnNext,
                                           btnSound, trackSound, trackMoviePos, lblTime};
} // namespace ControlBarLayout

// The title bar (frmorbiktitle). Its skin picture lies at (0, 0) in its own size.
namespace TitleBarLayout {
inline constexpr QSize kClientSize{826, 35};
inline constexpr QPoint kDesignPlace{155, 128};
inline constexpr BarControl btnList{"btnList", {104, 8}, kBarButtonSize, "List Box On/Off"};
inline constexpr BarControl btnCaption{"btnCaption", {136, 8}, kBarButtonSize, "Caption On/Off"};
inline constexpr BarControl btnFullScr{"btnFullScr", {168, 8}, kBarButtonSize, "Full Screen On/Off"};
inline constexpr BarControl btnSkin{"btnSkin", {200, 8}, kBarButtonSize, "Skin Change"};
inline constexpr BarControl btnHelp{"btnHelp", {232, 8}, kBarButtonSize, "Online Help"};
inline constexpr BarControl btnClose{"btnClose", {264, 8}, kBarButtonSize, "Close KELVO2000"};
// Fixed-size labels; a longer file path is cut at the label's right edge.
inline constexpr BarControl lblFileName{"lblFileName", {403, 8}, {141, 25}, nullptr};
inline constexpr BarControl lblMessage{"lblMessage", {555, 8}, {262, 25}, nullptr};
inline constexpr BarTextStyle kFileNameText{13, true};
inline constexpr BarTextStyle kMessageText{13, false};
inline constexpr BarControl kControls[] = {btnList, btnCaption, btnFullScr, btnSkin,
                                           btnHelp, btnClose, lblFileName, lblMessage};
} // namespace TitleBarLayout

// The play list window (frmorbiklist), at its design height. Its controls below the list follow
// the window's height: use ListWindowLayout::at().
namespace ListWindowLayout {
inline constexpr QSize kDesignClientSize{210, 327};
inline constexpr QPoint kDesignPlace{165, 170};
// The skin keeps this much room above and below the list for its two pictures.
inline constexpr int kPictureRoom = 32;
inline constexpr int kDesignHeight = kDesignClientSize.height();
inline constexpr BarControl btnPlayListClose{"btnPlayListClose", {160, 8}, kBarButtonSize,
                                             "Hide PlayList"};
inline constexpr BarControl btnAddFile{"btnAddFile", {8, kDesignHeight - 24}, kBarButtonSize,
                                       "Add File"};
inline constexpr BarControl btnRemoveFile{"btnRemoveFile", {32, kDesignHeight - 24},
                                          kBarButtonSize, "Remove File in List"};
inline constexpr BarControl btnNewList{"btnNewList", {56, kDesignHeight - 24}, kBarButtonSize,
                                       "Clear List"};
// 10 pixels narrower than the window: the strip to its right is see-through.
inline constexpr BarControl lstPlayList{"lstPlayList", {0, kPictureRoom},
                                        {200, kDesignHeight - 2 * kPictureRoom}, nullptr};
inline constexpr BarTextStyle kListText{12, true};
inline constexpr int kListItemHeight = 13;
inline constexpr BarControl kControls[] = {btnPlayListClose, btnAddFile, btnRemoveFile,
                                           btnNewList, lstPlayList};

// The window's layout at a client height: the list 64 pixels shorter than the window (never
// below 0), the three bottom buttons 24 pixels above its bottom edge, the top picture along
// the top edge and the bottom picture along the bottom edge, each as tall as its picture
// (32 pixels for a skin drawn to the design). Lefts, widths and the hide button never move.
struct Places {
    QRect lstPlayList;
    QRect btnPlayListClose;
    QRect btnAddFile;
    QRect btnRemoveFile;
    QRect btnNewList;
    QRect imgList1; // full window width
    QRect imgList2; // full window width
};
Places at(int height, int topPictureHeight = kPictureRoom, int bottomPictureHeight = kPictureRoom);
} // namespace ListWindowLayout

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedMenuRows.h"

// Builds the menu rows that both programs put in their video menus, as plain data tying a name and
// a text to a shortcut and a Command. Each call returns fresh rows and keeps no state. Keys or
// wheel turns named only in a row's text, with an empty shortcut field, are not bound by that row:
// F11 is, "Wheel Up" is not.
std::vector<MenuRow> captionSettingsMenuRows()
{
    return {
        {"mainmnuCapSizeUp", "자막 글꼴 크게 (Wheel Up)", {}, nullptr, Command::CaptionFontLarger},
        {"mainmnuCapSizeDown", "자막 글꼴 작게 (Whell Down)", {}, nullptr, Command::CaptionFontSmaller},
        {"mainmnuCapFontSelect", "자막 글꼴 선택(&F)", Qt::CTRL | Qt::Key_F, nullptr, Command::CaptionFontSelect},
        {"mainmnuCapOutline", "자막 테두리", {}, nullptr, Command::ToggleCaptionOutline, CheckMark::On},
        {"N27"},
        {"mainmnuCapPositionUp", "자막 출력 위치를 위로", Qt::Key_F11, nullptr, Command::CaptionPositionUp},
        {"mainmnuCapPositionDown", "자막 출력 위치를 아래로", Qt::Key_F12, nullptr, Command::CaptionPositionDown},
        {"mainmnuCaptionLayPlus", "자막 레이아웃 크기를 크게 (&+)", {}, nullptr, Command::CaptionLayoutPlus},
        {"mainmnuCaptionLayMinus", "자막 레이아웃 크기를 작게 (&-)", {}, nullptr, Command::CaptionLayoutMinus},
        {"N30"},
        {"mainmnuCapSyncPre", "자막을 조금 빠르게 나오게 하기", Qt::Key_F7, nullptr, Command::CaptionSyncEarlier},
        {"mainmnuCapSyncNext", "자막을 조금 느리게 나오게 하기", Qt::Key_F8, nullptr, Command::CaptionSyncLater},
        {"mainmnuCapSyncZero", "자막 수정값 원래대로", {}, nullptr, Command::CaptionSyncReset},
        {"mainmnuCapSyncAuto", "자막 자동 맞춤", {}, nullptr, Command::CaptionAutoSync},
    };
}

MenuRow playFromStartMenuRow()
{
    return {"mainmnuPlayFromStart", "처음부터 재생(&B)", Qt::CTRL | Qt::Key_B, nullptr, Command::PlayFromStart};
}

// Only the mute row has a real shortcut and a picture; "(Up)" and "(Down)" are just text here.
// muteMark goes into the mute row unchanged, so the caller decides whether it shows a check mark.
std::vector<MenuRow> volumeMenuRows(CheckMark muteMark)
{
    return {
        {"mainmnuVolumeUp", "볼륨 크게 (Up)", {}, nullptr, Command::VolumeUp},
        {"mainmnuVolumeDown", "볼륨 작게 (Down)", {}, nullptr, Command::VolumeDown},
        {"mainmnuVolumeMute", "음소거/음활성(&M)", Qt::CTRL | Qt::Key_M, "speaker-muted", Command::ToggleMute, muteMark},
    };
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedMenus.h"

#include "SharedMenuRows.h"
#include "SkinnedLogo.h"

#include <QPixmap>

// Builds the rows of the play list's menu and of the main command menu, and loads the picture a
// row names. A row ties its caption and shortcut to a Command, so rows may share one: both menus
// add, remove and clear through the same commands. Their play rows differ: Ctrl+P gives
// PlaySelected here, while F5 gives PlayOrResume in the command menu.
std::vector<MenuRow> listMenuRows()
{
    // SkinnedProgram finds the play item by Command::PlaySelected and enables it as the play list
    // allows, so that row must stay.
    return {
        {"mnuAddFile", "리스트에 파일 추가(&A)", Qt::CTRL | Qt::Key_A, "open-folder", Command::AddFiles},
        {"N1"},
        {"mnuDeleteFile", "리스트에서 파일 제거(&D)", Qt::Key_Delete, "delete-cross", Command::RemoveSelected},
        {"mnuListClear", "리스트 모두 제거(&C)", Qt::CTRL | Qt::Key_C, "blank-page", Command::ClearList},
        {"N2"},
        {"mnuPlay", "플레이(&P)", Qt::CTRL | Qt::Key_P, "play-green", Command::PlaySelected, CheckMark::None,
         false},
    };
}

std::vector<MenuRow> commandMenuRows()
{
    // The play-from-start row and the caption and volume submenus come from shared builders, so a
    // change to them is made there.
    return {
        {"mainmnuAddFile", "리스트에 파일추가(&A)", Qt::CTRL | Qt::Key_A, "open-folder", Command::AddFiles},
        {"mainmnuRemoveFile", "리스트에서 파일 제거(&D)", Qt::Key_Delete, "delete-cross", Command::RemoveSelected},
        {"mainmnuNew", "리스트 전부 삭제(&C)", Qt::CTRL | Qt::Key_C, "blank-page", Command::ClearList},
        {"N7"},
        {"mainmnuPlay", "플레이(&P)", Qt::Key_F5, "play-green", Command::PlayOrResume},
        {"mainmnuPause", "일시정지", Qt::Key_F6, nullptr, Command::PausePlayback},
        {"mainmnuStop", "정지(&S)", {}, nullptr, Command::StopPlayback},
        playFromStartMenuRow(),
        {"N4"},
        {"mainmnuPre", "이전 파일 재생", Qt::Key_F3, "previous-file", Command::PlayPrevious},
        {"mainmnuNext", "다음 파일 재생", Qt::Key_F4, "next-file", Command::PlayNext},
        {"N8"},
        {"mainmnuCaption", "자막 ON/OFF", Qt::Key_F2, "caption-lines", Command::ToggleCaptions, CheckMark::On},
        {.name = "mainmnuCaptionSet", .caption = "자막 설정", .submenu = captionSettingsMenuRows()},
        {"N10"},
        {.name = "mainmnuVolume", .caption = "볼륨", .picture = "speaker", .submenu = volumeMenuRows(CheckMark::Off)},
        {"N12"},
        {"mainmnuSkin", "스킨 변경", {}, nullptr, Command::ChooseSkin},
        {"mainmnuFullScr", "전체화면", Qt::ALT | Qt::Key_Backspace, "full-screen", Command::ToggleFullScreen,
         CheckMark::Off},
        {"mainmnuList", "리스트 창(&L)", Qt::CTRL | Qt::Key_L, nullptr, Command::ToggleListPanel, CheckMark::On},
        {"N15"},
        {"mainmnuHelp", "온라인 도움말(&H)", Qt::Key_F1, "help-question", Command::OpenOnlineHelp},
        {"N17"},
        {"mainmnuExit", "프로그램 종료(&X)", {}, nullptr, Command::CloseMainWindow},
    };
}

QIcon skinnedMenuPicture(const char *name)
{
    // Has to run before the lookup, which finds nothing in an unregistered resource.
    registerSkinnedResources();
    // The name goes straight into the resource path: "open-folder" loads
    // :/orbik/menu/open-folder.png.
    const QPixmap picture(QStringLiteral(":/orbik/menu/%1.png").arg(QLatin1String(name)));
    return picture.isNull() ? QIcon() : QIcon(picture);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's two popup menus: the play list's (PopupMenu1) and the video's (PopupMenu2),
// as rows of the command table, and the controls that carry them.
#include "orbaUnit1.h"

#include "ClassicWidgets.h"
#include "MenuRows.h"
#include "PlayListPanel.h"
#include "SharedMenuRows.h"

#include <QMenu>

namespace {

std::vector<MenuRow> playListMenuRows()
{
    return {
        {"mnuAddFile", "리스트에 파일 추가(&A)", Qt::CTRL | Qt::Key_A, "open-folder", Command::AddFiles},
        {"N1"},
        {"mnuDeleteFile", "리스트에서 파일 제거(&D)", Qt::Key_Delete, "delete-cross", Command::RemoveSelected},
        {"mnuListClear", "리스트 모두 제거(&C)", Qt::CTRL | Qt::Key_C, "blank-page", Command::ClearList},
        {"N2"},
        {"mnuListSort", "리스트 정렬(&S)", Qt::CTRL | Qt::Key_S, "sort-az", Command::ToggleSort, CheckMark::On},
        {"N7"},
        {"mnuPlay", "플레이(&P)", Qt::CTRL | Qt::Key_P, "play-green", Command::PlaySelected, CheckMark::None,
         false},
    };
}

std::vector<MenuRow> videoMenuRows()
{
    return {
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
        {.name = "mainmnuVolume", .caption = "볼륨", .picture = "speaker", .submenu = volumeMenuRows(CheckMark::None)},
        {"N12"},
        {"mainmnuFullScr", "전체화면", Qt::ALT | Qt::Key_Backspace, "full-screen", Command::EnterFullScreen},
        {"mainmnuList", "리스트 창(&L)", Qt::CTRL | Qt::Key_L, nullptr, Command::ToggleListPanel},
        {"N15"},
        {"mainmnuHelp", "온라인 도움말(&H)", Qt::Key_F1, "help-question", Command::OpenOnlineHelp},
        {"N17"},
        {"mainmnuExit", "프로그램 종료(&X)", {}, nullptr, Command::CloseMainWindow},
    };
}

} // namespace

void TfrmORBA::createMenus()
{
    const MenuPictures pictures = [](const char *name) { return classicPicture(QString::fromLatin1(name)); };
    const CommandHandler run = [this](Command command) { this->run(command); };
    m_listMenu = buildMenu(this, "PopupMenu1", playListMenuRows(), pictures, run);
    m_videoMenu = buildMenu(this, "PopupMenu2", videoMenuRows(), pictures, run);

    // The list box carries the play list's menu; the video panel, and with it the player
    // control and the logo inside it, carries the video menu.
    m_listPanel->carryMenu(m_listMenu);
    carryMenu(m_videoPanel, m_videoMenu);
    // F2, F5 to F8, F11, F12, Ctrl+F and the rest act also after a double-click in the list or a
    // drag of the caption, from every window of the program.
    actProgramWide(this, m_videoMenu, m_listMenu);
}

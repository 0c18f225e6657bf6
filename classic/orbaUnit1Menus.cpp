// The main window's two popup menus: the play list's (PopupMenu1) and the video's (PopupMenu2),
// as rows of the command table, and the controls that carry them.
#include "orbaUnit1.h"

#include "ClassicWidgets.h"
#include "MenuRows.h"
#include "PlayListPanel.h"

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

std::vector<MenuRow> captionSettingsRows()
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
    };
}

std::vector<MenuRow> volumeRows()
{
    return {
        {"mainmnuVolumeUp", "볼륨 크게 (Up)", {}, nullptr, Command::VolumeUp},
        {"mainmnuVolumeDown", "볼륨 작게 (Down)", {}, nullptr, Command::VolumeDown},
        {"mainmnuVolumeMute", "음소거/음활성(&M)", Qt::CTRL | Qt::Key_M, "speaker-muted", Command::ToggleMute},
    };
}

std::vector<MenuRow> videoMenuRows()
{
    return {
        {"mainmnuPlay", "플레이(&P)", Qt::Key_F5, "play-green", Command::PlayOrResume},
        {"mainmnuPause", "일시정지", Qt::Key_F6, nullptr, Command::PausePlayback},
        {"mainmnuStop", "정지(&S)", {}, nullptr, Command::StopPlayback},
        {"N4"},
        {"mainmnuPre", "이전 파일 재생", Qt::Key_F3, "previous-file", Command::PlayPrevious},
        {"mainmnuNext", "다음 파일 재생", Qt::Key_F4, "next-file", Command::PlayNext},
        {"N8"},
        {"mainmnuCaption", "자막 ON/OFF", Qt::Key_F2, "caption-lines", Command::ToggleCaptions, CheckMark::On},
        {.name = "mainmnuCaptionSet", .caption = "자막 설정", .submenu = captionSettingsRows()},
        {"N10"},
        {.name = "mainmnuVolume", .caption = "볼륨", .picture = "speaker", .submenu = volumeRows()},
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
}

// The main window's two popup menus: the play list's (PopupMenu1) and the video's (PopupMenu2),
// their items and where their shortcuts act.
#include "orbaUnit1.h"

#include "PlayListBox.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

namespace {

QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {},
                 const char *picture = nullptr)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // A shortcut acts while the keyboard focus is in a control that carries the menu.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (picture)
        action->setIcon(classicPicture(QString::fromLatin1(picture)));
    return action;
}

QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

QMenu *addSubmenu(QMenu *menu, const char *name, const QString &caption, const char *picture = nullptr)
{
    QMenu *submenu = menu->addMenu(caption);
    submenu->setObjectName(QString::fromLatin1(name) + QLatin1String("Menu"));
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (picture)
        submenu->menuAction()->setIcon(classicPicture(QString::fromLatin1(picture)));
    return submenu;
}

// The actions of a menu and its submenus that do something (no separators, no submenu titles).
QList<QAction *> commandsOf(const QMenu *menu)
{
    QList<QAction *> commands;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            commands += commandsOf(action->menu());
        else
            commands.append(action);
    }
    return commands;
}

} // namespace

void TfrmORBA::createMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuAddFile = addItem(PopupMenu1, "mnuAddFile", "리스트에 파일 추가(&A)", Qt::CTRL | Qt::Key_A, "open-folder");
    N1 = addSeparator(PopupMenu1, "N1");
    mnuDeleteFile = addItem(PopupMenu1, "mnuDeleteFile", "리스트에서 파일 제거(&D)", Qt::Key_Delete, "delete-cross");
    mnuListClear = addItem(PopupMenu1, "mnuListClear", "리스트 모두 제거(&C)", Qt::CTRL | Qt::Key_C, "blank-page");
    N2 = addSeparator(PopupMenu1, "N2");
    mnuListSort = addItem(PopupMenu1, "mnuListSort", "리스트 정렬(&S)", Qt::CTRL | Qt::Key_S, "sort-az");
    mnuListSort->setCheckable(true);
    mnuListSort->setChecked(true);
    N7 = addSeparator(PopupMenu1, "N7");
    mnuPlay = addItem(PopupMenu1, "mnuPlay", "플레이(&P)", Qt::CTRL | Qt::Key_P, "play-green");
    mnuPlay->setEnabled(false);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    mainmnuPlay = addItem(PopupMenu2, "mainmnuPlay", "플레이(&P)", Qt::Key_F5, "play-green");
    mainmnuPause = addItem(PopupMenu2, "mainmnuPause", "일시정지", Qt::Key_F6);
    mainmnuStop = addItem(PopupMenu2, "mainmnuStop", "정지(&S)");
    N4 = addSeparator(PopupMenu2, "N4");
    mainmnuPre = addItem(PopupMenu2, "mainmnuPre", "이전 파일 재생", Qt::Key_F3, "previous-file");
    mainmnuNext = addItem(PopupMenu2, "mainmnuNext", "다음 파일 재생", Qt::Key_F4, "next-file");
    N8 = addSeparator(PopupMenu2, "N8");
    mainmnuCaption = addItem(PopupMenu2, "mainmnuCaption", "자막 ON/OFF", Qt::Key_F2, "caption-lines");
    mainmnuCaption->setCheckable(true);
    mainmnuCaption->setChecked(true);

    QMenu *captionSet = addSubmenu(PopupMenu2, "mainmnuCaptionSet", "자막 설정");
    mainmnuCaptionSet = captionSet->menuAction();
    mainmnuCapSizeUp = addItem(captionSet, "mainmnuCapSizeUp", "자막 글꼴 크게 (Wheel Up)");
    mainmnuCapSizeDown = addItem(captionSet, "mainmnuCapSizeDown", "자막 글꼴 작게 (Whell Down)");
    mainmnuCapFontSelect = addItem(captionSet, "mainmnuCapFontSelect", "자막 글꼴 선택(&F)", Qt::CTRL | Qt::Key_F);
    mainmnuCapOutline = addItem(captionSet, "mainmnuCapOutline", "자막 테두리");
    mainmnuCapOutline->setCheckable(true);
    mainmnuCapOutline->setChecked(true);
    N27 = addSeparator(captionSet, "N27");
    mainmnuCapPositionUp = addItem(captionSet, "mainmnuCapPositionUp", "자막 출력 위치를 위로", Qt::Key_F11);
    mainmnuCapPositionDown = addItem(captionSet, "mainmnuCapPositionDown", "자막 출력 위치를 아래로", Qt::Key_F12);
    mainmnuCaptionLayPlus = addItem(captionSet, "mainmnuCaptionLayPlus", "자막 레이아웃 크기를 크게 (&+)");
    mainmnuCaptionLayMinus = addItem(captionSet, "mainmnuCaptionLayMinus", "자막 레이아웃 크기를 작게 (&-)");
    N30 = addSeparator(captionSet, "N30");
    mainmnuCapSyncPre = addItem(captionSet, "mainmnuCapSyncPre", "자막을 조금 빠르게 나오게 하기", Qt::Key_F7);
    mainmnuCapSyncNext = addItem(captionSet, "mainmnuCapSyncNext", "자막을 조금 느리게 나오게 하기", Qt::Key_F8);
    mainmnuCapSyncZero = addItem(captionSet, "mainmnuCapSyncZero", "자막 수정값 원래대로");

    N10 = addSeparator(PopupMenu2, "N10");
    QMenu *volume = addSubmenu(PopupMenu2, "mainmnuVolume", "볼륨", "speaker");
    mainmnuVolume = volume->menuAction();
    mainmnuVolumeUp = addItem(volume, "mainmnuVolumeUp", "볼륨 크게 (Up)");
    mainmnuVolumeDown = addItem(volume, "mainmnuVolumeDown", "볼륨 작게 (Down)");
    mainmnuVolumeMute = addItem(volume, "mainmnuVolumeMute", "음소거/음활성(&M)", Qt::CTRL | Qt::Key_M, "speaker-muted");

    N12 = addSeparator(PopupMenu2, "N12");
    mainmnuFullScr = addItem(PopupMenu2, "mainmnuFullScr", "전체화면", Qt::ALT | Qt::Key_Backspace, "full-screen");
    mainmnuList = addItem(PopupMenu2, "mainmnuList", "리스트 창(&L)", Qt::CTRL | Qt::Key_L);
    N15 = addSeparator(PopupMenu2, "N15");
    mainmnuHelp = addItem(PopupMenu2, "mainmnuHelp", "온라인 도움말(&H)", Qt::Key_F1, "help-question");
    N17 = addSeparator(PopupMenu2, "N17");
    mainmnuExit = addItem(PopupMenu2, "mainmnuExit", "프로그램 종료(&X)");

    // The list box carries the play list's menu; the video panel, and with it the player
    // control and the logo inside it, carries the video menu.
    lstboxPlayList->addActions(commandsOf(PopupMenu1));
    panelMP->addActions(commandsOf(PopupMenu2));
}

void TfrmORBA::bindItem(QAction *action, void (TfrmORBA::*handler)())
{
    connect(action, &QAction::triggered, this, [this, action, handler] {
        // A check mark shows the state its operation sets; undo the flip of the click itself.
        if (action->isCheckable()) {
            const QSignalBlocker quiet(action);
            action->setChecked(!action->isChecked());
        }
        (this->*handler)();
    });
}

void TfrmORBA::bindMenus()
{
    const auto bind = [this](QAction *action, void (TfrmORBA::*handler)()) { bindItem(action, handler); };
    bind(mnuAddFile, &TfrmORBA::mnuAddFileClick);
    bind(mnuDeleteFile, &TfrmORBA::mnuDeleteFileClick);
    bind(mnuListClear, &TfrmORBA::mnuListClearClick);
    bind(mnuListSort, &TfrmORBA::mnuListSortClick);
    bind(mnuPlay, &TfrmORBA::mnuPlayClick);

    bind(mainmnuPlay, &TfrmORBA::mainmnuPlayClick);
    bind(mainmnuPause, &TfrmORBA::mainmnuPauseClick);
    bind(mainmnuStop, &TfrmORBA::mainmnuStopClick);
    bind(mainmnuPre, &TfrmORBA::mainmnuPreClick);
    bind(mainmnuNext, &TfrmORBA::mainmnuNextClick);
    bind(mainmnuCaption, &TfrmORBA::mainmnuCaptionClick);
    bind(mainmnuCapSizeUp, &TfrmORBA::mainmnuCapSizeUpClick);
    bind(mainmnuCapSizeDown, &TfrmORBA::mainmnuCapSizeDownClick);
    bind(mainmnuCapFontSelect, &TfrmORBA::mainmnuCapFontSelectClick);
    bind(mainmnuCapOutline, &TfrmORBA::mainmnuCapOutlineClick);
    bind(mainmnuCapPositionUp, &TfrmORBA::mainmnuCapPositionUpClick);
    bind(mainmnuCapPositionDown, &TfrmORBA::mainmnuCapPositionDownClick);
    bind(mainmnuCaptionLayPlus, &TfrmORBA::mainmnuCaptionLayPlusClick);
    bind(mainmnuCaptionLayMinus, &TfrmORBA::mainmnuCaptionLayMinusClick);
    bind(mainmnuCapSyncPre, &TfrmORBA::mainmnuCapSyncPreClick);
    bind(mainmnuCapSyncNext, &TfrmORBA::mainmnuCapSyncNextClick);
    bind(mainmnuCapSyncZero, &TfrmORBA::mainmnuCapSyncZeroClick);
    bind(mainmnuVolumeUp, &TfrmORBA::mainmnuVolumeUpClick);
    bind(mainmnuVolumeDown, &TfrmORBA::mainmnuVolumeDownClick);
    bind(mainmnuVolumeMute, &TfrmORBA::mainmnuVolumeMuteClick);
    bind(mainmnuFullScr, &TfrmORBA::mainmnuFullScrClick);
    bind(mainmnuList, &TfrmORBA::mainmnuListClick);
    bind(mainmnuHelp, &TfrmORBA::mainmnuHelpClick);
    bind(mainmnuExit, &TfrmORBA::mainmnuExitClick);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// orbik's video window and its two menus on the offscreen platform: every item as the user sees
// it (caption, shortcut, picture, check mark, enabled), the shortcuts acting only where their
// menu is carried, the right press opening the command menu, "+"/"-" and the wheel.
#include "CommandRecorder.h"
#include "Controls.h"
#include "PlayList.h"
#include "PlayListBox.h"
#include "UnitORBIKlist.h"
#include "UnitORBIKplay.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Builds one wheel event at the widget's centre and delivers it with sendEvent, so the handlers
// have run by the time this returns. The angle goes into the vertical part of angleDelta, which Qt
// counts in eighths of a degree: 120 is one notch of a usual wheel, positive when turned away from
// the user. The pixel delta stays null, so a handler has to work from the angle.
void turnWheel(QWidget *widget, int angle)
{
    const QPointF pos = widget->rect().center();
    QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

// Every test function, and every row of one with data, runs on a fresh list, video window and list
// window made by init(). Commands asked for by the video window, its menus included, land in
// m_commands; those the list window asks for itself land in m_fromList. Keeping them apart lets a
// test tell which way a command came.
class OrbikMenusTest : public QObject {
    Q_OBJECT

private slots:
    // The order matters: createMenus() has to run before listMenu() is handed to the list window,
    // and the list must exist before setPlayList() gets its address.
    void init()
    {
        m_list = std::make_unique<PlayList>();
        m_list->addEntries({"/v/a.avi", "/v/b.avi"});
        m_video = std::make_unique<Tfrmorbikplay>();
        m_video->createMenus();
        // A plain QWidget takes the place of the real player. The tests here need it just for
        // visibility, focus and input, so nothing is decoded.
        m_video->setPlayerControl(new QWidget);
        m_listWindow = std::make_unique<Tfrmorbiklist>([this](Command c) { m_fromList << c; });
        m_listWindow->setPlayList(m_list.get());
        m_listWindow->setListMenu(m_video->listMenu());
        m_commands.listenTo(m_video.get());
        m_video->show();
        // Qt gives keyboard focus and window shortcuts to the active window, so being shown is not
        // enough. If this fails, QTest skips the test function instead of running it on a
        // half-ready window.
        QVERIFY(QTest::qWaitForWindowActive(m_video.get()));
    }

    // The list window goes first because it was given pointers to the list and to the video
    // window's menu; the list goes last. The recordings are emptied so that the next row compares
    // against its own commands alone.
    void cleanup()
    {
        m_listWindow.reset();
        m_video.reset();
        m_list.reset();
        m_commands.clear();
        m_fromList.clear();
    }

    // Each row gives a menu's object name and its whole content in order, with "-" for a
    // separator. Captions are compared letter by letter, including the mnemonic "&" and the
    // shortcut hints written into the text.
    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("list menu") << "PopupMenu1"
            << QStringList{"리스트에 파일 추가(&A)", "-", "리스트에서 파일 제거(&D)", "리스트 모두 제거(&C)", "-", "플레이(&P)"};
        QTest::newRow("command menu") << "PopupMenu2"
            << QStringList{"리스트에 파일추가(&A)", "리스트에서 파일 제거(&D)", "리스트 전부 삭제(&C)", "-",
                           "플레이(&P)", "일시정지", "정지(&S)", "처음부터 재생(&B)", "-", "이전 파일 재생", "다음 파일 재생", "-",
                           "자막 ON/OFF", "자막 설정", "-", "볼륨", "-", "스킨 변경", "전체화면",
                           "리스트 창(&L)", "-", "온라인 도움말(&H)", "-", "프로그램 종료(&X)"};
        QTest::newRow("caption settings") << "mainmnuCaptionSetMenu"
            << QStringList{"자막 글꼴 크게 (Wheel Up)", "자막 글꼴 작게 (Whell Down)", "자막 글꼴 선택(&F)",
                           "자막 테두리", "-", "자막 출력 위치를 위로", "자막 출력 위치를 아래로",
                           "자막 레이아웃 크기를 크게 (&+)", "자막 레이아웃 크기를 작게 (&-)", "-",
                           "자막을 조금 빠르게 나오게 하기", "자막을 조금 느리게 나오게 하기", "자막 수정값 원래대로",
                           "자막 자동 맞춤"};
        QTest::newRow("volume") << "mainmnuVolumeMenu"
            << QStringList{"볼륨 크게 (Up)", "볼륨 작게 (Down)", "음소거/음활성(&M)"};
    }

    // A submenu appears in its parent as one action carrying the submenu's title, so "볼륨" stands
    // in the command menu's row and the three entries below it have a row of their own. Comparing
    // complete lists catches a missing, extra or moved item as well as a wrong caption.
    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QStringList shown;
        for (QAction *action : named<QMenu>(*m_video, menu)->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(shown, items);
    }

    // Each item that runs a command: its shortcut, whether it has a picture, its check mark at
    // start (-1 not checkable) and whether it is enabled, and the command it asks for.
    void items_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("check");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("command");
        // The item's object name serves both as the row's tag and as the key for finding the
        // action. An empty key string makes an empty QKeySequence, which is what an action without
        // a shortcut returns. Just mnuPlay passes false for enabled.
        const auto add = [](const char *name, const char *keys, bool picture, int check, const char *command,
                            bool enabled = true) {
            QTest::newRow(name) << name << QKeySequence(keys) << picture << check << enabled << command;
        };
        add("mnuAddFile", "Ctrl+A", true, -1, "AddFiles");
        add("mnuDeleteFile", "Del", true, -1, "RemoveSelected");
        add("mnuListClear", "Ctrl+C", true, -1, "ClearList");
        add("mnuPlay", "Ctrl+P", true, -1, "PlaySelected", false);
        add("mainmnuAddFile", "Ctrl+A", true, -1, "AddFiles");
        add("mainmnuRemoveFile", "Del", true, -1, "RemoveSelected");
        add("mainmnuNew", "Ctrl+C", true, -1, "ClearList");
        add("mainmnuPlay", "F5", true, -1, "PlayOrResume");
        add("mainmnuPause", "F6", false, -1, "PausePlayback");
        add("mainmnuStop", "", false, -1, "StopPlayback");
        add("mainmnuPlayFromStart", "Ctrl+B", false, -1, "PlayFromStart");
        add("mainmnuPre", "F3", true, -1, "PlayPrevious");
        add("mainmnuNext", "F4", true, -1, "PlayNext");
        add("mainmnuCaption", "F2", true, 1, "ToggleCaptions");
        add("mainmnuCapSizeUp", "", false, -1, "CaptionFontLarger");
        add("mainmnuCapSizeDown", "", false, -1, "CaptionFontSmaller");
        add("mainmnuCapFontSelect", "Ctrl+F", false, -1, "CaptionFontSelect");
        add("mainmnuCapOutline", "", false, 1, "ToggleCaptionOutline");
        add("mainmnuCapPositionUp", "F11", false, -1, "CaptionPositionUp");
        add("mainmnuCapPositionDown", "F12", false, -1, "CaptionPositionDown");
        add("mainmnuCaptionLayPlus", "", false, -1, "CaptionLayoutPlus");
        add("mainmnuCaptionLayMinus", "", false, -1, "CaptionLayoutMinus");
        add("mainmnuCapSyncPre", "F7", false, -1, "CaptionSyncEarlier");
        add("mainmnuCapSyncNext", "F8", false, -1, "CaptionSyncLater");
        add("mainmnuCapSyncZero", "", false, -1, "CaptionSyncReset");
        add("mainmnuCapSyncAuto", "", false, -1, "CaptionAutoSync");
        add("mainmnuVolumeUp", "", false, -1, "VolumeUp");
        add("mainmnuVolumeDown", "", false, -1, "VolumeDown");
        add("mainmnuVolumeMute", "Ctrl+M", true, 0, "ToggleMute");
        add("mainmnuSkin", "", false, -1, "ChooseSkin");
        add("mainmnuFullScr", "Alt+Backspace", true, 0, "ToggleFullScreen");
        add("mainmnuList", "Ctrl+L", false, 1, "ToggleListPanel");
        add("mainmnuHelp", "F1", true, -1, "OpenOnlineHelp");
        add("mainmnuExit", "", false, -1, "CloseMainWindow");
    }

    // The item's state at start is checked before it is triggered, because the trigger may alter
    // it.
    void items()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, picture);
        QFETCH(int, check);
        QFETCH(bool, enabled);
        QFETCH(QString, command);
        QAction *item = named<QAction>(*m_video, name);
        QCOMPARE(item->shortcut(), shortcut);
        QCOMPARE(!item->icon().isNull(), picture);
        QCOMPARE(item->isCheckable(), check >= 0);
        // The column has three values: with -1 the item must not be checkable at all, 0 is
        // checkable but clear, 1 is checkable and set. The mute item has 0, so it must be
        // checkable and unchecked here.
        if (check >= 0)
            QCOMPARE(item->isChecked(), check == 1);
        QCOMPARE(item->isEnabled(), enabled);
        // trigger() does nothing on a disabled action. Without this line mnuPlay, disabled at
        // start, would record no command.
        item->setEnabled(true);
        // Qt flips the mark of a checkable action by itself before it signals the trigger. The
        // caption item starts checked, would be cleared by that flip, and must still read checked
        // in the last comparison, so the window has to put the mark back.
        item->trigger();
        QCOMPARE(m_commands.calls(), QStringList{command});
        // A click leaves the mark to the operation behind it.
        if (check >= 0)
            QCOMPARE(item->isChecked(), check == 1);
    }

    // A submenu's picture belongs to its menuAction(), the entry that stands for it in the parent
    // menu. That action is not among the rows of items(), hence the separate look: the volume
    // submenu has a picture, the caption settings have none.
    void submenuPictures()
    {
        QVERIFY(!named<QMenu>(*m_video, "mainmnuVolumeMenu")->menuAction()->icon().isNull());
        QVERIFY(named<QMenu>(*m_video, "mainmnuCaptionSetMenu")->menuAction()->icon().isNull());
    }

    void shortcutsActWhereTheirMenuIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QStringList>("video");
        QTest::addColumn<QStringList>("list");
        const auto add = [](const char *focus, const char *keys, const QStringList &fromVideo) {
            // The tag joins keys and place, for example "F5 list" and "F5 hidden video", so that
            // the same keys tried in several places remain distinct rows.
            QTest::addRow("%s %s", keys, focus) << focus << QKeySequence(keys) << fromVideo << QStringList();
        };
        // The list menu's shortcuts while its window has the focus.
        add("list", "Ctrl+A", {"AddFiles"});
        add("list", "Del", {"RemoveSelected"});
        add("list", "Ctrl+C", {"ClearList"});
        add("list", "Ctrl+P", {});  // disabled until the user's first choice in the list
        // The command menu's own shortcuts act from every window; the shared ones go to the
        // menu of the control in use.
        add("list", "F5", {"PlayOrResume"});
        add("list", "F2", {"ToggleCaptions"});
        add("list", "Alt+Backspace", {"ToggleFullScreen"});
        // The command menu's while the shown control has it.
        add("video", "Ctrl+A", {"AddFiles"});
        add("video", "Del", {"RemoveSelected"});
        add("video", "Ctrl+C", {"ClearList"});
        add("video", "F5", {"PlayOrResume"});
        add("video", "F6", {"PausePlayback"});
        add("video", "F3", {"PlayPrevious"});
        add("video", "F4", {"PlayNext"});
        add("video", "F2", {"ToggleCaptions"});
        add("video", "Ctrl+F", {"CaptionFontSelect"});
        add("video", "F11", {"CaptionPositionUp"});
        add("video", "F12", {"CaptionPositionDown"});
        add("video", "F7", {"CaptionSyncEarlier"});
        add("video", "F8", {"CaptionSyncLater"});
        add("video", "Ctrl+M", {"ToggleMute"});
        add("video", "Alt+Backspace", {"ToggleFullScreen"});
        add("video", "Ctrl+L", {"ToggleListPanel"});
        add("video", "F1", {"OpenOnlineHelp"});
        // Ctrl+P belongs to the list menu; the command menu's play item has F5. Typed over the
        // video it must therefore ask for nothing.
        add("video", "Ctrl+P", {});
        // Also while the control is hidden (before the first file, after stop); the shared ones
        // are the list's there.
        add("hidden video", "F5", {"PlayOrResume"});
        add("hidden video", "F2", {"ToggleCaptions"});
        add("hidden video", "Alt+Backspace", {"ToggleFullScreen"});
        add("hidden video", "Del", {});
    }

    // The focus column picks one of three targets: the list box in its own window, the visible
    // player control, or the video window itself with the control hidden. The last is needed
    // because a hidden widget cannot take the focus.
    void shortcutsActWhereTheirMenuIs()
    {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(QStringList, video);
        QWidget *player = m_video->playerControl();
        QWidget *target;
        if (focus == "list") {
            m_listWindow->show();
            m_listWindow->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_listWindow.get()));
            target = named<PlayListBox>(*m_listWindow, "lstPlayList");
        } else {
            player->setVisible(focus == "video");
            target = focus == "video" ? player : m_video.get();
        }
        target->setFocus();
        // Focus may arrive a few events after the request, so this polls. Keys sent too early
        // could be matched against the menu of the widget that had the focus before.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keySequence(target, keys);
        // The whole recording is compared, so a shortcut that ran twice fails too. Two enabled
        // actions in reach with the same keys would be ambiguous to Qt, which then triggers
        // neither, and the list would come back empty.
        QCOMPARE(m_commands.calls(), video);
        QVERIFY(m_fromList.isEmpty());
    }

    // Follows one chain from end to end: a click on an entry makes it current, the list signals
    // that playing is possible, the signal enables the menu item, and then its shortcut works.
    void playItemOnceTheUserChoseAnEntry()
    {
        QAction *play = named<QAction>(*m_video, "mnuPlay");
        // The program binds the item to the list's play command.
        connect(m_list.get(), &PlayList::playCommandEnabledChanged, play, &QAction::setEnabled);
        m_listWindow->show();
        m_listWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_listWindow.get()));
        auto *box = named<PlayListBox>(*m_listWindow, "lstPlayList");
        box->setFocus();
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the box. Index 1 is the second entry, which tells a real choice from a default of 0.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(m_list->index(1)).center());
        QCOMPARE(m_list->currentIndex(), 1);
        QVERIFY(play->isEnabled());
        QTest::keySequence(box, QKeySequence("Ctrl+P"));
        // The keys were typed in the list window, yet the command shows up in the video window's
        // recording, because the menu and its actions belong to the video window.
        QCOMPARE(m_commands.calls(), QStringList{"PlaySelected"});
    }

    void rightPressOpensTheCommandMenu_data()
    {
        QTest::addColumn<bool>("overPlayer");
        QTest::newRow("logo") << false;
        QTest::newRow("player control") << true;
    }

    // The same presses go to whichever widget lies on top, the logo or the player control. The
    // left button comes first to show that it opens nothing; the right one must open the menu on
    // the press, before any release.
    void rightPressOpensTheCommandMenu()
    {
        QFETCH(bool, overPlayer);
        QWidget *player = m_video->playerControl();
        player->setVisible(overPlayer);
        QWidget *target = overPlayer ? player : named<QLabel>(*m_video, "imgLogo");
        QMenu *menu = m_video->commandMenu();
        const QPoint at(40, 30);  // room for the menu on the screen below and right of it
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        QVERIFY(!menu->isVisible());
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QTRY_VERIFY(menu->isVisible());
        // At the window's outer corner plus the point in the video.
        QCOMPARE(menu->pos(), m_video->outerGeometry().topLeft() + at);
        menu->hide();
        // The release completes the pair, so that the right button does not count as held when the
        // next row begins.
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        QVERIFY(m_commands.calls().isEmpty());
    }

    void typedKeysAndTheWheel()
    {
        QWidget *player = m_video->playerControl();
        player->show();
        // The cast gives both elements the type QWidget *; with two different pointer types the
        // list's type could not be deduced.
        for (QWidget *target : {player, static_cast<QWidget *>(m_video.get())}) {
            m_commands.clear();
            target->setFocus();
            // Four characters are typed but just "+" and "-" mean something: "x" and "=" must add
            // no command.
            QTest::keyClicks(target, "+-x=");
            turnWheel(target, 120);
            turnWheel(target, -240);
            turnWheel(target, 60);  // half a notch: nothing yet
            // The five commands are two from the keys, one from +120 (one notch up) and two from
            // -240 (two notches down). The last turn of 60 adds none.
            QCOMPARE(m_commands.calls(), QStringList({"CaptionLayoutPlus", "CaptionLayoutMinus", "CaptionFontLarger",
                                                      "CaptionFontSmaller", "CaptionFontSmaller"}));
        }
    }

private:
    // These three are declared in the order init() fills them. Members are destroyed in reverse,
    // which gives the same order as cleanup(): list window, video window, list.
    std::unique_ptr<PlayList> m_list;
    std::unique_ptr<Tfrmorbikplay> m_video;
    std::unique_ptr<Tfrmorbiklist> m_listWindow;
    CommandRecorder m_commands;
    QList<Command> m_fromList;
};

// The macro supplies main() with a QApplication. Q_OBJECT stands in a .cpp file here, so the
// generated moc code has to be included at the end, or the class would not link.
QTEST_MAIN(OrbikMenusTest)
#include "tst_orbikmenus.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus and the way every input reaches its command: buttons, menu items,
// shortcuts where they act, the "+"/"-" keys, the wheel, the list box, the track bars, the
// right press on the video, drops, close and the online help.
#include "CommandRecorder.h"
#include "Controls.h"
#include "OnlineHelp.h"
#include "PlayList.h"
#include "PlayListBox.h"
#include "PlayListViewBinding.h"
#include "StatusBarPanel.h"
#include "orbaUnit1.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSlider>
#include <QToolTip>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Feeds simulated clicks, keys, wheel turns, drops and closes to a main window and compares the
// command names it asks for, in order, with the expected ones. For every test row init() builds a
// new play list and window and ties the recorder to it, and cleanup() takes them down again, so no
// row sees another's state. Functions ending in _data fill the table that the function of the same
// name then runs row by row. What the window does by itself, such as hiding the list panel, is
// checked on its widgets, and the recorder must then stay empty. Addresses meant for the desktop
// end in a local recorder instead of a browser.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Takes the URLs the window hands to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // In order of arrival, repeats included, so a test can check both how many times a page was
    // opened and which one.
    QList<QUrl> opened;
public slots:
    // Has to be a slot: QDesktopServices looks the handler method up by the name given to
    // setUrlHandler and calls it with the URL.
    void open(const QUrl &url) { opened << url; }
};

// Turns the wheel over the middle of widget. (Sent this way the event is not handed on to the
// parents, as a real one is; the real-window test covers that.)
void turnWheel(QWidget *widget, int angle)
{
    const QPointF pos = widget->rect().center();
    // The pixel delta stays empty and only the vertical angle is set, as for a plain mouse wheel.
    // Qt counts 120 for one notch, positive when turned away from the user.
    QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered before the call returns, so the commands it causes can be checked right after it
    // and the event can live on the stack.
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

// Qt Test runs a private slot as a test only if it returns void and takes no arguments. That is
// why the lookup helpers, which return something, and clickButton(), which takes a name, can stand
// among the slots without being run.
class OrbaCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Called by Qt Test before every test function and again before every row of its table. The
    // order of the steps matters: the player control, the list and the recorder are in place
    // before FormCreate runs.
    void init()
    {
        m_list = std::make_unique<PlayList>();
        // Three entries give the list tests rows 0 to 2: enough to click one that is not the first
        // and to run into the top with the arrow keys.
        m_list->addEntries({"/v/a.avi", "/v/b.avi", "/v/c.avi"});
        m_window = std::make_unique<TfrmORBA>();
        // A bare widget takes the place of the player control, so nothing has to be played. The
        // test keeps no pointer to it and does not delete it.
        m_window->setPlayerControl(new QWidget);
        // Only a plain pointer is handed over; m_list keeps the ownership, so the list has to
        // outlive the window.
        m_window->setPlayList(m_list.get());
        m_commands.listenTo(m_window.get());
        m_commands.listenToDrops(m_window.get());
        // The position 100, 100 is used again in videoMenuOpensOnARightPress(), which works out
        // the menu's place from it. Change both together.
        m_window->FormCreate(100, 100, false);
        m_window->show();
        // Keyboard focus and shortcuts work only in the active window, so a key sent before this
        // point could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Drops whatever was recorded while the window was created and shown, so that a test
        // starts from an empty record.
        m_commands.clear();
    }

    void cleanup()
    {
        // The window goes first because it was given a raw pointer to the list and could still use
        // it while being destroyed.
        m_window.reset();
        m_list.reset();
        m_commands.clear();
    }

    PlayListBox *listBox() const { return named<PlayListBox>(*m_window, "lstboxPlayList"); }
    QWidget *player() const { return named<QWidget>(*m_window, "MP"); }
    QMenu *menu(const char *name) const { return named<QMenu>(*m_window, name); }
    QAction *item(const char *name) const { return named<QAction>(*m_window, name); }
    // Asks isHidden() rather than isVisible(): it tells whether the panel itself is hidden,
    // whatever the state of the window around it.
    bool listPanelShown() const { return !named<QWidget>(*m_window, "panelList")->isHidden(); }
    void clickButton(const char *name) const
    {
        QTest::mouseClick(named<QToolButton>(*m_window, name), Qt::LeftButton);
    }

    // One row per menu entry, separators included. The row's name is the entry's object name,
    // which menus() reads back from the data tag, so names have to be unique and exact.
    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("checked");  // -1: no check mark
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("picture");

        const QKeySequence none;
        // Fills the first two columns and returns the row by reference, so that each line below
        // can stream the remaining five: caption, shortcut, check mark, enabled and picture.
        const auto row = [](const char *menu, int index, const char *name) -> QTestData & {
            return QTest::newRow(name) << QString(menu) << index;
        };
        row("PopupMenu1", 0, "mnuAddFile") << "리스트에 파일 추가(&A)" << QKeySequence("Ctrl+A") << -1 << true << true;
        row("PopupMenu1", 1, "N1") << "" << none << -1 << true << false;
        row("PopupMenu1", 2, "mnuDeleteFile") << "리스트에서 파일 제거(&D)" << QKeySequence(Qt::Key_Delete) << -1 << true << true;
        row("PopupMenu1", 3, "mnuListClear") << "리스트 모두 제거(&C)" << QKeySequence("Ctrl+C") << -1 << true << true;
        row("PopupMenu1", 4, "N2") << "" << none << -1 << true << false;
        row("PopupMenu1", 5, "mnuListSort") << "리스트 정렬(&S)" << QKeySequence("Ctrl+S") << 1 << true << true;
        row("PopupMenu1", 6, "N7") << "" << none << -1 << true << false;
        row("PopupMenu1", 7, "mnuPlay") << "플레이(&P)" << QKeySequence("Ctrl+P") << -1 << false << true;

        row("PopupMenu2", 0, "mainmnuPlay") << "플레이(&P)" << QKeySequence(Qt::Key_F5) << -1 << true << true;
        row("PopupMenu2", 1, "mainmnuPause") << "일시정지" << QKeySequence(Qt::Key_F6) << -1 << true << false;
        row("PopupMenu2", 2, "mainmnuStop") << "정지(&S)" << none << -1 << true << false;
        row("PopupMenu2", 3, "mainmnuPlayFromStart") << "처음부터 재생(&B)" << QKeySequence("Ctrl+B") << -1 << true << false;
        row("PopupMenu2", 4, "N4") << "" << none << -1 << true << false;
        row("PopupMenu2", 5, "mainmnuPre") << "이전 파일 재생" << QKeySequence(Qt::Key_F3) << -1 << true << true;
        row("PopupMenu2", 6, "mainmnuNext") << "다음 파일 재생" << QKeySequence(Qt::Key_F4) << -1 << true << true;
        row("PopupMenu2", 7, "N8") << "" << none << -1 << true << false;
        row("PopupMenu2", 8, "mainmnuCaption") << "자막 ON/OFF" << QKeySequence(Qt::Key_F2) << 1 << true << true;
        row("PopupMenu2", 9, "mainmnuCaptionSet") << "자막 설정" << none << -1 << true << false;
        row("PopupMenu2", 10, "N10") << "" << none << -1 << true << false;
        row("PopupMenu2", 11, "mainmnuVolume") << "볼륨" << none << -1 << true << true;
        row("PopupMenu2", 12, "N12") << "" << none << -1 << true << false;
        row("PopupMenu2", 13, "mainmnuFullScr") << "전체화면" << QKeySequence("Alt+Backspace") << -1 << true << true;
        row("PopupMenu2", 14, "mainmnuList") << "리스트 창(&L)" << QKeySequence("Ctrl+L") << -1 << true << false;
        row("PopupMenu2", 15, "N15") << "" << none << -1 << true << false;
        row("PopupMenu2", 16, "mainmnuHelp") << "온라인 도움말(&H)" << QKeySequence(Qt::Key_F1) << -1 << true << true;
        row("PopupMenu2", 17, "N17") << "" << none << -1 << true << false;
        row("PopupMenu2", 18, "mainmnuExit") << "프로그램 종료(&X)" << none << -1 << true << false;

        // From here on the first column names the menu item that opens the submenu, not a menu;
        // menus() finds the submenu through that item.
        row("mainmnuCaptionSet", 0, "mainmnuCapSizeUp") << "자막 글꼴 크게 (Wheel Up)" << none << -1 << true << false;
        row("mainmnuCaptionSet", 1, "mainmnuCapSizeDown") << "자막 글꼴 작게 (Whell Down)" << none << -1 << true << false;
        row("mainmnuCaptionSet", 2, "mainmnuCapFontSelect") << "자막 글꼴 선택(&F)" << QKeySequence("Ctrl+F") << -1 << true << false;
        row("mainmnuCaptionSet", 3, "mainmnuCapOutline") << "자막 테두리" << none << 1 << true << false;
        row("mainmnuCaptionSet", 4, "N27") << "" << none << -1 << true << false;
        row("mainmnuCaptionSet", 5, "mainmnuCapPositionUp") << "자막 출력 위치를 위로" << QKeySequence(Qt::Key_F11) << -1 << true << false;
        row("mainmnuCaptionSet", 6, "mainmnuCapPositionDown") << "자막 출력 위치를 아래로" << QKeySequence(Qt::Key_F12) << -1 << true << false;
        row("mainmnuCaptionSet", 7, "mainmnuCaptionLayPlus") << "자막 레이아웃 크기를 크게 (&+)" << none << -1 << true << false;
        row("mainmnuCaptionSet", 8, "mainmnuCaptionLayMinus") << "자막 레이아웃 크기를 작게 (&-)" << none << -1 << true << false;
        row("mainmnuCaptionSet", 9, "N30") << "" << none << -1 << true << false;
        row("mainmnuCaptionSet", 10, "mainmnuCapSyncPre") << "자막을 조금 빠르게 나오게 하기" << QKeySequence(Qt::Key_F7) << -1 << true << false;
        row("mainmnuCaptionSet", 11, "mainmnuCapSyncNext") << "자막을 조금 느리게 나오게 하기" << QKeySequence(Qt::Key_F8) << -1 << true << false;
        row("mainmnuCaptionSet", 12, "mainmnuCapSyncZero") << "자막 수정값 원래대로" << none << -1 << true << false;
        row("mainmnuCaptionSet", 13, "mainmnuCapSyncAuto") << "자막 자동 맞춤" << none << -1 << true << false;

        row("mainmnuVolume", 0, "mainmnuVolumeUp") << "볼륨 크게 (Up)" << none << -1 << true << false;
        row("mainmnuVolume", 1, "mainmnuVolumeDown") << "볼륨 작게 (Down)" << none << -1 << true << false;
        row("mainmnuVolume", 2, "mainmnuVolumeMute") << "음소거/음활성(&M)" << QKeySequence("Ctrl+M") << -1 << true << true;
    }

    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, checked);
        QFETCH(bool, enabled);
        QFETCH(bool, picture);
        const QString name = QString::fromLatin1(QTest::currentDataTag());

        // Looks for a menu of that name first and otherwise for an item of that name, taking its
        // submenu. PopupMenu1 is found the first way, mainmnuVolume the second. A row has to name
        // one of the two.
        QMenu *owner = m_window->findChild<QMenu *>(menu);
        if (!owner)
            owner = m_window->findChild<QAction *>(menu)->menu();
        QVERIFY(owner);
        // Has to come before at(), which must not be called with an index beyond the end.
        QVERIFY(index < owner->actions().size());
        QAction *item = owner->actions().at(index);
        QCOMPARE(item->objectName(), name);
        // The entry at this position must also be the very object a search by name finds, so a
        // second action with the same name elsewhere in the window would show up.
        QCOMPARE(item, m_window->findChild<QAction *>(name));
        // Separators are the entries whose names start with a capital N; all other names in the
        // table start with a small m.
        QCOMPARE(item->isSeparator(), name.startsWith('N'));
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), shortcut);
        // -1 means the item must not be checkable at all, 1 that it is checkable and starts with
        // its mark. A 0 would stand for checkable but unmarked; no row needs it at present.
        QCOMPARE(item->isCheckable(), checked >= 0);
        if (checked >= 0)
            QCOMPARE(item->isChecked(), checked == 1);
        QCOMPARE(item->isEnabled(), enabled);
        QCOMPARE(!item->icon().isNull(), picture);
        // Exactly two entries open a submenu; any other one that carries a menu fails here.
        QCOMPARE(item->menu() != nullptr, name == "mainmnuCaptionSet" || name == "mainmnuVolume");
    }

    // Completes menus(), which looks only at the positions in its table and would not notice an
    // entry appended after them. The counts equal the rows per menu, for example 0 to 18 for
    // PopupMenu2, so a new entry needs a new row and a higher number here.
    void menusHoldNothingElse()
    {
        QCOMPARE(menu("PopupMenu1")->actions().size(), 8);
        QCOMPARE(menu("PopupMenu2")->actions().size(), 19);
        QCOMPARE(item("mainmnuCaptionSet")->menu()->actions().size(), 14);
        QCOMPARE(item("mainmnuVolume")->menu()->actions().size(), 3);
    }

    // The first column picks the kind of input, "click", "trigger" or "slide", the second the
    // object name of the control, and the third holds every command expected from that one input.
    void inputsReachTheirOperation_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("calls");
        const auto click = [](const char *button, const QStringList &calls) {
            QTest::addRow("click %s", button) << "click" << button << calls;
        };
        const auto trigger = [](const char *item, const QStringList &calls) {
            QTest::addRow("trigger %s", item) << "trigger" << item << calls;
        };
        click("btnCaption", {"ToggleCaptions"});
        click("btnOpenFile", {"AddFiles"});
        click("btnDeleteFile", {"RemoveSelected"});
        click("btnNewList", {"ClearList"});
        click("btnSort", {"ToggleSort"});
        click("btnPreList", {"PlayPrevious"});
        click("btnPlayList", {"PlayOrResume"});
        click("btnPauseList", {"PausePlayback"});
        click("btnStopList", {"StopPlayback"});
        click("btnNextList", {"PlayNext"});
        click("btnPre", {"PlayPrevious"});
        click("btnPlay", {"PlayOrResume"});
        click("btnPause", {"PausePlayback"});
        click("btnStop", {"StopPlayback"});
        click("btnNext", {"PlayNext"});
        click("btnSpeker", {"ToggleMute"});
        click("btnSpekerDis", {"ToggleMute"});
        // An empty list is an expectation too: a click on this button and the next must ask for no
        // command and leave the window open.
        click("btnMinPlayList", {});
        click("btnMaxPlayList", {});
        // INISave in a row also tells the test that the window must be gone afterwards.
        click("btnCloseWindow", {"INISave"});
        trigger("mnuAddFile", {"AddFiles"});
        trigger("mnuDeleteFile", {"RemoveSelected"});
        trigger("mnuListClear", {"ClearList"});
        trigger("mnuListSort", {"ToggleSort"});
        trigger("mnuPlay", {"PlaySelected"});
        trigger("mainmnuPlay", {"PlayOrResume"});
        trigger("mainmnuPause", {"PausePlayback"});
        trigger("mainmnuStop", {"StopPlayback"});
        trigger("mainmnuPlayFromStart", {"PlayFromStart"});
        trigger("mainmnuPre", {"PlayPrevious"});
        trigger("mainmnuNext", {"PlayNext"});
        trigger("mainmnuCaption", {"ToggleCaptions"});
        trigger("mainmnuCapSizeUp", {"CaptionFontLarger"});
        trigger("mainmnuCapSizeDown", {"CaptionFontSmaller"});
        trigger("mainmnuCapFontSelect", {"CaptionFontSelect"});
        trigger("mainmnuCapOutline", {"ToggleCaptionOutline"});
        trigger("mainmnuCapPositionUp", {"CaptionPositionUp"});
        trigger("mainmnuCapPositionDown", {"CaptionPositionDown"});
        trigger("mainmnuCaptionLayPlus", {"CaptionLayoutPlus"});
        trigger("mainmnuCaptionLayMinus", {"CaptionLayoutMinus"});
        trigger("mainmnuCapSyncPre", {"CaptionSyncEarlier"});
        trigger("mainmnuCapSyncNext", {"CaptionSyncLater"});
        trigger("mainmnuCapSyncZero", {"CaptionSyncReset"});
        trigger("mainmnuCapSyncAuto", {"CaptionAutoSync"});
        trigger("mainmnuVolumeUp", {"VolumeUp"});
        trigger("mainmnuVolumeDown", {"VolumeDown"});
        trigger("mainmnuVolumeMute", {"ToggleMute"});
        trigger("mainmnuExit", {"INISave"});
        QTest::newRow("position bar moved") << "slide" << "trackPlayStatus" << QStringList{"SeekTo"};
        QTest::newRow("volume bar moved") << "slide" << "trackSound" << QStringList{"SetVolume"};
    }

    void inputsReachTheirOperation()
    {
        QFETCH(QString, how);
        QFETCH(QString, control);
        QFETCH(QStringList, calls);
        TfrmORBA &w = *m_window;
        named<QToolButton>(w, "btnSpekerDis")->show();  // so that it can be clicked
        // An action that is disabled ignores trigger(), and this one starts disabled, so its row
        // would record nothing without this line.
        item("mnuPlay")->setEnabled(true);
        // Gives the position bar a range to move in. With nothing but 0 to choose from, a press on
        // it could not change its value.
        w.statusPanel()->setPositionMaximum(600);
        // The preparations above may themselves have asked for commands; only the input that
        // follows is to be counted.
        m_commands.clear();
        if (how == "click") {
            auto *button = w.findChild<QToolButton *>(control);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == "trigger") {
            auto *item = w.findChild<QAction *>(control);
            QVERIFY(item);
            item->trigger();
        } else {
            auto *bar = w.findChild<QSlider *>(control);
            QVERIFY(bar);
            // Presses a quarter of the way along and halfway down the bar, well off its start, so
            // that the value afterwards cannot be 0.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 4, bar->height() / 2));
            QVERIFY(bar->value() != 0);
        }
        // Compares the whole list, so a command that arrives twice, or an extra one beside it,
        // fails just as a missing one does.
        QCOMPARE(m_commands.calls(), calls);
        // Works in both directions: rows with INISave must close the window, and all other rows
        // must leave it open.
        QCOMPARE(w.isVisible(), !calls.contains("INISave"));
    }

    // The list panel starts out shown, and each step flips it: btnList hides it, the menu item
    // shows it, btnClosePlayList hides it, btnList shows it again. Full-screen mode is then
    // entered from the menu. None of this may reach the recorder, since the window does it alone.
    void windowOperationsOfTheButtonsAndItems()
    {
        TfrmORBA &w = *m_window;
        clickButton("btnList");
        QVERIFY(!listPanelShown());
        item("mainmnuList")->trigger();
        QVERIFY(listPanelShown());
        clickButton("btnClosePlayList");
        QVERIFY(!listPanelShown());
        clickButton("btnList");
        QVERIFY(listPanelShown());
        item("mainmnuFullScr")->trigger();
        QVERIFY(w.fullScreenFlag());
        QVERIFY(m_commands.calls().isEmpty());
    }

    void titleBarAcceleratorsPressTheirButtons()
    {
        TfrmORBA &w = *m_window;
        UrlRecorder recorder;
        // Catches https addresses for the whole process, so the help button's press ends in the
        // recorder and no browser starts.
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        w.setHelpUrl(QUrl("https://example.org/orba"));
        // An accelerator presses its button as a click does, with a short animation first.
        QTest::keySequence(&w, QKeySequence("Alt+C"));
        // The QTRY macros keep the event loop running until the condition holds or time runs out.
        // A plain comparison would look before the button's animation has ended and find nothing.
        QTRY_COMPARE(m_commands.calls(), QStringList{"ToggleCaptions"});
        QTest::keySequence(&w, QKeySequence("Alt+H"));
        QTRY_COMPARE(recorder.opened.size(), 1);
        // The handler is in force for the whole process, so it is taken down once the address has
        // arrived.
        QDesktopServices::unsetUrlHandler("https");
        QTest::keySequence(&w, QKeySequence("Alt+L"));
        QTRY_VERIFY(!listPanelShown());
        QTest::keySequence(&w, QKeySequence("Alt+F"));
        QTRY_VERIFY(w.fullScreenFlag());
    }

    // Triggering a checkable action normally flips its mark. Here the mark must show the state set
    // by the operation, so the window has to undo that flip, whichever mark was there before.
    void checkMarksShowOnlyWhatTheirOperationSets()
    {
        QAction *sort = item("mnuListSort");
        QAction *captions = item("mainmnuCaption");
        // The mark is on at the start. Both ways of asking for the sort must leave it on, although
        // Qt's own flip would have turned it off with the first.
        sort->trigger();
        clickButton("btnSort");
        QVERIFY(sort->isChecked());
        sort->setChecked(false);  // as the sort operation does
        // The same from the other side: with the mark off, Qt's flip would turn it on, and it must
        // still be off afterwards.
        sort->trigger();
        QVERIFY(!sort->isChecked());
        captions->trigger();
        QVERIFY(captions->isChecked());
        // Item, button and item again make three ToggleSort. The marks stayed put, but each
        // request must still have come through.
        QCOMPARE(m_commands.calls(), QStringList({"ToggleSort", "ToggleSort", "ToggleSort", "ToggleCaptions"}));
    }

    // Shows two reaches for shortcuts: those of the list's menu act only while the list has the
    // focus, those of the video's menu from the list, the video and the window itself. Rows with
    // an empty list check that a key does nothing in the wrong place.
    void shortcutsActWhereTheirMenuIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QStringList>("calls");
        const auto add = [](const char *focus, const char *keys, const QStringList &calls) {
            QTest::addRow("%s %s", keys, focus) << focus << QKeySequence(keys) << calls;
        };
        add("list", "Ctrl+A", {"AddFiles"});
        add("list", "Del", {"RemoveSelected"});
        add("list", "Ctrl+C", {"ClearList"});
        add("list", "Ctrl+S", {"ToggleSort"});
        add("list", "Ctrl+P", {});  // the play item is disabled until the list is clicked
        // The video menu's own shortcuts act from everywhere: after a double-click in the list
        // the focus is there.
        add("list", "F5", {"PlayOrResume"});
        add("list", "Ctrl+F", {"CaptionFontSelect"});
        add("list", "F2", {"ToggleCaptions"});
        add("list", "F7", {"CaptionSyncEarlier"});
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
        // Ctrl+A and Del belong to the list's menu. With the focus on the video they must not
        // touch the list.
        add("video", "Ctrl+A", {});
        add("video", "Del", {});
        add("none", "F5", {"PlayOrResume"});
        add("none", "Ctrl+A", {});
    }

    void shortcutsActWhereTheirMenuIs()
    {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(QStringList, calls);
        TfrmORBA &w = *m_window;
        // A hidden widget cannot take the keyboard focus, so the player control is shown before it
        // is asked to.
        player()->show();
        // "none" puts the focus on the window itself, which stands for the case that no control
        // inside it has the focus.
        QWidget *target = focus == "list" ? listBox() : focus == "video" ? player() : &w;
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus == "none" ? &w : target);
        m_commands.clear();
        QTest::keySequence(target, keys);
        QCOMPARE(m_commands.calls(), calls);
    }

    // Covers the shortcuts that lead to no command: the window hides its list panel and enters
    // full-screen mode itself, so its own state is checked and not the recorder.
    void videoShortcutsForTheWindowItself()
    {
        TfrmORBA &w = *m_window;
        QWidget *mp = player();
        mp->show();
        mp->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), mp);
        QTest::keySequence(mp, QKeySequence("Ctrl+L"));
        QVERIFY(!listPanelShown());
        QTest::keySequence(mp, QKeySequence("Alt+Backspace"));
        QVERIFY(w.fullScreenFlag());
        // Again while the mode is on: nothing changes.
        const QRect video = w.videoPanel()->geometry();
        QTest::keySequence(mp, QKeySequence("Alt+Backspace"));
        QVERIFY(w.fullScreenFlag());
        QCOMPARE(w.videoPanel()->geometry(), video);
    }

    // The user's choices, each as SelectEntry ran for it: "SelectEntry <row>", in the order of
    // the commands asked for.
    QStringList choicesAndCommands(QSignalSpy &chosen) const
    {
        // Choices come from the binding's signal and commands from the recorder, two separate
        // records that are joined here.
        QStringList calls;
        for (const QList<QVariant> &choice : chosen)
            calls << QStringLiteral("SelectEntry %1").arg(choice.at(0).toInt());
        // All choices stand before all commands, whatever their real order. A choice made after a
        // command would still be listed ahead of it, so this cannot be used to check how the two
        // kinds mix.
        return calls + m_commands.calls();
    }

    void playItemOfTheListWaitsForAClick()
    {
        QAction *play = item("mnuPlay");
        QVERIFY(!play->isEnabled());
        PlayListBox *list = listBox();
        QSignalSpy chosen(list->findChild<PlayListViewBinding *>(), &PlayListViewBinding::entryChosen);
        // visualRect() answers in the viewport's coordinates, which is why the click is sent to
        // the viewport and not to the list box.
        const QRect second = list->visualRect(m_list->index(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(choicesAndCommands(chosen), QStringList{"SelectEntry 1"});
        QCOMPARE(m_list->currentIndex(), 1);
        QVERIFY(play->isEnabled());  // as the play list says
        // Ctrl+P is a shortcut of the list's menu and acts only with the focus here.
        list->setFocus();
        QTest::keySequence(list, QKeySequence("Ctrl+P"));
        // The spy was not cleared since the click, so its choice is listed again. A second
        // SelectEntry would mean that the shortcut had chosen an entry too.
        QCOMPARE(choicesAndCommands(chosen), QStringList({"SelectEntry 1", "PlaySelected"}));
    }

    // Separates what the user chooses from what the program sets. Clicks and arrow keys are
    // reported as choices, a change made through the play list is not, although the list box
    // follows it.
    void listBoxClicksKeysAndDoubleClicks()
    {
        PlayListBox *list = listBox();
        QSignalSpy chosen(list->findChild<PlayListViewBinding *>(), &PlayListViewBinding::entryChosen);
        const QPoint third = list->visualRect(m_list->index(2)).center();
        // A double click comes as a click, then a second press that is the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
        // The two events together choose the entry once and play it once; the double click itself
        // must not report a second choice.
        QCOMPARE(choicesAndCommands(chosen), QStringList({"SelectEntry 2", "PlaySelected"}));
        // A click on the entry chosen already chooses it again, as a list box's click does.
        chosen.clear();
        m_commands.clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(choicesAndCommands(chosen), QStringList{"SelectEntry 2"});
        chosen.clear();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Up);  // already at the top: no new choice
        QTest::keyClick(list, Qt::Key_Return);  // plays it, as a double click does
        // Starting from row 2, the first Up chooses 1 and the second 0, the third has nowhere to
        // go and reports nothing, and Return plays.
        QCOMPARE(choicesAndCommands(chosen), QStringList({"SelectEntry 1", "SelectEntry 0", "PlaySelected"}));
        chosen.clear();
        m_commands.clear();
        // Reporting this as a choice would make the program's own change look like a user's click.
        // The box must still move its current row to 2, as the last check shows.
        m_list->setCurrentIndex(2);  // the program's own change
        QVERIFY(choicesAndCommands(chosen).isEmpty());
        QCOMPARE(list->currentIndex().row(), 2);
    }

    void shortenedEntryShowsItsWholePath()
    {
        // Sixty wide characters make the path far longer than the list is wide, so it has to be
        // shortened to fit.
        const QString longPath = "/v/" + QString(60, u'영') + "/movie.avi";
        m_list->ClearList();
        m_list->addEntries({"/v/a.avi", longPath});  // in this order, sorted
        PlayListBox *list = listBox();
        // Sends the tooltip request to the middle of a row, as a resting pointer would, and
        // returns the text on show, or an empty string if no tip is up.
        const auto tipOver = [&](int row) {
            const QPoint at = list->visualRect(m_list->index(row)).center();
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The row is exactly as wide as the viewport: a long path is cut to fit and does not widen
        // the row beyond the visible part.
        QCOMPARE(list->visualRect(m_list->index(1)).width(), list->viewport()->width());
        // The short entry is asked first. A tip still on show from the long one could otherwise be
        // taken for its own.
        QCOMPARE(tipOver(0), QString());
        QVERIFY(tipOver(1).contains(longPath));
    }

    void plusAndMinusKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("on the player control") << "video" << QStringList{"CaptionLayoutPlus", "CaptionLayoutMinus"};
        QTest::newRow("no control has the focus") << "none" << QStringList{"CaptionLayoutPlus", "CaptionLayoutMinus"};
        QTest::newRow("the list box takes its keys") << "list" << QStringList{};
    }

    // Types both signs, then two characters that must do nothing, then the plus key of the number
    // pad.
    void plusAndMinusKeys()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, calls);
        TfrmORBA &w = *m_window;
        player()->show();
        QWidget *target = focus == "list" ? listBox() : focus == "video" ? player() : &w;
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClicks(target, "+-x*");
        QTest::keyClick(target, Qt::Key_Plus, Qt::KeypadModifier);
        // The table lists only the two commands of the typed signs; the number pad's plus adds a
        // third. So the full expectation is Plus, Minus, Plus, or nothing at all with the focus on
        // the list.
        if (!calls.isEmpty())
            calls << "CaptionLayoutPlus";
        QCOMPARE(m_commands.calls(), calls);
    }

    // A command is due for each full 120. The angles 60, 30, 30, 60 reach 120 with the third,
    // which gives one CaptionFontLarger, and the last 60 is only half a notch and gives nothing.
    void wheel_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QList<int>>("angles");
        QTest::addColumn<QStringList>("calls");
        const QStringList upDown{"CaptionFontLarger", "CaptionFontSmaller"};
        QTest::newRow("player control") << "MP" << QList<int>{120, -120} << upDown;
        QTest::newRow("main window") << "frmORBA" << QList<int>{120, -120} << upDown;
        // A single event of -240 holds two notches and must ask twice.
        QTest::newRow("two notches at once") << "frmORBA" << QList<int>{-240} << QStringList{"CaptionFontSmaller", "CaptionFontSmaller"};
        // One count over the player control and the window.
        QTest::newRow("half notches add up") << "MP" << QList<int>{60, 30, 30, 60} << QStringList{"CaptionFontLarger"};
        // When the direction changes, the 90 collected so far is dropped: -90 and -30 then make
        // -120 and one CaptionFontSmaller. Simply adding all three would give -30 and no command.
        QTest::newRow("a turn back starts over") << "MP" << QList<int>{90, -90, -30} << QStringList{"CaptionFontSmaller"};
    }

    void wheel()
    {
        QFETCH(QString, over);
        QFETCH(QList<int>, angles);
        QFETCH(QStringList, calls);
        player()->show();
        // The window is compared by its own name first, because a search among its children would
        // not find the window itself.
        QWidget *target = over == m_window->objectName() ? m_window.get() : named<QWidget>(*m_window, over);
        for (int angle : angles)
            turnWheel(target, angle);
        QCOMPARE(m_commands.calls(), calls);
    }

    void videoMenuOpensOnARightPress_data()
    {
        // Works as a column type because of the metatype declaration at the top of the code.
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << Qt::RightButton << true;
        QTest::newRow("left") << Qt::LeftButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
    }

    void videoMenuOpensOnARightPress()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opens);
        QWidget *mp = player();
        QMenu *videoMenu = menu("PopupMenu2");
        mp->show();
        const QPoint at(30, 40);
        QTest::mousePress(mp, button, {}, at);
        // Looked at before the button is released, so the menu has to open on the press already.
        // It also has to open without blocking, or mousePress() would not return.
        QCOMPARE(videoMenu->isVisible(), opens);
        if (opens) {
            // Measured from the window's outer corner: the frame's width is not added.
            QCOMPARE(videoMenu->pos(), QPoint(100 + 174 + 30, 100 + 28 + 40));
            // With the window at 100, 100, the video at 174, 28 inside it and the press at 30, 40,
            // the menu opens at 304, 168. The pointer is really at 308, 172; the difference is the
            // frame, 4 wide on each side.
            QCOMPARE(videoMenu->pos(), mp->mapToGlobal(at) - QPoint(4, 4));
            videoMenu->hide();
        }
        QTest::mouseRelease(mp, button, {}, at);
        QVERIFY(m_commands.calls().isEmpty());
    }

    // The context menu events are sent directly, as a simulated mouse press does not bring one
    // along. Unlike the press on the video, they open the menu exactly at the event's position.
    void rightClicksOpenTheControlsMenus()
    {
        QWidget *logo = named<QWidget>(*m_window, "Image1");
        QMenu *videoMenu = menu("PopupMenu2");
        QMenu *listMenu = menu("PopupMenu1");
        const QPoint onLogo(20, 150);
        QContextMenuEvent logoEvent(QContextMenuEvent::Mouse, onLogo, logo->mapToGlobal(onLogo));
        QApplication::sendEvent(logo, &logoEvent);
        QVERIFY(videoMenu->isVisible());
        QCOMPARE(videoMenu->pos(), logo->mapToGlobal(onLogo));
        videoMenu->hide();

        const QPoint onList(20, 10);
        QWidget *viewport = listBox()->viewport();
        QContextMenuEvent listEvent(QContextMenuEvent::Mouse, onList, viewport->mapToGlobal(onList));
        QApplication::sendEvent(viewport, &listEvent);
        QVERIFY(listMenu->isVisible());
        // Only the menu of the control under the pointer may open, not the video's beside it.
        QVERIFY(!videoMenu->isVisible());
        listMenu->hide();

        // On the player control the press opens the menu; its context event opens nothing more.
        player()->show();
        QContextMenuEvent videoEvent(QContextMenuEvent::Mouse, onLogo, player()->mapToGlobal(onLogo));
        QApplication::sendEvent(player(), &videoEvent);
        QVERIFY(!videoMenu->isVisible());
    }

    // Only local files are taken from a drop: the web address in the middle is left out, and the
    // other two keep their order and their exact names, with capitals, Korean letters and a space.
    void droppedFilesReachTheList()
    {
        TfrmORBA &w = *m_window;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/films/movie.Avi"), QUrl("https://example.org/clip.avi"),
                      QUrl::fromLocalFile("/films/노래 1.mp3")});
        const QPoint at(300, 200);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
        // One drop arrives as one list of two paths, not as two drops. Drops are recorded apart
        // from the commands, so the command list stays empty.
        QCOMPARE(m_commands.drops, (QList<QStringList>{{"/films/movie.Avi", "/films/노래 1.mp3"}}));
        QVERIFY(m_commands.calls().isEmpty());

        QMimeData text;
        text.setText("not a file");
        QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // Starts from the refused state, so that the flag can be set afterwards only if the window
        // accepted the text.
        refused.setAccepted(false);
        QApplication::sendEvent(&w, &refused);
        QVERIFY(!refused.isAccepted());
    }

    // Three ways lead to the help page: the button, the menu item and F1. The page is a local
    // file, so the handler is set for "file" addresses.
    void onlineHelpOpensThroughTheDesktop()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        TfrmORBA &w = *m_window;
        QCOMPARE(w.helpUrl(), QUrl());
        clickButton("btnHelp");  // no address: nothing
        const QUrl page = QUrl::fromLocalFile("/opt/orba/share/orba/help.html");
        w.setHelpUrl(page);
        clickButton("btnHelp");
        item("mainmnuHelp")->trigger();
        player()->show();
        player()->setFocus();
        QTRY_VERIFY(player()->hasFocus());
        QTest::keyClick(player(), Qt::Key_F1);
        QDesktopServices::unsetUrlHandler("file");
        // Exactly three: the very first click, made while no address was set, must not have opened
        // anything.
        QCOMPARE(recorder.opened, QList<QUrl>({page, page, page}));
        QVERIFY(m_commands.calls().isEmpty());
    }

    // Checks the real page found from the program directory that the build supplies as
    // ORB_BIN_DIR. It must be a readable local file in UTF-8 that holds the Korean word for help
    // and mentions the F8 key.
    void shippedHelpPageIsThere()
    {
        const QUrl url = onlineHelpUrl(QString(), QStringLiteral(ORB_BIN_DIR), "orba");
        QVERIFY(url.isLocalFile());
        QFile page(url.toLocalFile());
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY(text.contains("도움말"));
        QVERIFY(text.contains("F8"));
    }

    void closingWritesTheSettingsHoweverItCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("exit item") << "item";
        QTest::newRow("the system") << "system";
    }

    // However the window is closed, the settings must be written once and only once. An exit item
    // that saved by itself and then closed the window would show up as two INISave.
    void closingWritesTheSettingsHoweverItCloses()
    {
        QFETCH(QString, how);
        TfrmORBA &w = *m_window;
        if (how == "button")
            clickButton("btnCloseWindow");
        else if (how == "item")
            item("mainmnuExit")->trigger();
        else
            w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(m_commands.calls(), QStringList{"INISave"});
    }

private:
    // Declared before the window, so that it is destroyed after it, the same order cleanup()
    // follows.
    std::unique_ptr<PlayList> m_list;
    std::unique_ptr<TfrmORBA> m_window;
    // Lives through all tests, while the window it listens to is a new one each time; init()
    // therefore connects it again and both init() and cleanup() empty it.
    CommandRecorder m_commands;
};

// Creates the QApplication that widgets, focus and event delivery need before any test runs.
QTEST_MAIN(OrbaCommandsTest)
#include "tst_orbacommands.moc"

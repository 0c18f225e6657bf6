// SPDX-License-Identifier: GPL-3.0-or-later
// Full-screen mode: entering and leaving it, the two overlay bars, the reveal of the bars by the
// pointer's band, and the overlay controls running the main window's handlers. On the offscreen
// platform, whose screen is 800 x 800.
#include "ClassicPlaybackView.h"
#include "CommandRecorder.h"
#include "Controls.h"
#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

// Sends a move straight to the widget, in its own coordinates, so the handler has run by the time
// this returns and no real cursor is involved. The x stays at 40, which leaves y alone to decide
// the outcome. With no button held, Qt passes a move only to widgets that have mouse tracking on,
// so the reveal tests depend on that too.
void movePointer(QWidget *widget, int y)
{
    const QPointF pos(40, y);
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Stands in for the browser. QDesktopServices invokes the handler by method name through the
// meta-object system, so the class needs Q_OBJECT and `open` has to stay a slot taking a QUrl.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Qt Test calls init() before and cleanup() after every test function and every data row, so each
// case starts with a new main window outside full-screen mode, two hidden overlay bars and an
// empty command list. Tests enter the mode, move the pointer with movePointer() to raise or drop
// the bars, then compare geometry, visibility and the commands recorded.
class OrbaFullScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The bars take a reference to the main window, so it is built first. Both are registered
        // with it before FormCreate() and show().
        m_main = std::make_unique<TfrmORBA>();
        m_title = std::make_unique<TfrmOvrTitle>(*m_main, m_main->commandHandler());
        m_main->setOverlayTitle(m_title.get());
        m_status = std::make_unique<TfrmOvrStatus>(*m_main, m_main->commandHandler());
        m_main->setOverlayStatus(m_status.get());
        m_main->setPlayerControl(new QWidget);
        m_commands.listenTo(m_main.get());
        m_main->FormCreate(100, 100, false);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        named<QWidget>(*m_main, "MP")->show();
        // Read once the window is exposed. Maximised geometry is compared with this rectangle
        // throughout, as the client area is expected to fill it.
        m_screen = m_main->screen()->availableGeometry();
        // Drops whatever was recorded during start-up, so a test sees only the commands it caused
        // itself.
        m_commands.clear();
    }

    // The bars go before the main window they refer to. After barsOutliveTheirMainWindowSafely()
    // m_main is already empty, and resetting it again does nothing.
    void cleanup()
    {
        m_status.reset();
        m_title.reset();
        m_main.reset();
        m_commands.clear();
    }

    void overlayBarsAsMade()
    {
        QCOMPARE(m_main->overlayTitle(), m_title.get());
        QCOMPARE(m_main->overlayStatus(), m_status.get());
        QVERIFY(m_title->isHidden());
        QVERIFY(m_status->isHidden());
        QVERIFY(m_title->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(m_title->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(m_status->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(m_title->size(), QSize(582, 26));
        QCOMPARE(m_status->size(), QSize(584, 48));
        // Disabled from the start, which is why the btnMinWindow row of the overlay control test
        // expects no command.
        QVERIFY(!named<QToolButton>(*m_title, "btnMinWindow")->isEnabled());
        QCOMPARE(named<QToolButton>(*m_title, "btnMaxWindow")->text(), QString("1"));
        QCOMPARE(named<QToolButton>(*m_title, "btnList")->text(), QString("&List"));
        QCOMPARE(named<QLabel>(*m_status, "lblTime")->text(), QString("Time:"));
        QVERIFY(named<QToolButton>(*m_status, "btnSpekerDis")->isHidden());
        QCOMPARE(named<QSlider>(*m_status, "trackSound")->minimum(), -3000);
        // Laid out to the main window's width (760), and to its own (584).
        QCOMPARE(named<QWidget>(*m_title, "panelTitleBar")->width(), 751);
        // The title bar's contents follow the main window's outer width: 760 - 9 = 751 for the
        // panel and 760 - 31 = 729 for this button. enterFullScreen() checks the same offsets
        // against W.
        QCOMPARE(named<QToolButton>(*m_title, "btnCloseWindow")->x(), 729);
        QCOMPARE(named<StatusBarPanel>(*m_status, "panelStatus")->geometry(), QRect(0, 0, 575, 46));
        QCOMPARE(named<QToolButton>(*m_status, "btnSpeker")->x(), 575 - 93);
        // Outside the mode the active status controls are the main window's own panel. Entering
        // switches them to the overlay's panel and leaving switches them back.
        QCOMPARE(m_main->activeStatusControls(), named<StatusBarPanel>(*m_main, "panelStatus"));
        QCOMPARE(m_main->overlayStatusControls(), named<StatusBarPanel>(*m_status, "panelStatus"));
    }

    void enterFullScreen()
    {
        TfrmORBA &m = *m_main;
        QSignalSpy placements(&m, &TfrmORBA::layoutChanged);
        QSignalSpy modes(&m, &TfrmORBA::fullScreenChanged);
        QTest::mouseClick(named<QToolButton>(m, "btnFull"), Qt::LeftButton);
        QVERIFY(m.fullScreenFlag());
        QCOMPARE(modes.count(), 1);
        QVERIFY(m.windowState() & Qt::WindowMaximized);
        // A change of window state may reach the geometry only after events are processed, so this
        // polls instead of comparing once. The other tests wait in the same way before they
        // measure anything.
        QTRY_COMPARE(m.geometry(), m_screen);
        // The outer size counts a border of 4 on each side of the client area, so an 800 x 800
        // screen gives W = H = 808.
        const int W = m_screen.width() + 8, H = m_screen.height() + 8;
        QCOMPARE(m.outerSize(), QSize(W, H));

        // The casts give the braced list a single element type, since StatusBarPanel pointers and
        // plain QWidget pointers would not deduce to one.
        for (QWidget *panel : {static_cast<QWidget *>(named<QWidget>(m, "panelTitleBar")), static_cast<QWidget *>(named<QWidget>(m, "panelList")),
                               static_cast<QWidget *>(named<StatusBarPanel>(m, "panelStatus"))}) {
            QVERIFY(panel->isHidden());
            QVERIFY(!panel->isEnabled());
        }
        // The video fills the screen exactly.
        QCOMPARE(named<QWidget>(m, "panelMP")->geometry(), QRect(QPoint(0, 0), m_screen.size()));
        QCOMPARE(named<QWidget>(m, "MP")->geometry(), QRect(QPoint(0, 0), m_screen.size()));
        // The status panel's last top, which the bottom band starts below.
        QCOMPARE(named<StatusBarPanel>(m, "panelStatus")->y(), H - 55);
        QVERIFY(placements.count() >= 1);

        // The bars fit the screen exactly: across it, at its top and at its bottom.
        QCOMPARE(m_title->geometry(), QRect(m_screen.x(), m_screen.y(), m_screen.width(), 26));
        // QRect::bottom() is the last row inside the rectangle, here 799, so the bar's top is 799
        // - 47 = 752 and its 48 rows end exactly at the screen's edge.
        QCOMPARE(m_status->geometry(), QRect(m_screen.x(), m_screen.bottom() - 47, m_screen.width(), 48));
        // The two bars measure from different widths: the title bar's panel from the outer width,
        // 808 - 9 = 799, the status panel from its own window, 800 - 9 = 791.
        QCOMPARE(named<QWidget>(*m_title, "panelTitleBar")->width(), W - 9);
        QCOMPARE(named<QToolButton>(*m_title, "btnCloseWindow")->x(), W - 31);
        QCOMPARE(named<StatusBarPanel>(*m_status, "panelStatus")->width(), m_screen.width() - 9);
        QCOMPARE(named<QSlider>(*m_status, "trackSound")->x(), m_screen.width() - 78);
        QVERIFY(m_title->isHidden());
        QVERIFY(m_status->isHidden());
        QCOMPARE(m.activeStatusControls(), named<StatusBarPanel>(*m_status, "panelStatus"));

        // Entering again changes nothing.
        named<QAction>(m, "mainmnuFullScr")->trigger();
        QCOMPARE(modes.count(), 1);
        QCOMPARE(named<QWidget>(m, "panelMP")->geometry(), QRect(QPoint(0, 0), m_screen.size()));
        // Changing the mode is a matter of layout only and must not send the player a command.
        QVERIFY(m_commands.calls().isEmpty());
    }

    void captionWindowIsPlacedAgainstTheListlessLayout()
    {
        TfrmORBA &m = *m_main;
        TfrmCaption caption(m, *named<QWidget>(m, "panelTitleBar"), *named<QWidget>(m, "panelMP"));
        // Connected before entering, because it is the layoutChanged emitted on the way in that
        // places the caption window.
        connect(&m, &TfrmORBA::layoutChanged, &caption, &TfrmCaption::FormResize);
        m.EnterFullScreen();
        QTRY_COMPARE(m.geometry(), m_screen);
        // From the maximised window's outer corner, 4 beyond the screen's.
        const int H = m_screen.height() + 8;
        QCOMPARE(m.outerGeometry().topLeft(), m_screen.topLeft() - QPoint(4, 4));
        // With the screen at 0 and H = 808 the bottom edge comes to -4 + 25 + 722 + 10 = 753.
        QCOMPARE(caption.y() + caption.height(), m_screen.y() - 4 + 25 + (H - 86) + 10);
        QCOMPARE(caption.x(), m_screen.x() - 4);
        QCOMPARE(caption.width(), m_screen.width() + 8);
    }

    // Each row holds the object name of a button on the overlay title bar, except "Esc", which
    // leaveFullScreen() treats as a key press.
    void leaveFullScreen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("List") << "btnList";
        QTest::newRow("Full") << "btnFull";
        QTest::newRow("maximise") << "btnMaxWindow";
        QTest::newRow("Esc on the video") << "Esc";
    }

    void leaveFullScreen()
    {
        QFETCH(QString, button);
        TfrmORBA &m = *m_main;
        // A size other than the starting one, so the check after leaving shows that the size
        // before entering was restored and not a default.
        m.resize(700, 450);
        // The list hidden before: leaving shows it all the same.
        QTest::mouseClick(named<QToolButton>(m, "btnClosePlayList"), Qt::LeftButton);
        m.EnterFullScreen();
        QTRY_COMPARE(m.geometry(), m_screen);
        // Raises the bars first: a disabled bar would ignore the click, and the later checks that
        // both are hidden and disabled need them to have been up.
        movePointer(named<QWidget>(m, "MP"), 3);
        QVERIFY(m_title->isVisible());

        QSignalSpy modes(&m, &TfrmORBA::fullScreenChanged);
        if (button == "Esc") {
            // The key is meant for the focused video widget, so the window is made active and the
            // widget given focus before the press.
            m.activateWindow();
            named<QWidget>(m, "MP")->setFocus();
            QVERIFY(QTest::qWaitForWindowActive(&m));
            QTest::keyClick(named<QWidget>(m, "MP"), Qt::Key_Escape);
        } else {
            QTest::mouseClick(m_title->findChild<QToolButton *>(button), Qt::LeftButton);
        }
        QVERIFY(!m.fullScreenFlag());
        QCOMPARE(modes.count(), 1);
        QVERIFY(!(m.windowState() & Qt::WindowMaximized));
        QVERIFY(m_title->isHidden() && !m_title->isEnabled());
        QVERIFY(m_status->isHidden() && !m_status->isEnabled());
        for (QWidget *panel : {static_cast<QWidget *>(named<QWidget>(m, "panelTitleBar")), static_cast<QWidget *>(named<QWidget>(m, "panelList")),
                               static_cast<QWidget *>(named<StatusBarPanel>(m, "panelStatus"))}) {
            QVERIFY(panel->isVisible());
            QVERIFY(panel->isEnabled());
        }
        QTRY_COMPARE(m.size(), QSize(700, 450));
        // The left edge of 174 leaves room for the list, which is back although it was closed
        // earlier. The width is 700 - 183 = 517, ending at 691, the same right edge as the status
        // panel.
        QCOMPARE(named<QWidget>(m, "panelMP")->geometry(), QRect(174, 28, 700 - 183, 450 - 86));
        QCOMPARE(named<StatusBarPanel>(m, "panelStatus")->geometry(), QRect(0, 450 - 55, 691, 46));
        QCOMPARE(m.activeStatusControls(), named<StatusBarPanel>(m, "panelStatus"));
        QCOMPARE(m.rememberedBounds(), QRect());
        // The pointer over the video shows no bars any more; Esc does nothing now.
        movePointer(named<QWidget>(m, "MP"), 3);
        QVERIFY(m_title->isHidden());
        QTest::keyClick(named<QWidget>(m, "MP"), Qt::Key_Escape);
        // Still the one signal from leaving, so the second Esc neither entered nor left the mode.
        QCOMPARE(modes.count(), 1);
    }

    // The rows sit on both sides of each band's edge. The top band is y 0 to 24. With H = 808 the
    // status panel's top is 808 - 55 = 753, which does not count, while 808 - 54 = 754 does. H is
    // the outer height and the video is 800 high, so a fromBottom value below 9 would fall outside
    // the widget.
    void revealByBand_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("fromBottom");  // y counts up from H
        QTest::addColumn<bool>("shown");
        const auto row = [](const char *name, const char *over, int y, bool fromBottom, bool shown) {
            QTest::newRow(name) << QString(over) << y << fromBottom << shown;
        };
        row("top row", "MP", 0, false, true);
        row("last row of the top band", "MP", 24, false, true);
        row("first row below it", "MP", 25, false, false);
        row("middle", "MP", 400, false, false);
        row("the status panel's top", "MP", 55, true, false);
        row("first row below the status top", "MP", 54, true, true);
        row("near the bottom", "MP", 10, true, true);
        row("logo, top band", "Image1", 5, false, true);
        row("logo, middle", "Image1", 300, false, false);
        row("logo, bottom band", "Image1", 20, true, true);
    }

    void revealByBand()
    {
        QFETCH(QString, over);
        QFETCH(int, y);
        QFETCH(bool, fromBottom);
        QFETCH(bool, shown);
        TfrmORBA &m = *m_main;
        // The logo rows run with the video widget hidden, and it is hidden before the mode is
        // entered.
        if (over == "Image1")
            named<QWidget>(m, "MP")->hide();
        m.EnterFullScreen();
        QTRY_COMPARE(m.geometry(), m_screen);
        const int H = m.outerSize().height();
        QWidget *target = over == "MP" ? named<QWidget>(m, "MP") : static_cast<QWidget *>(named<QLabel>(m, "Image1"));
        // From the opposite state, so that the move itself decides.
        movePointer(target, shown ? H / 2 : 2);
        QCOMPARE(m_title->isVisible(), !shown);
        movePointer(target, fromBottom ? H - y : y);
        QCOMPARE(m_title->isVisible(), shown);
        QCOMPARE(m_status->isVisible(), shown);
        QCOMPARE(m_title->isEnabled(), shown);
        QCOMPARE(m_status->isEnabled(), shown);
    }

    // Covers the top, middle and bottom of the video area in the normal window. The bars start
    // hidden, so any one move that raised them would fail the test.
    void noRevealOutsideTheMode()
    {
        for (int y : {0, 10, 300, named<QWidget>(*m_main, "panelMP")->height() - 2}) {
            movePointer(named<QWidget>(*m_main, "MP"), y);
            movePointer(named<QLabel>(*m_main, "Image1"), y);
        }
        QVERIFY(m_title->isHidden());
        QVERIFY(m_status->isHidden());
    }

    // Each list is the complete sequence of commands expected from one click, since it is compared
    // for equality; an extra command fails the row as well.
    void overlayControlsRunTheMainWindowsHandlers_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("calls");
        const auto row = [](const char *bar, const char *control, const QStringList &calls) {
            QTest::addRow("%s %s", bar, control) << QString(bar) << QString(control) << calls;
        };
        row("status", "btnPre", {"PlayPrevious"});
        row("status", "btnPlay", {"PlayOrResume"});
        row("status", "btnPause", {"PausePlayback"});
        row("status", "btnStop", {"StopPlayback"});
        row("status", "btnNext", {"PlayNext"});
        row("status", "btnSpeker", {"ToggleMute"});
        row("status", "btnSpekerDis", {"ToggleMute"});
        row("status", "trackPlayStatus", {"SeekTo"});
        row("status", "trackSound", {"SetVolume"});
        row("title", "btnCaption", {"ToggleCaptions"});
        row("title", "btnMinWindow", {});
        row("title", "btnCloseWindow", {"INISave"});
    }

    void overlayControlsRunTheMainWindowsHandlers()
    {
        QFETCH(QString, bar);
        QFETCH(QString, control);
        QFETCH(QStringList, calls);
        TfrmORBA &m = *m_main;
        m.EnterFullScreen();
        QTRY_COMPARE(m.geometry(), m_screen);
        movePointer(named<QWidget>(m, "MP"), 3);
        QWidget *window = bar == "title" ? static_cast<QWidget *>(m_title.get()) : m_status.get();
        QVERIFY(window->isVisible() && window->isEnabled());
        // This button starts hidden, so it is shown to make its row clickable.
        named<QToolButton>(*m_status, "btnSpekerDis")->show();
        // Gives the position slider a range in which a click a quarter of the way along lands away
        // from 0.
        named<QSlider>(*m_status, "trackPlayStatus")->setMaximum(600);
        if (auto *button = window->findChild<QToolButton *>(control)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            auto *slider = window->findChild<QSlider *>(control);
            QVERIFY(slider);
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 4, slider->height() / 2));
            // Tests for nonzero and not for positive, because trackSound's range begins at -3000.
            QVERIFY(slider->value() != 0);
        }
        QCOMPARE(m_commands.calls(), calls);
        // INISave is expected only in the close button's row, so it doubles as the sign that the
        // main window and title bar should be gone. The full-screen flag stays set even then:
        // closing does not leave the mode.
        const bool closed = calls.contains("INISave");
        QCOMPARE(m.isVisible(), !closed);
        QCOMPARE(m_title->isVisible(), !closed);
        QVERIFY(m.fullScreenFlag());
    }

    // The sync offset's notice lies over the top left of the video; in full screen below the
    // overlay title bar, which would cover its top when the pointer brings it up.
    void videoNoticeStaysClearOfTheOverlayTitleBar()
    {
        TfrmORBA &m = *m_main;
        TfrmCaption caption(m, *m.titleBarPanel(), *m.videoPanel());
        ClassicPlaybackView view(m, caption);
        QLabel *notice = named<QLabel>(*m.videoPanel(), "videoNotice");
        view.showSyncOffset(QString(), QStringLiteral("자막 싱크 -0.1초"));
        QCOMPARE(notice->pos(), QPoint(VideoNotice::kInset, VideoNotice::kInset));

        m.EnterFullScreen();
        QTRY_COMPARE(m.geometry(), m_screen);
        for (const int pointerY : {3, m_screen.height() / 2}) {  // the bar shown, then hidden
            movePointer(named<QWidget>(m, "MP"), pointerY);
            QCOMPARE(m_title->isVisible(), pointerY == 3);
            view.showSyncOffset(QString(), QStringLiteral("자막 싱크 -0.2초"));
            const QRect onScreen(notice->mapToGlobal(QPoint(0, 0)), notice->size());
            // The same top is expected whether the bar is up or down, so the notice does not jump
            // as the pointer moves. The bar's last row is 25, hence the + 1, and the notice starts
            // at 26 plus the inset.
            QCOMPARE(onScreen.top(), m_title->frameGeometry().bottom() + 1 + VideoNotice::kInset);
            QVERIFY(QRect(m.videoPanel()->mapToGlobal(QPoint(0, 0)), m.videoPanel()->size()).contains(onScreen));
        }
        m.LeaveFullScreen();
        view.showSyncOffset(QString(), QStringLiteral("자막 싱크 -0.3초"));
        QCOMPARE(notice->pos(), QPoint(VideoNotice::kInset, VideoNotice::kInset));
    }

    void overlayHelpOpensTheMainWindowsPage()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        m_main->setHelpUrl(QUrl("https://example.org/orba"));
        m_main->EnterFullScreen();
        QTest::mouseClick(named<QToolButton>(*m_title, "btnHelp"), Qt::LeftButton);
        // Unregistered before the comparison, because a failing QCOMPARE returns at once and would
        // skip a later call.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl("https://example.org/orba")});
    }

    void leavingWhenNotInTheModeDoesNothing()
    {
        QSignalSpy modes(m_main.get(), &TfrmORBA::fullScreenChanged);
        m_main->setGeometry(120, 130, 640, 420);
        // Maximises the window without entering full-screen mode. The overlay's list button, which
        // leaves the mode when it is on, must then neither restore the window nor emit
        // fullScreenChanged.
        QTest::mouseClick(named<QToolButton>(*m_main, "btnMaxWindow"), Qt::LeftButton);
        QTRY_COMPARE(m_main->geometry(), m_screen);
        QTest::mouseClick(named<QToolButton>(*m_title, "btnList"), Qt::LeftButton);
        QVERIFY(m_main->windowState() & Qt::WindowMaximized);
        QCOMPARE(modes.count(), 0);
    }

    // Reverses the destruction order that cleanup() uses. The bars' buttons and FormResize(),
    // whose layout follows the main window's width, must cope with that window being gone.
    void barsOutliveTheirMainWindowSafely()
    {
        m_main.reset();
        QTest::mouseClick(named<QToolButton>(*m_title, "btnList"), Qt::LeftButton);
        QTest::mouseClick(named<QToolButton>(*m_status, "btnPlay"), Qt::LeftButton);
        m_title->FormResize();
        QVERIFY(m_commands.calls().isEmpty());
    }

private:
    // Members are destroyed in reverse order, so keeping the main window declared ahead of the
    // bars means they still go first if cleanup() has not run.
    std::unique_ptr<TfrmORBA> m_main;
    std::unique_ptr<TfrmOvrTitle> m_title;
    std::unique_ptr<TfrmOvrStatus> m_status;
    QRect m_screen;
    CommandRecorder m_commands;
};

// Both Q_OBJECT classes are defined in this source file, so the moc output has to be included
// after them.
QTEST_MAIN(OrbaFullScreenTest)
#include "tst_orbafullscreen.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout on every size, the list panel, the window states and moving the
// window, on the offscreen platform (its screen is 800 x 800).
#include "PlayListBox.h"
#include "CommandRecorder.h"
#include "Controls.h"
#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace {

// Sends a move with buttons held, at a point given on the screen.
void dragTo(QWidget *widget, const QPoint &globalPos, Qt::MouseButtons buttons)
{
    // QTest::mouseMove takes no argument for held buttons, so the event is built by hand. A move
    // event reports no button of its own; the held ones go in the buttons argument. The local
    // point is worked out at the time of the call, which keeps it right after the window has moved
    // under the pointer.
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(globalPos), globalPos, Qt::NoButton,
                     buttons, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(widget, &move);
}

// Takes a snapshot of the named child widgets at any depth, each rectangle relative to its own
// parent. Unnamed children are left out, and a repeated name keeps only the last one found. Hidden
// widgets are included, so visibility has to be checked separately.
QMap<QString, QRect> childGeometries(const QWidget &window)
{
    QMap<QString, QRect> geometries;
    for (const QWidget *child : window.findChildren<QWidget *>())
        if (!child->objectName().isEmpty())
            geometries.insert(child->objectName(), child->geometry());
    return geometries;
}

} // namespace

// Each private slot is a test that starts from a freshly built, shown window at (100, 100) in the
// design size of 760 x 489. The expected numbers are pixel positions relative to the parent
// widget, mostly written as offsets from the outer width W and height H.
class OrbaLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and again before each data row. The player widget is handed
    // over before FormCreate, and show comes last. If the window is not exposed, the QVERIFY fails
    // and Qt Test skips the test function.
    void init()
    {
        m_window = std::make_unique<TfrmORBA>();
        m_player = new QWidget;
        m_window->setPlayerControl(m_player);
        m_commands.listenTo(m_window.get());
        m_window->FormCreate(100, 100, false);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Drops whatever was recorded while the window was being set up and shown.
        m_commands.clear();
    }

    // Runs after a failed test too. Objects a test builds on its stack from the window's panels,
    // such as a TfrmCaption, are already gone when the window is destroyed here.
    void cleanup() { m_window.reset(); }

    void designSizeIsTheClientSizePlusTheFrame()
    {
        // The window has no system frame, so its own size already contains the 4-pixel frame on
        // each side: 752 + 8 = 760 and 481 + 8 = 489. The title bar therefore starts at (4, 4).
        QCOMPARE(m_window->size(), QSize(760, 489));
        QCOMPARE(m_window->outerSize(), QSize(760, 489));
        QCOMPARE(named<QWidget>(*m_window, "panelTitleBar")->mapTo(m_window.get(), QPoint(0, 0)), QPoint(4, 4));
        QCOMPARE(m_window->outerGeometry(), QRect(100, 100, 760, 489));
    }

    // Each row runs layout() once on a new window. The rows must not ask for less than the
    // window's minimum, since layout() checks that the outer size is exactly W x H; the 0 x 0 rows
    // are replaced by that minimum there.
    void layout_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<bool>("listShown");
        QTest::newRow("design size, list shown") << 760 << 489 << true;
        QTest::newRow("design size, list hidden") << 760 << 489 << false;
        QTest::newRow("large, list shown") << 1200 << 900 << true;
        QTest::newRow("large, list hidden") << 1200 << 900 << false;
        QTest::newRow("smallest, list shown") << 0 << 0 << true;   // 0: the window's minimum
        QTest::newRow("smallest, list hidden") << 0 << 0 << false;
        QTest::newRow("odd size, list shown") << 641 << 377 << true;
    }

    // Checks the panel arithmetic at one size. At 760 x 489 with the list shown, the list panel is
    // 169 x 403, the video panel 577 x 403 starting at x 174, and the status panel starts at y
    // 434.
    void layout()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(bool, listShown);
        TfrmORBA &w = *m_window;
        // QFETCH declares plain local variables, so the placeholder zeros can be overwritten and
        // the formulas below work unchanged.
        if (W == 0) {
            W = w.minimumWidth();
            H = w.minimumHeight();
        }
        // Hidden first, then resized: the hidden-list layout at a size the list never had.
        if (!listShown)
            QTest::mouseClick(named<QToolButton>(w, "btnClosePlayList"), Qt::LeftButton);
        w.resize(W, H);
        QCOMPARE(w.outerSize(), QSize(W, H));

        // The panels' parent starts 4 pixels inside the window, so the bar covers x 4 to W - 6 in
        // window coordinates, one pixel short of where the right frame begins.
        QCOMPARE(named<QWidget>(w, "panelTitleBar")->geometry(), QRect(0, 0, W - 9, 25));
        // The three window buttons are 17 wide and 18 apart and keep their distance from the right
        // edge, while btnHelp stays at a fixed x on the left.
        QCOMPARE(named<QToolButton>(w, "btnCloseWindow")->geometry(), QRect(W - 31, 4, 17, 17));
        QCOMPARE(named<QToolButton>(w, "btnMaxWindow")->geometry(), QRect(W - 49, 4, 17, 17));
        QCOMPARE(named<QToolButton>(w, "btnMinWindow")->geometry(), QRect(W - 67, 4, 17, 17));
        QCOMPARE(named<QToolButton>(w, "btnHelp")->geometry(), QRect(195, 4, 43, 17));

        // isHidden reports the panel's own explicit state, which does not depend on whether its
        // parents are shown.
        QCOMPARE(named<QWidget>(w, "panelList")->isHidden(), !listShown);
        if (listShown) {
            // The panel starts 3 pixels below the 25-pixel title bar and ends at 28 + H - 86 = H -
            // 58, 3 pixels above the status panel at H - 55.
            QCOMPARE(named<QWidget>(w, "panelList")->geometry(), QRect(0, 28, 169, H - 86));
            // The list box ends at 24 + H - 150 = H - 126, which leaves 3 pixels above the first
            // button row at H - 123.
            QCOMPARE(named<PlayListBox>(w, "lstboxPlayList")->geometry(), QRect(8, 24, 153, H - 150));
            for (QToolButton *b : {named<QToolButton>(w, "btnOpenFile"), named<QToolButton>(w, "btnDeleteFile"), named<QToolButton>(w, "btnNewList"), named<QToolButton>(w, "btnSort")})
                QCOMPARE(b->y(), H - 123);
            for (QToolButton *b : {named<QToolButton>(w, "btnPreList"), named<QToolButton>(w, "btnPlayList"), named<QToolButton>(w, "btnPauseList"), named<QToolButton>(w, "btnStopList"), named<QToolButton>(w, "btnNextList")})
                QCOMPARE(b->y(), H - 103);
            QCOMPARE(named<QToolButton>(w, "btnSort")->geometry(), QRect(61, H - 123, 20, 17));
            QCOMPARE(named<QToolButton>(w, "btnNextList")->geometry(), QRect(72, H - 103, 15, 12));
            // The right side falls at 174 + W - 183 = W - 9, level with the title bar and the
            // status panel.
            QCOMPARE(named<QWidget>(w, "panelMP")->geometry(), QRect(174, 28, W - 183, H - 86));
        } else {
            // The whole outer width, and the top the list's layout gave it.
            QCOMPARE(named<QWidget>(w, "panelMP")->geometry(), QRect(0, 28, W, H - 86));
        }
        // The player widget and the picture both fill the video panel from its origin, so either
        // can be shown in the other's place. Their geometry is kept up even while one is hidden.
        QCOMPARE(named<QWidget>(w, "MP")->geometry(), QRect(QPoint(0, 0), named<QWidget>(w, "panelMP")->size()));
        QCOMPARE(named<QLabel>(w, "Image1")->geometry(), QRect(QPoint(0, 0), named<QWidget>(w, "panelMP")->size()));

        StatusBarPanel &status = *named<StatusBarPanel>(w, "panelStatus");
        QCOMPARE(status.geometry(), QRect(0, H - 55, W - 9, 46));
        // The position slider ends at 8 + W - 21 = W - 13, the same x at which the sound slider
        // ends (W - 78 + 65).
        QCOMPARE(named<QSlider>(status, "trackPlayStatus")->geometry(), QRect(8, 4, W - 21, 17));
        QCOMPARE(named<QToolButton>(status, "btnSpeker")->geometry(), QRect(W - 102, 22, 20, 19));
        // The two speaker buttons share one spot; at the start only btnSpeker is shown.
        QCOMPARE(named<QToolButton>(status, "btnSpekerDis")->geometry(), named<QToolButton>(status, "btnSpeker")->geometry());
        QCOMPARE(named<QSlider>(status, "trackSound")->geometry(), QRect(W - 78, 22, 65, 17));
        QCOMPARE(named<QToolButton>(status, "btnNext")->geometry(), QRect(72, 25, 15, 12));
    }

    // Hides the list with the button and brings it back with the menu action, so both ways in must
    // drive the same toggle and leave no drift in any child's rectangle.
    void togglingTheListTwiceGivesBackTheLayout()
    {
        m_window->resize(900, 600);
        const auto before = childGeometries(*m_window);
        QTest::mouseClick(named<QToolButton>(*m_window, "btnList"), Qt::LeftButton);
        QVERIFY(named<QWidget>(*m_window, "panelList")->isHidden());
        // Proves that the snapshot notices the hidden-list layout; without this the final
        // comparison could pass although nothing had moved.
        QVERIFY(childGeometries(*m_window) != before);
        named<QAction>(*m_window, "mainmnuList")->trigger();
        QVERIFY(!named<QWidget>(*m_window, "panelList")->isHidden());
        QCOMPARE(childGeometries(*m_window), before);
    }

    // A resize may announce itself more than once, so only a lower bound is checked there, while
    // toggling the list must give exactly one signal. The spy is cleared between steps so that
    // each count belongs to one action.
    void everyLayoutAndMoveTellsTheCaptionWindow()
    {
        QSignalSpy layouts(m_window.get(), &TfrmORBA::layoutChanged);
        m_window->resize(700, 500);
        QVERIFY(layouts.count() >= 1);
        layouts.clear();
        QTest::mouseClick(named<QToolButton>(*m_window, "btnClosePlayList"), Qt::LeftButton);
        QCOMPARE(layouts.count(), 1);
        layouts.clear();
        m_window->move(130, 140);
        // The move may be reported only after the event loop has run, so this waits rather than
        // checking at once.
        QTRY_VERIFY(layouts.count() >= 1);
    }

    // The caption window is placed only through the layoutChanged connection; the test never calls
    // FormResize itself. A change that moved the video panel without the signal would leave the
    // caption behind and fail here.
    void captionWindowFollowsLayoutAndDrag()
    {
        TfrmORBA &w = *m_window;
        TfrmCaption caption(w, *named<QWidget>(w, "panelTitleBar"), *named<QWidget>(w, "panelMP"));
        connect(&w, &TfrmORBA::layoutChanged, &caption, &TfrmCaption::FormResize);
        // From the outer corner, frame included, to the video panel's place in the client area.
        const auto expectPlaced = [&] {
            // A failing QCOMPARE returns from this lambda only: the test is marked as failed, but
            // the steps after the call still run.
            const QPoint corner = w.outerGeometry().topLeft();
            QCOMPARE(caption.x(), corner.x() + named<QWidget>(w, "panelMP")->x());
            // The caption is anchored by its bottom edge. With the window at y 100 and a video
            // panel 474 high (560 - 86), the bottom is 100 + 25 + 474 + 10 = 609.
            QCOMPARE(caption.y() + caption.height(), corner.y() + 25 + named<QWidget>(w, "panelMP")->height() + 10);
            QCOMPARE(caption.width(), named<QWidget>(w, "panelMP")->width());
        };
        w.move(90, 100);
        QTRY_COMPARE(caption.x(), 90 + 174);
        w.resize(820, 560);
        expectPlaced();
        QTest::mouseClick(named<QToolButton>(w, "btnList"), Qt::LeftButton);
        // With the list hidden the video panel starts at x 0 and is 820 wide, so the caption must
        // move left to x 90 and widen to match.
        expectPlaced();
        // Taken in screen coordinates before the drag, because the title bar moves along with the
        // window.
        const QPoint press = named<QWidget>(w, "panelTitleBar")->mapToGlobal(QPoint(300, 10));
        QTest::mousePress(named<QWidget>(w, "panelTitleBar"), Qt::LeftButton, {}, QPoint(300, 10));
        dragTo(named<QWidget>(w, "panelTitleBar"), press + QPoint(25, 40), Qt::LeftButton);
        // The window follows the pointer's offset from the press: (90 + 25, 100 + 40).
        QTRY_COMPARE(w.pos(), QPoint(115, 140));
        expectPlaced();
    }

    // Guards the minimum size: if it were set too small, neighbouring controls would overlap or
    // the list box would lose its height.
    void smallestSizeShowsEveryControl()
    {
        TfrmORBA &w = *m_window;
        TfrmCaption caption(w, *named<QWidget>(w, "panelTitleBar"), *named<QWidget>(w, "panelMP"));
        connect(&w, &TfrmORBA::layoutChanged, &caption, &TfrmCaption::FormResize);
        w.resize(1, 1);
        QCOMPARE(w.size(), w.minimumSize());
        const StatusBarPanel &status = *named<StatusBarPanel>(w, "panelStatus");
        // Measured with the label's own font, so the check holds whatever font the platform
        // supplies.
        const int longestTime = named<QLabel>(status, "lblTime")->fontMetrics().horizontalAdvance("Time: 120.00/120.00");
        QVERIFY(named<QLabel>(status, "lblTime")->width() >= longestTime);
        // QRect::right() is the last pixel inside the rectangle, so two controls that just touch
        // still pass the strict comparison.
        QVERIFY(named<QLabel>(status, "lblTime")->geometry().right() < named<QToolButton>(status, "btnSpeker")->x());
        QVERIFY(named<QLabel>(status, "lblFileName")->geometry().right() < named<QLabel>(status, "lblTime")->x());
        QVERIFY(named<QToolButton>(w, "btnHelp")->geometry().right() < named<QToolButton>(w, "btnMinWindow")->x());
        // The list box is H - 150 high, so the minimum height has to be above 150.
        QVERIFY(named<PlayListBox>(w, "lstboxPlayList")->height() > 0);
        // The caption window as designed stands within the video panel, not above the window.
        const QRect video(named<QWidget>(w, "panelMP")->mapToGlobal(QPoint(0, 0)), named<QWidget>(w, "panelMP")->size());
        QCOMPARE(caption.height(), TfrmCaption::kDesignedHeight);
        // The caption's bottom lies 3 pixels below the video panel's lower edge (25 + 10 against 4
        // + 28), so its top stays inside only while the designed height is at most the panel's
        // height plus 3. Raising kDesignedHeight may require a larger minimum height.
        QVERIFY2(caption.y() >= video.top(), qPrintable(QString("%1 above %2").arg(caption.y()).arg(video.top())));
        QVERIFY(caption.y() + caption.height() <= video.bottom() + 10);
    }

    void titleBarDragMovesTheWindowOnlyWithTheLeftButton()
    {
        TfrmORBA &w = *m_window;
        const QPoint press = named<QWidget>(w, "panelTitleBar")->mapToGlobal(QPoint(300, 10));
        QTest::mousePress(named<QWidget>(w, "panelTitleBar"), Qt::RightButton, {}, QPoint(300, 10));
        dragTo(named<QWidget>(w, "panelTitleBar"), press + QPoint(30, 15), Qt::RightButton);
        // Gives a delayed move time to happen; checking at once could pass before a wrong move
        // took effect.
        QTest::qWait(20);
        QCOMPARE(w.pos(), QPoint(100, 100));
        // The window has not moved, so the release point in the title bar is the press point plus
        // the drag, (300 + 30, 10 + 15).
        QTest::mouseRelease(named<QWidget>(w, "panelTitleBar"), Qt::RightButton, {}, QPoint(330, 25));

        QTest::mousePress(named<QWidget>(w, "panelTitleBar"), Qt::LeftButton, {}, QPoint(300, 10));
        dragTo(named<QWidget>(w, "panelTitleBar"), press + QPoint(30, 15), Qt::LeftButton);
        QTRY_COMPARE(w.pos(), QPoint(130, 115));
        // The offset counts from the original press, not from the previous move: 100 - 20 = 80 and
        // 100 + 5 = 105. Adding it to the last position would give (110, 120).
        dragTo(named<QWidget>(w, "panelTitleBar"), press + QPoint(-20, 5), Qt::LeftButton);
        QTRY_COMPARE(w.pos(), QPoint(80, 105));
    }

    void dragOnTheBareSurfaceMovesAndOnTheFrameResizes()
    {
        TfrmORBA &w = *m_window;
        // The black gap between the list panel and the video panel.
        QWidget *surface = w.childAt(4 + 171, 4 + 100);
        // childAt gives null where no child covers the point. In the panels' coordinates x 171
        // lies between the list panel, which ends at 169, and the video panel, which starts at
        // 174.
        QVERIFY(surface);
        QVERIFY(surface != named<QWidget>(w, "panelList") && surface != named<QWidget>(w, "panelMP") && surface->parentWidget() == &w);
        const QPoint press = surface->mapToGlobal(surface->mapFrom(&w, QPoint(4 + 171, 4 + 100)));
        QTest::mousePress(surface, Qt::LeftButton, {}, surface->mapFromGlobal(press));
        dragTo(surface, press + QPoint(12, 34), Qt::LeftButton);
        QTRY_COMPARE(w.pos(), QPoint(112, 134));
        // The window has followed the pointer, so this maps back to the same local point as the
        // press.
        QTest::mouseRelease(surface, Qt::LeftButton, {}, surface->mapFromGlobal(press + QPoint(12, 34)));

        // A press on a panel's own surface moves nothing.
        QTest::mousePress(named<StatusBarPanel>(w, "panelStatus"), Qt::LeftButton, {}, QPoint(150, 40));
        // A 40-pixel drag; if the panel passed it on to the window, the window would land at x
        // 152.
        dragTo(named<StatusBarPanel>(w, "panelStatus"), named<StatusBarPanel>(w, "panelStatus")->mapToGlobal(QPoint(190, 40)), Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(w.pos(), QPoint(112, 134));
        QTest::mouseRelease(named<StatusBarPanel>(w, "panelStatus"), Qt::LeftButton, {}, QPoint(190, 40));

        // The right edge of the frame, then the bottom-right corner.
        const QPoint edge = w.mapToGlobal(QPoint(w.width() - 2, 200));
        // Two pixels in from the right side is within the 4-pixel frame, so the press reaches the
        // window itself rather than a child.
        QTest::mousePress(&w, Qt::LeftButton, {}, w.mapFromGlobal(edge));
        dragTo(&w, edge + QPoint(40, 9), Qt::LeftButton);
        // Only the width follows a drag of the right edge: 760 + 40 = 800, and the 9 pixels
        // downward are ignored.
        QTRY_COMPARE(w.size(), QSize(800, 489));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, w.mapFromGlobal(edge + QPoint(40, 9)));
        QCOMPARE(w.pos(), QPoint(112, 134));
        QCOMPARE(named<QWidget>(w, "panelTitleBar")->width(), 791);
        // Worked out afresh, since the window is now 800 wide.
        const QPoint corner = w.mapToGlobal(QPoint(w.width() - 1, w.height() - 1));
        QTest::mousePress(&w, Qt::LeftButton, {}, w.mapFromGlobal(corner));
        // The drag asks for 200 x 89 (800 - 600, 489 - 400), which is below the minimum, so the
        // size must stop there.
        dragTo(&w, corner - QPoint(600, 400), Qt::LeftButton);
        QTRY_COMPARE(w.size(), w.minimumSize());
    }

    void maximiseAndRestore()
    {
        TfrmORBA &w = *m_window;
        QToolButton *maximise = named<QToolButton>(w, "btnMaxWindow");
        // Neither the design size nor the starting position, so the later restore can only pass if
        // these bounds were really remembered.
        w.setGeometry(150, 120, 700, 450);
        QCOMPARE(maximise->text(), QString("1"));
        QTest::mouseClick(maximise, Qt::LeftButton);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QCOMPARE(maximise->text(), QString("2"));
        // The normal bounds are stored when maximising, before the geometry changes to the
        // screen's.
        QCOMPARE(w.rememberedBounds(), QRect(150, 120, 700, 450));
        const QRect screen = w.screen()->availableGeometry();
        QTRY_COMPARE(w.geometry(), screen);
        // Maximised, the frame lies beyond the screen: the panels use the whole screen.
        QCOMPARE(w.outerSize(), screen.size() + QSize(8, 8));
        QCOMPARE(named<QWidget>(w, "panelTitleBar")->mapTo(&w, QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(named<QWidget>(w, "panelTitleBar")->width(), screen.width() - 1);
        QCOMPARE(named<StatusBarPanel>(w, "panelStatus")->y(), screen.height() + 8 - 55);

        QTest::mouseClick(maximise, Qt::LeftButton);
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
        QCOMPARE(maximise->text(), QString("1"));
        QTRY_COMPARE(w.geometry(), QRect(150, 120, 700, 450));
        QCOMPARE(named<QWidget>(w, "panelTitleBar")->geometry(), QRect(0, 0, 691, 25));
        QCOMPARE(named<QWidget>(w, "panelMP")->geometry(), QRect(174, 28, 517, 364));
    }

    // A window that starts maximised has no earlier normal bounds, so rememberedBounds() is a null
    // rectangle. Restoring must then fall back to the position given to FormCreate and the design
    // size.
    void restoreAfterAMaximisedStartGivesTheDesignSize()
    {
        TfrmORBA w;
        w.setPlayerControl(new QWidget);
        w.FormCreate(60, 70, true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QCOMPARE(named<QToolButton>(w, "btnMaxWindow")->text(), QString("2"));
        QCOMPARE(w.rememberedBounds(), QRect());
        QTRY_COMPARE(w.geometry(), w.screen()->availableGeometry());

        QTest::mouseClick(named<QToolButton>(w, "btnMaxWindow"), Qt::LeftButton);
        QCOMPARE(named<QToolButton>(w, "btnMaxWindow")->text(), QString("1"));
        QTRY_COMPARE(w.geometry(), QRect(60, 70, 760, 489));
        QCOMPARE(named<QWidget>(w, "panelMP")->geometry(), QRect(174, 28, 577, 403));
    }

    // Minimising is not maximising: the button keeps its "1" and no bounds are stored.
    void minimiseLeavesGlyphAndBounds()
    {
        TfrmORBA &w = *m_window;
        QTest::mouseClick(named<QToolButton>(w, "btnMinWindow"), Qt::LeftButton);
        QVERIFY(w.windowState() & Qt::WindowMinimized);
        QCOMPARE(named<QToolButton>(w, "btnMaxWindow")->text(), QString("1"));
        QCOMPARE(w.rememberedBounds(), QRect());
    }

    // The rectangles hold for the design size only. Buttons tied to the right or bottom edge
    // follow the formulas in layout(), for example 760 - 67 = 693 for btnMinWindow and 489 - 123 =
    // 366 for btnOpenFile.
    void controlsAreNamedAndCaptioned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("btnList") << "btnList" << "&List" << QRect(65, 4, 43, 17) << true;
        QTest::newRow("btnCaption") << "btnCaption" << "&Caption" << QRect(109, 4, 43, 17) << true;
        QTest::newRow("btnFull") << "btnFull" << "&Full" << QRect(152, 4, 43, 17) << true;
        QTest::newRow("btnHelp") << "btnHelp" << "&Help" << QRect(195, 4, 43, 17) << true;
        QTest::newRow("btnMinWindow") << "btnMinWindow" << "0" << QRect(693, 4, 17, 17) << true;
        QTest::newRow("btnCloseWindow") << "btnCloseWindow" << "r" << QRect(729, 4, 17, 17) << true;
        QTest::newRow("btnMinPlayList") << "btnMinPlayList" << "0" << QRect(114, 4, 17, 17) << false;
        QTest::newRow("btnMaxPlayList") << "btnMaxPlayList" << "1" << QRect(131, 4, 17, 17) << false;
        QTest::newRow("btnClosePlayList") << "btnClosePlayList" << "r" << QRect(148, 4, 17, 17) << true;
        QTest::newRow("btnOpenFile") << "btnOpenFile" << "" << QRect(5, 366, 20, 17) << true;
        QTest::newRow("btnDeleteFile") << "btnDeleteFile" << "" << QRect(25, 366, 20, 17) << true;
        QTest::newRow("btnNewList") << "btnNewList" << "" << QRect(41, 366, 20, 17) << true;
        QTest::newRow("btnPreList") << "btnPreList" << "9" << QRect(8, 386, 15, 12) << true;
        QTest::newRow("btnPlayList") << "btnPlayList" << "4" << QRect(24, 386, 15, 12) << true;
        QTest::newRow("btnPauseList") << "btnPauseList" << ";" << QRect(40, 386, 15, 12) << true;
        QTest::newRow("btnStopList") << "btnStopList" << "<" << QRect(56, 386, 15, 12) << true;
        QTest::newRow("btnPre") << "btnPre" << "9" << QRect(8, 25, 15, 12) << true;
        QTest::newRow("btnPlay") << "btnPlay" << "4" << QRect(24, 25, 15, 12) << true;
        QTest::newRow("btnPause") << "btnPause" << ";" << QRect(40, 25, 15, 12) << true;
        QTest::newRow("btnStop") << "btnStop" << "<" << QRect(56, 25, 15, 12) << true;
    }

    void controlsAreNamedAndCaptioned()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(bool, enabled);
        auto *button = m_window->findChild<QToolButton *>(name);
        // findChild gives null when no tool button has that name, so this must come before the
        // button is used.
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->isEnabled(), enabled);
        // A button without an icon must be set to text only.
        QVERIFY(!button->icon().isNull() || button->toolButtonStyle() == Qt::ToolButtonTextOnly);
        QVERIFY(button->autoRaise());
        QVERIFY(!button->toolTip().isEmpty());
    }

    void startStateOfTheOtherControls()
    {
        TfrmORBA &w = *m_window;
        QCOMPARE(w.windowTitle(), QString("KELVO2"));
        QCOMPARE(w.objectName(), QString("frmORBA"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.acceptDrops());
        QCOMPARE(w.findChild<QLabel *>("lblKelvoLogo")->text(), QString("KELVO2"));
        QCOMPARE(w.findChild<QLabel *>("lblKelvoLogo")->pos(), QPoint(2, 6));
        QCOMPARE(named<QLabel>(w, "lblPlayList")->text(), QString("PlayList"));
        QVERIFY(named<QLabel>(w, "lblPlayList")->font().bold());
        QCOMPARE(named<QLabel>(w, "lblFileName")->text(), QString("FileName:"));
        QCOMPARE(named<QLabel>(w, "lblFileName")->pos(), QPoint(96, 24));
        QCOMPARE(named<QLabel>(w, "lblTime")->text(), QString("Time:"));
        QCOMPARE(named<QLabel>(w, "lblTime")->pos(), QPoint(224, 24));
        QVERIFY(named<QToolButton>(w, "btnSpeker")->isVisible());
        QVERIFY(named<QToolButton>(w, "btnSpekerDis")->isHidden());
        QCOMPARE(named<QSlider>(w, "trackSound")->minimum(), -3000);
        QCOMPARE(named<QSlider>(w, "trackSound")->maximum(), 0);
        QCOMPARE(named<QSlider>(w, "trackSound")->value(), 0);
        QCOMPARE(named<QSlider>(w, "trackPlayStatus")->value(), 0);
        QCOMPARE(named<QSlider>(w, "trackPlayStatus")->tickPosition(), QSlider::NoTicks);
        // Until something is opened the player widget stays hidden and the picture stands in its
        // place.
        QVERIFY(named<QWidget>(w, "MP")->isHidden());
        QCOMPARE(named<QWidget>(w, "MP")->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(named<QWidget>(w, "MP")->parentWidget(), named<QWidget>(w, "panelMP"));
        QVERIFY(named<QLabel>(w, "Image1")->isVisible());
        // The pixmap keeps its own size of 576 x 360 and is centred, not stretched to the 577 x
        // 403 panel.
        QCOMPARE(named<QLabel>(w, "Image1")->pixmap().size(), QSize(576, 360));
        QCOMPARE(named<QLabel>(w, "Image1")->alignment(), Qt::AlignCenter);
        QCOMPARE(named<PlayListBox>(w, "lstboxPlayList")->palette().color(QPalette::Base), QColor(Qt::black));
        QStringListModel entries({"/v/a.avi", "/v/b.avi"});
        named<PlayListBox>(w, "lstboxPlayList")->setModel(&entries);
        // A list view has a size hint only for a row that exists in its model, hence the two
        // entries.
        QCOMPARE(named<PlayListBox>(w, "lstboxPlayList")->sizeHintForRow(1), 13);
        QCOMPARE(named<PlayListBox>(w, "lstboxPlayList")->palette().color(QPalette::Text), QColor(0, 0xc0, 0));
        // A view does not own its model, and this one lives on the stack, so it is taken off
        // before it goes out of scope.
        named<PlayListBox>(w, "lstboxPlayList")->setModel(nullptr);
    }

    // The path is too long for its label and contains markup characters, so one name tests both
    // the shortening and the display as literal text.
    void longFileNameIsShortenedBeforeTheTime()
    {
        StatusBarPanel &status = *named<StatusBarPanel>(*m_window, "panelStatus");
        const QString path = "/home/someone/videos/a rather long folder name/<b>movie</b>.avi";
        status.setFileName(path);
        // The shortening must keep the end of the path, where the file name is.
        QVERIFY(named<QLabel>(status, "lblFileName")->text().endsWith("movie</b>.avi"));
        QVERIFY(named<QLabel>(status, "lblFileName")->fontMetrics().horizontalAdvance(named<QLabel>(status, "lblFileName")->text())
                <= named<QLabel>(status, "lblFileName")->width());
        QVERIFY(named<QLabel>(status, "lblFileName")->geometry().right() < named<QLabel>(status, "lblTime")->x());
        QCOMPARE(named<QLabel>(status, "lblFileName")->textFormat(), Qt::PlainText);
        // Qt may treat tooltip text as rich text, so the angle brackets have to be escaped there,
        // while the plain-text label shows them as they are.
        QVERIFY(named<QLabel>(status, "lblFileName")->toolTip().contains("&lt;b&gt;movie&lt;/b&gt;.avi"));
    }

private:
    // Owned by the test and replaced by init() for every run.
    std::unique_ptr<TfrmORBA> m_window;
    QWidget *m_player = nullptr;
    // Outlives the individual windows, so init() attaches it to each new one.
    CommandRecorder m_commands;
};

// Creates the QApplication and runs the private slots. The moc include is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(OrbaLayoutTest)
#include "tst_orbalayout.moc"

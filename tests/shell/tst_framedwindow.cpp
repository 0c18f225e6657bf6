// SPDX-License-Identifier: GPL-3.0-or-later
// The framed main window both programs can use, on the offscreen platform (no window manager:
// the window follows the pointer by hand): its outer rectangle, the client inside the frame, a
// drag on the frame resizing it within its smallest size, a drag on the bare client moving it,
// and a press alone moving nothing.
#include "FramedWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace {

// Sends pointer events to a frameless window and compares its geometry and cursor with values
// worked out from a frame 4 pixels wide. Each test row gets a new window at (100, 100), 500 by
// 400. A drag is a press, moves sent by hand with the left button marked as held, and a release.
// Positions are kept as global ones and mapped to the receiving widget for each event, because the
// window may have moved under the pointer since the last.
void dragTo(QWidget *widget, const QPoint &globalPos)
{
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(globalPos), globalPos, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

class Window : public FramedWindow {
public:
    int layouts = 0;

protected:
    void clientResized() override { ++layouts; }
};

} // namespace

class FramedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The assignment destroys the window of the row before, so no geometry, half-done drag or
        // cursor carries over.
        m_window = std::make_unique<Window>();
        m_window->setMinimumSize(300, 200);
        m_window->setGeometry(100, 100, 500, 400);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void clientInsideTheFrame()
    {
        Window &w = *m_window;
        // The frame takes 4 pixels on each side: 500 - 8 = 492 and 400 - 8 = 392.
        QCOMPARE(w.client()->geometry(), QRect(4, 4, 492, 392));
        QCOMPARE(w.outerSize(), QSize(500, 400));
        QCOMPARE(w.outerGeometry(), QRect(100, 100, 500, 400));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);

        // Maximised the frame lies beyond the screen: the client fills the window.
        const int before = w.layouts;
        w.setWindowState(Qt::WindowMaximized);
        const QRect screen = w.screen()->availableGeometry();
        QTRY_COMPARE(w.geometry(), screen);
        QCOMPARE(w.client()->geometry(), QRect(QPoint(0, 0), screen.size()));
        // The outer rectangle still counts the frame, now outside the widget: 8 larger each way,
        // starting 4 up and left of the screen.
        QCOMPARE(w.outerSize(), screen.size() + QSize(8, 8));
        QCOMPARE(w.outerGeometry().topLeft(), screen.topLeft() - QPoint(4, 4));
        QVERIFY(w.layouts > before);
    }

    // An edge follows one axis: 40 at the right widens 500 to 540 and the 9 down is dropped. The
    // opposite edge stays: -30 at the left gives x 70 and width 530, the right still at 600. The
    // press at x 8 is past the frame's 4 pixels yet takes the corner, so both sides move.
    void frameResizesAndClientMoves_data()
    {
        QTest::addColumn<QPoint>("press");  // in the window
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("right edge") << QPoint(498, 200) << QPoint(40, 9) << QRect(100, 100, 540, 400);
        QTest::newRow("left edge") << QPoint(1, 200) << QPoint(-30, 0) << QRect(70, 100, 530, 400);
        QTest::newRow("top edge, near a corner") << QPoint(8, 1) << QPoint(10, -20) << QRect(110, 80, 490, 420);
        QTest::newRow("bottom right corner, to the smallest") << QPoint(499, 399) << QPoint(-600, -600)
                                                              << QRect(100, 100, 300, 200);
        QTest::newRow("bare client") << QPoint(200, 200) << QPoint(12, 34) << QRect(112, 134, 500, 400);
        QTest::newRow("less than the drag distance") << QPoint(200, 200) << QPoint(1, 1) << QRect(100, 100, 500, 400);
    }

    void frameResizesAndClientMoves()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, travel);
        QFETCH(QRect, geometry);
        Window &w = *m_window;
        // childAt() is null on the frame, where the window itself takes the events.
        QWidget *target = w.childAt(press) ? w.childAt(press) : &w;
        const QPoint global = w.mapToGlobal(press);
        QTest::mousePress(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
        QCOMPARE(w.geometry(), QRect(100, 100, 500, 400));  // a press alone moves nothing
        dragTo(target, global + travel);
        QTRY_COMPARE(w.geometry(), geometry);
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(global + travel));
        // This move still claims the left button is held, so the drag has to end with the release,
        // not with the button state.
        dragTo(target, global + travel + QPoint(50, 50));  // after the release: nothing
        QCOMPARE(w.geometry(), geometry);
    }

    void pointerShowsTheFramesResizeShape_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Qt::CursorShape>("shape");
        QTest::newRow("left") << QPoint(1, 200) << Qt::SizeHorCursor;
        QTest::newRow("bottom") << QPoint(200, 398) << Qt::SizeVerCursor;
        QTest::newRow("top left corner") << QPoint(2, 2) << Qt::SizeFDiagCursor;
        // Column 495 lies just outside the right strip, 496 to 499, and still counts as the
        // corner.
        QTest::newRow("top right, along the top") << QPoint(495, 1) << Qt::SizeBDiagCursor;
        QTest::newRow("inside") << QPoint(200, 200) << Qt::ArrowCursor;
    }

    void pointerShowsTheFramesResizeShape()
    {
        QFETCH(QPoint, at);
        QFETCH(Qt::CursorShape, shape);
        Window &w = *m_window;
        QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QWidget *target = w.childAt(at) ? w.childAt(at) : &w;
        // The window gets the hover, but the shape is read from the widget under the point:
        // without a cursor of its own it shows its parent's.
        QApplication::sendEvent(&w, &move);
        QCOMPARE(target->cursor().shape(), shape);
    }

private:
    std::unique_ptr<Window> m_window;
};

QTEST_MAIN(FramedWindowTest)
#include "tst_framedwindow.moc"

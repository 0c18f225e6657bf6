// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window system would not place the caption window or leave its black out (weston's
// XWayland, told by its window manager's name): the caption is drawn inside the video window.
// Under Xvfb with a stand-in for that window manager (a check window named "Weston WM" on the
// root), and with none (floating windows honoured). The caption window stays off the screen
// while the program shows it; the video window's own pixels show the caption's white text where
// the caption window would be, and the video elsewhere.
#include "CaptionInVideo.h"
#include "CaptionWindow.h"
#include "WindowSystemChecks.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <xcb/xcb.h>

namespace {

// Names the display's window manager as weston's XWayland does: a check window on the root.
void pretendWestonWindowManager()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t check = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    auto atom = [&](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply->atom;
        free(reply);
        return a;
    };
    const xcb_atom_t supporting = atom("_NET_SUPPORTING_WM_CHECK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, check, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, 9,
                        "Weston WM");
    xcb_flush(connection);
    // The connection stays: the window goes with it.
}

// A stand-in for the film: a plain dark-green picture.
class Video : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 80, 0)); }
};

int whitePixels(const QImage &image, const QRect &area)
{
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) > 200)
                ++white;
    return white;
}

} // namespace

class CaptionInVideoTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAWindowManagerFloatingWindowsAreHonoured()
    {
        QVERIFY(windowManagerName().isEmpty());
        QVERIFY(floatingWindowsHonoured());  // asked once: the answer holds for the run
    }

    void theCaptionIsDrawnInsideTheVideo()
    {
        pretendWestonWindowManager();
        QCOMPARE(windowManagerName(), QString("Weston WM"));

        Video video;
        video.setGeometry(100, 100, 640, 360);
        video.show();
        QVERIFY(QTest::qWaitForWindowExposed(&video));
        CaptionWindow caption;
        caption.holdOffScreen(true);
        caption.setGeometry(100, 300, 640, 120);  // over the video's lower part
        caption.setCaptionText("자막이 보입니까");
        caption.show();
        QVERIFY(caption.isShown());
        QVERIFY(!caption.isVisible());  // never mapped: no white box in a corner
        CaptionInVideo inVideo(caption, video);

        QTRY_VERIFY(!inVideo.drawnRect().isEmpty());
        const QRect drawn = inVideo.drawnRect();
        QVERIFY2(QRect(0, 200, 640, 120).contains(drawn), qPrintable(QString("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        const QImage shown = video.grab().toImage();
        QVERIFY(whitePixels(shown, drawn) > 50);                    // the text
        QCOMPARE(shown.pixel(10, 10), QColor(0, 80, 0).rgb());      // the film elsewhere
        QCOMPARE(shown.pixel(drawn.left() - 1, drawn.center().y()), QColor(0, 80, 0).rgb());  // no black band

        // The caption commands go on working: new text, another place, hidden.
        caption.setCaptionText("");
        QTRY_VERIFY(inVideo.drawnRect().isEmpty());
        caption.setCaptionText("둘째 줄");
        caption.move(100, 150);
        QTRY_VERIFY(!inVideo.drawnRect().isEmpty() && inVideo.drawnRect().top() < 120);
        caption.hide();
        QTRY_VERIFY(inVideo.drawnRect().isEmpty());
        QCOMPARE(whitePixels(video.grab().toImage(), QRect(0, 0, 640, 360)), 0);
    }
};

QTEST_MAIN(CaptionInVideoTest)
#include "tst_captioninvideo.moc"

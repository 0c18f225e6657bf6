// SPDX-License-Identifier: GPL-3.0-or-later
// orba's main layout at any outer size, with the list and without, and where full-screen mode
// puts the video and the overlay bars and when a pointer move reveals them.
#include "ClassicGeometry.h"

#include <QTest>

class ClassicGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void mainLayout_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<int>("lastVideoTop");
        QTest::addColumn<QRect>("title");  // pos and width; the height is the panel's own
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QRect>("video");
        QTest::addColumn<QRect>("status");
        // The design size: title 25, status 46, list 169 wide.
        QTest::newRow("design, list") << QSize(760, 489) << true << 0 << QRect(0, 0, 751, 25)
                                      << QRect(0, 28, 169, 403) << QRect(174, 28, 577, 403)
                                      << QRect(0, 434, 751, 46);
        QTest::newRow("wider and taller") << QSize(1000, 700) << true << 28 << QRect(0, 0, 991, 25)
                                          << QRect(0, 28, 169, 614) << QRect(174, 28, 817, 614)
                                          << QRect(0, 645, 991, 46);
        // Without the list the video spans the whole width from the last top the list gave it.
        QTest::newRow("design, no list") << QSize(760, 489) << false << 28 << QRect(0, 0, 751, 25)
                                         << QRect() << QRect(0, 28, 760, 403) << QRect(0, 434, 751, 46);
        QTest::newRow("no list, never laid out with it") << QSize(760, 489) << false << 0
                                                         << QRect(0, 0, 751, 25) << QRect()
                                                         << QRect(0, 0, 760, 403) << QRect(0, 406, 751, 46);
        // Maximised on a 1600 × 1200 screen: the outer size is the screen plus the frame.
        QTest::newRow("maximised") << QSize(1608, 1208) << true << 28 << QRect(0, 0, 1599, 25)
                                   << QRect(0, 28, 169, 1122) << QRect(174, 28, 1425, 1122)
                                   << QRect(0, 1153, 1599, 46);
    }

    void mainLayout()
    {
        QFETCH(QSize, outer);
        QFETCH(bool, listShown);
        QFETCH(int, lastVideoTop);
        QFETCH(QRect, title);
        QFETCH(QRect, list);
        QFETCH(QRect, video);
        QFETCH(QRect, status);
        const ClassicLayout layout = classicLayout({.outer = outer, .titleHeight = 25, .statusHeight = 46,
                                                    .listWidth = 169, .listShown = listShown,
                                                    .lastVideoTop = lastVideoTop});
        QCOMPARE(QRect(layout.titlePos, QSize(layout.titleWidth, 25)), title);
        if (listShown)
            QCOMPARE(layout.list, list);
        QCOMPARE(layout.video, video);
        QCOMPARE(QRect(layout.statusPos, QSize(layout.statusWidth, 46)), status);
        QCOMPARE(layout.videoTop, video.top());
    }

    void fullScreen()
    {
        // The video panel is the screen, exactly.
        QCOMPARE(fullScreenVideoRect(QSize(1600, 1200)), QRect(0, 0, 1600, 1200));

        // The bars on the seen window, at its top and its bottom, as wide as it.
        const OverlayPlaces places = overlayPlaces(QRect(0, 0, 1600, 1200), 26, 48);
        QCOMPARE(places.title, QRect(0, 0, 1600, 26));
        QCOMPARE(places.status, QRect(0, 1152, 1600, 48));
        const OverlayPlaces offset = overlayPlaces(QRect(1600, 30, 1280, 994), 26, 48);
        QCOMPARE(offset.title, QRect(1600, 30, 1280, 26));
        QCOMPARE(offset.status, QRect(1600, 976, 1280, 48));

        // The title panel follows the main window's outer width, the status panel its bar's.
        QCOMPARE(overlayTitlePanelWidth(1608), 1599);
        QCOMPARE(overlayStatusPanelWidth(1600), 1591);
    }

    void reveal_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("revealed");
        // Title bar 25 high, status panel at 1153 in the last normal layout.
        QTest::newRow("top edge") << 0 << true;
        QTest::newRow("last line of the title") << 24 << true;
        QTest::newRow("title's height") << 25 << false;
        QTest::newRow("middle") << 600 << false;
        QTest::newRow("status top") << 1153 << false;
        QTest::newRow("below the status top") << 1154 << true;
        QTest::newRow("above the video") << -1 << true;
    }

    void reveal()
    {
        QFETCH(int, y);
        QFETCH(bool, revealed);
        QCOMPARE(overlaysRevealedAt(y, 25, 1153), revealed);
    }
};

QTEST_APPLESS_MAIN(ClassicGeometryTest)
#include "tst_classicgeometry.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// When pointer moves reveal or hide orbik's bars, where the bars go over the video window, and
// the play list window's layout at any height.
#include "BarGeometry.h"

#include <QTest>

#include <span>

// Checks the bars' geometry as plain arithmetic: sizes and points go in, reactions and rectangles
// come out, and no window is created. Table rows feed barReaction(), barPlaces() and
// ListWindowLayout::at(), mostly at the exact values where the answer changes. The remaining tests
// compare the computed list layout with its design constants and check the fixed control tables
// for overlaps. Declaring the metatype lets BarReaction be a column of test data, and it has to
// come before the first use as one.
Q_DECLARE_METATYPE(BarReaction)

namespace {

// Each control of a window lies inside it and apart from the others; buttons are the bar
// buttons with a tool tip.
void checkControls(std::span<const BarControl> controls, QSize client)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const BarControl &c = controls[i];
        // A control without a size gets one pixel at its position, because an empty rectangle is
        // contained in nothing and would fail the check below wherever it stood.
        const QRect place(c.pos, c.size.isEmpty() ? QSize(1, 1) : c.size);
        QVERIFY2(QRect(QPoint(0, 0), client).contains(place), c.name);
        if (QByteArray(c.name).startsWith("btn")) {
            QCOMPARE(c.size, QSize(24, 24));
            // The pointer is tested before it is read, so a missing hint and an empty one both
            // fail with the button's name.
            QVERIFY2(c.hint && *c.hint, c.name);
        }
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!place.intersects(controls[j].geometry()),
                     QByteArray(c.name) + " overlaps " + controls[j].name);
    }
}

} // namespace

class BarGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void pointerMoves_data()
    {
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QPoint>("pointer");
        // Two expected reactions for each point, since the same move can mean different things:
        // outside the zone it does nothing to hidden bars but hides shown ones.
        QTest::addColumn<BarReaction>("titleHidden"); // what the move does while the bars are hidden
        QTest::addColumn<BarReaction>("titleShown");  // and while they show
        const auto show = BarReaction::PlaceAndShow, hide = BarReaction::Hide, none = BarReaction::Nothing;
        const QSize video(800, 600);
        // The height of 300 is far from the top and bottom zones, so x alone decides: the left
        // zone is x below 200.
        QTest::newRow("x 199 is in the zone") << video << QPoint(199, 300) << show << show;
        QTest::newRow("x 200 is not") << video << QPoint(200, 300) << none << hide;
        QTest::newRow("y 39 is in the zone") << video << QPoint(400, 39) << show << show;
        QTest::newRow("y 40 is not") << video << QPoint(400, 40) << none << hide;
        // With H 600 the limit is 600 - 70 = 530, which is still outside; the bottom zone starts
        // at 531.
        QTest::newRow("y H-70 is not") << video << QPoint(400, 530) << none << hide;
        QTest::newRow("y H-69 is in the zone") << video << QPoint(400, 531) << show << show;
        QTest::newRow("corner") << video << QPoint(0, 0) << show << show;
        QTest::newRow("past the left edge while dragging") << video << QPoint(-30, 300) << show << show;
        // Too small for the bars: the zone does nothing, not even hide them...
        QTest::newRow("W 640") << QSize(640, 600) << QPoint(100, 300) << none << none;
        // Both limits are strict: the video must be wider than 640 and higher than 480 before the
        // zone shows anything.
        QTest::newRow("W 641") << QSize(641, 600) << QPoint(100, 300) << show << show;
        QTest::newRow("H 480") << QSize(800, 480) << QPoint(100, 300) << none << none;
        QTest::newRow("H 481") << QSize(800, 481) << QPoint(100, 300) << show << show;
        // ...but the centre still hides bars that show.
        QTest::newRow("small window, centre") << QSize(640, 480) << QPoint(320, 240) << none << hide;
        // Full screen: the zone follows the screen's height.
        QTest::newRow("full screen, y H-69") << QSize(1920, 1080) << QPoint(960, 1011) << show << show;
        QTest::newRow("full screen, y H-70") << QSize(1920, 1080) << QPoint(960, 1010) << none << hide;
    }

    void pointerMoves()
    {
        QFETCH(QSize, video);
        QFETCH(QPoint, pointer);
        QFETCH(BarReaction, titleHidden);
        QFETCH(BarReaction, titleShown);
        QCOMPARE(barReaction(pointer, video, false), titleHidden);
        QCOMPARE(barReaction(pointer, video, true), titleShown);
    }

    void barPlaces_data()
    {
        QTest::addColumn<QRect>("video");
        QTest::addColumn<QPoint>("title");
        QTest::addColumn<QPoint>("list");
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<QPoint>("control");
        // Worked from the video's corner (100, 50): title bar 4 in and 4 down, list 64 down, list
        // height 600 - 160 = 440, control bar 68 above the bottom edge, 650 - 68 = 582.
        QTest::newRow("window") << QRect(100, 50, 800, 600) << QPoint(104, 54) << QPoint(104, 114)
                                << 440 << QPoint(104, 582);
        QTest::newRow("smallest that shows bars") << QRect(0, 0, 641, 481) << QPoint(4, 4)
                                                  << QPoint(4, 64) << 321 << QPoint(4, 413);
        // Negative corners are carried through and not clamped to the screen, so the bars stay
        // fixed to the video: -50 + 4 = -46.
        QTest::newRow("partly off the screen") << QRect(-50, -20, 900, 700) << QPoint(-46, -16)
                                               << QPoint(-46, 44) << 540 << QPoint(-46, 612);
        QTest::newRow("full screen") << QRect(0, 0, 1920, 1080) << QPoint(4, 4) << QPoint(4, 64)
                                     << 920 << QPoint(4, 1012);
        QTest::newRow("full screen on a second screen")
            << QRect(1920, 0, 1280, 1024) << QPoint(1924, 4) << QPoint(1924, 64) << 864
            << QPoint(1924, 956);
    }

    void barPlaces()
    {
        QFETCH(QRect, video);
        QFETCH(QPoint, title);
        QFETCH(QPoint, list);
        QFETCH(int, listHeight);
        QFETCH(QPoint, control);
        for (const bool listVisible : {true, false}) {
            // The leading :: is needed because this test slot has the same name as the function it
            // calls.
            const BarPlaces places = ::barPlaces(video, listVisible);
            QCOMPARE(places.titleBar, title);
            QCOMPARE(places.listWindow, list);
            QCOMPARE(places.listWindowHeight, listHeight);
            QCOMPARE(places.controlBar, control);
            // The list window comes with the other two only while list-visible.
            QCOMPARE(places.showListWindow, listVisible);
        }
    }

    void listWindowLayout_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<int>("bottomPictureTop");
        QTest::addColumn<int>("buttonsTop");
        // From a height of 200: the list gets 200 - 64 = 136, the bottom picture starts at 200 -
        // 32 = 168, and the buttons sit 8 below that at 176.
        QTest::newRow("200 high") << 200 << 136 << 168 << 176;
        QTest::newRow("design height") << 327 << 263 << 295 << 303;
        // 920 is the list height that barPlaces() gives for a 1920 by 1080 video.
        QTest::newRow("under a full-screen video") << 920 << 856 << 888 << 896;
        // 40 - 64 would be negative, so the list height stops at 0. The bottom picture still keeps
        // to the lower edge and then overlaps the top one.
        QTest::newRow("shorter than both pictures") << 40 << 0 << 8 << 16;
    }

    void listWindowLayout()
    {
        QFETCH(int, height);
        QFETCH(int, listHeight);
        QFETCH(int, bottomPictureTop);
        QFETCH(int, buttonsTop);
        const ListWindowLayout::Places at = ListWindowLayout::at(height);
        QCOMPARE(at.lstPlayList, QRect(0, 32, 200, listHeight));
        QCOMPARE(at.imgList1, QRect(0, 0, 210, 32));
        QCOMPARE(at.imgList2, QRect(0, bottomPictureTop, 210, 32));
        QCOMPARE(at.btnAddFile, QRect(8, buttonsTop, 24, 24));
        QCOMPARE(at.btnRemoveFile, QRect(32, buttonsTop, 24, 24));
        QCOMPARE(at.btnNewList, QRect(56, buttonsTop, 24, 24));
        QCOMPARE(at.btnPlayListClose, QRect(160, 8, 24, 24));
    }

    void listWindowLayoutAtDesignHeightIsTheDesign()
    {
        using namespace ListWindowLayout;
        // The call is qualified because the new variable already hides the function of the same
        // name within its own initialiser.
        const Places at = ListWindowLayout::at(kDesignHeight);
        QCOMPARE(at.lstPlayList, lstPlayList.geometry());
        QCOMPARE(at.btnAddFile, btnAddFile.geometry());
        QCOMPARE(at.btnRemoveFile, btnRemoveFile.geometry());
        QCOMPARE(at.btnNewList, btnNewList.geometry());
        QCOMPARE(at.btnPlayListClose, btnPlayListClose.geometry());
    }

    void skinPicturesOfAnyHeightLieAlongTheirEdges()
    {
        // The extra arguments are the heights of the top and bottom pictures. The bottom one
        // starts at 300 - 45 = 255, while the list still begins at 32 and is 300 - 64 = 236 high.
        const ListWindowLayout::Places at = ListWindowLayout::at(300, 20, 45);
        QCOMPARE(at.imgList1, QRect(0, 0, 210, 20));
        QCOMPARE(at.imgList2, QRect(0, 255, 210, 45));
        QCOMPARE(at.lstPlayList, QRect(0, 32, 200, 236)); // the list keeps its place
    }

    void everyControlLiesInsideItsWindowApartFromTheOthers()
    {
        // A failed check returns from checkControls() only, so the other windows are still checked
        // in the same run.
        checkControls(ControlBarLayout::kControls, ControlBarLayout::kClientSize);
        checkControls(TitleBarLayout::kControls, TitleBarLayout::kClientSize);
        checkControls(ListWindowLayout::kControls, ListWindowLayout::kDesignClientSize);
    }
};

QTEST_APPLESS_MAIN(BarGeometryTest)

#include "tst_bargeometry.moc"

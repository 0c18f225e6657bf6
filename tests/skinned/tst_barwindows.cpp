// SPDX-License-Identifier: GPL-3.0-or-later
// orbik's three bar windows as views: every control at its place with its name, tool tip, font
// and command; bars the program moves never ask for a seek or a volume, the user's moves do;
// the play list window's layout follows its height; long file names are cut at the label's
// edge; skin pictures are drawn unstretched where they belong, and a missing one leaves the
// controls alone; the button pictures never use the see-through black; the list box is bound
// to the play list and carries the list menu.
#include "Controls.h"
#include "MenuRows.h"
#include "OutlinedText.h"
#include "PlayList.h"
#include "PlayListBox.h"
#include "SkinnedControls.h"
#include "Skins.h"
#include "UnitORBIKctrl.h"
#include "UnitORBIKlist.h"
#include "UnitORBIKtitle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTextBoundaryFinder>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

#include <memory>
#include <optional>

// Each test makes its own Bars, so the three windows, their controls and the list of asked
// commands start fresh. Commands from all three windows run through one handler into Bars::asked,
// and comparing that whole list with an expected one catches missing, extra and misordered
// commands alike. Controls are found by object name and driven with QTest's mouse and key events
// or through the windows' own setters. What appears on screen is judged from grabbed pixels, where
// pure black stands for see-through, so the windows must be shown and, for the list, given a turn
// of the event loop first. The metatype lets an optional command be a column of test data.
Q_DECLARE_METATYPE(std::optional<Command>)

namespace {

const QRgb kLime = qRgb(0, 255, 0);

// The default area, with its size of -1 by -1, makes QWidget::grab take the whole widget. The
// conversion to RGB32 gives each pixel full alpha, so pixel() can be compared directly with a
// qRgb() value.
QImage grabbed(QWidget &widget, const QRect &area = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    return widget.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage solid(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The area is first cut to the image, so pixel() is never asked for a point outside it. An area
// wholly outside leaves nothing to scan and gives false.
bool anyPixel(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

// The weights add up to 100, so the result stays within 0 to 255, rounded down. Pure lime gives
// 255 * 59 / 100 = 150 and mid-grey 128 gives 128, which is what the thresholds in the tests are
// measured against.
int luma(QRgb p)
{
    return (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
}

// The three windows, each asking its commands of one recording handler.
struct Bars {
    // The order of these members matters: the list and the handler that fills it are made before
    // the windows that receive the handler, and outlive them on the way out. The handler holds
    // this, so a Bars must not be copied or moved.
    QList<Command> asked;
    CommandHandler record = [this](Command command) { asked << command; };
    Tfrmorbikctrl ctrl{record};
    Tfrmorbiktitle title{record};
    Tfrmorbiklist list{record};

    // Any name that is neither the control nor the title window's falls through to the list
    // window.
    QWidget &window(const QString &name)
    {
        if (name == ctrl.objectName())
            return ctrl;
        if (name == title.objectName())
            return title;
        return list;
    }
    void show()
    {
        // The casts give the three different window classes one pointer type, without which the
        // braced list would not compile.
        for (QWidget *w : {static_cast<QWidget *>(&ctrl), static_cast<QWidget *>(&title),
                           static_cast<QWidget *>(&list)}) {
            w->show();
            // Mouse events and grabs in the tests rely on the windows being on screen, so each is
            // waited for before the next is shown.
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
    }
};

} // namespace

class BarWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void windowsAreNamedSeeThroughFloatingWindowsHiddenWhenMade()
    {
        Bars bars;
        const struct {
            QWidget *window;
            const char *name;
            QSize size;
            int fontPixels;
        } windows[] = {
            {&bars.ctrl, "frmorbikctrl", {570, 71}, 13},
            {&bars.title, "frmorbiktitle", {826, 35}, 11},
            {&bars.list, "frmorbiklist", {210, 327}, 11},
        };
        // A font set in points would report a pixel size of -1, so the last check also proves that
        // the size was given in pixels. testFlags() wants both flags at once, not just one of
        // them.
        for (const auto &w : windows) {
            QCOMPARE(w.window->objectName(), QString::fromLatin1(w.name));
            QCOMPARE(w.window->windowTitle(), QString::fromLatin1(w.name));
            QCOMPARE(w.window->size(), w.size);
            QVERIFY(w.window->isHidden());
            QVERIFY(w.window->isWindow());
            QVERIFY(w.window->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
            QVERIFY(qobject_cast<ColourKeyWindow *>(w.window));
            QCOMPARE(w.window->font().pixelSize(), w.fontPixels);
        }
        // Building the windows sets up sliders and buttons, and none of that may reach the command
        // handler.
        QVERIFY(bars.asked.isEmpty());
    }

    void everyControlAtItsPlaceAsksItsCommand_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<std::optional<Command>>("command");
        // The control's name doubles as the row's tag, so a failure names its control. This works
        // because no name occurs in two of the windows.
        const auto row = [](const char *window, const char *name, QRect geometry, const char *toolTip,
                            std::optional<Command> command) {
            QTest::addRow("%s", name) << QString::fromLatin1(window) << QString::fromLatin1(name)
                                      << geometry << QString::fromLatin1(toolTip) << command;
        };
        // Sliders, labels, pictures and the list box carry no command here: for them the test ends
        // after the place and the tool tip.
        const std::nullopt_t none = std::nullopt;
        row("frmorbikctrl", "btnPrev", {0, 16, 24, 24}, "Play previous List", Command::PlayPrevious);
        row("frmorbikctrl", "btnPlay", {24, 16, 24, 24}, "Play current List", Command::PlayOrResume);
        row("frmorbikctrl", "btnPause", {48, 16, 24, 24}, "Pause", Command::PausePlayback);
        row("frmorbikctrl", "btnStop", {72, 16, 24, 24}, "Stop", Command::StopPlayback);
        row("frmorbikctrl", "btnNext", {96, 16, 24, 24}, "Play Next", Command::PlayNext);
        row("frmorbikctrl", "btnSound", {152, 16, 24, 24}, "Sound On/Off", Command::ToggleMute);
        row("frmorbikctrl", "trackSound", {184, 24, 73, 12}, "", none);
        row("frmorbikctrl", "trackMoviePos", {5, 43, 289, 12}, "", none);
        row("frmorbiktitle", "btnList", {104, 8, 24, 24}, "List Box On/Off", Command::ToggleListPanel);
        row("frmorbiktitle", "btnCaption", {136, 8, 24, 24}, "Caption On/Off", Command::ToggleCaptions);
        row("frmorbiktitle", "btnFullScr", {168, 8, 24, 24}, "Full Screen On/Off", Command::ToggleFullScreen);
        row("frmorbiktitle", "btnSkin", {200, 8, 24, 24}, "Skin Change", Command::ChooseSkin);
        row("frmorbiktitle", "btnHelp", {232, 8, 24, 24}, "Online Help", Command::OpenOnlineHelp);
        row("frmorbiktitle", "btnClose", {264, 8, 24, 24}, "Close KELVO2000", Command::CloseMainWindow);
        row("frmorbiktitle", "lblFileName", {403, 8, 141, 25}, "", none);
        row("frmorbiktitle", "lblMessage", {555, 8, 262, 25}, "", none);
        // Two buttons ask for the same toggle: btnList in the title window and this one inside the
        // list window itself.
        row("frmorbiklist", "btnPlayListClose", {160, 8, 24, 24}, "Hide PlayList", Command::ToggleListPanel);
        // The places fit the window's size as made, 210 by 327: the list box spans 32 to 295, the
        // lower picture 295 to 327, and these buttons end at the bottom edge, 303 + 24 = 327.
        row("frmorbiklist", "btnAddFile", {8, 303, 24, 24}, "Add File", Command::AddFiles);
        row("frmorbiklist", "btnRemoveFile", {32, 303, 24, 24}, "Remove File in List", Command::RemoveSelected);
        row("frmorbiklist", "btnNewList", {56, 303, 24, 24}, "Clear List", Command::ClearList);
        row("frmorbiklist", "lstPlayList", {0, 32, 200, 263}, "", none);
        row("frmorbiklist", "imgList1", {0, 0, 210, 32}, "", none);
        row("frmorbiklist", "imgList2", {0, 295, 210, 32}, "", none);
    }

    void everyControlAtItsPlaceAsksItsCommand()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, toolTip);
        QFETCH(std::optional<Command>, command);
        Bars bars;
        bars.show();
        // The place is relative to the control's parent, so it holds wherever the window system
        // puts the window.
        QWidget *control = named<QWidget>(bars.window(window), name);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->toolTip(), toolTip);
        if (!command)
            return;
        auto *button = qobject_cast<QToolButton *>(control);
        QVERIFY(button);
        QCOMPARE(button->font().pixelSize(), 16);
        QTest::mouseClick(button, Qt::LeftButton);
        // The whole list is compared, so a click that asked twice, or asked something else as
        // well, fails too.
        QCOMPARE(bars.asked, QList<Command>{*command});
    }

    void labelsAndListAreLimeOnBlackInTheirFonts()
    {
        Bars bars;
        const struct {
            QWidget *window;
            const char *name;
            int pixels;
            bool bold;
        } texts[] = {
            {&bars.ctrl, "lblTime", 13, true},
            {&bars.title, "lblFileName", 13, true},
            {&bars.title, "lblMessage", 13, false},
            {&bars.list, "lstPlayList", 12, true},
        };
        for (const auto &text : texts) {
            QWidget *control = named<QWidget>(*text.window, text.name);
            QCOMPARE(control->font().pixelSize(), text.pixels);
            QCOMPARE(control->font().bold(), text.bold);
            // A QLabel paints with the WindowText and Window roles, an item view with Text and
            // Base, so the roles to look at depend on the kind of control.
            const QPalette::ColorRole ink = qobject_cast<QLabel *>(control) ? QPalette::WindowText : QPalette::Text;
            const QPalette::ColorRole paper = qobject_cast<QLabel *>(control) ? QPalette::Window : QPalette::Base;
            QCOMPARE(control->palette().color(ink).rgb(), kLime);
            QCOMPARE(control->palette().color(paper).rgb(), qRgb(0, 0, 0));
        }
        // Only the position is fixed for this label. Its size follows its text, which is why it is
        // checked against the size hint after setTime().
        QCOMPARE(named<QLabel>(bars.ctrl, "lblTime")->pos(), QPoint(304, 40));
        bars.ctrl.setTime(QStringLiteral("Time: 1.50/3.00"));
        QLabel *time = named<QLabel>(bars.ctrl, "lblTime");
        QCOMPARE(time->size(), time->sizeHint());

        PlayList entries;
        // The names go in out of order: finding a.avi in row 0 below shows that the play list
        // sorts them. At least one entry is needed anyway, since sizeHintForRow() gives -1 for a
        // row that does not exist.
        entries.addEntries({"/m/b.avi", "/m/a.avi"});
        bars.list.setPlayList(&entries);
        auto *box = named<PlayListBox>(bars.list, "lstPlayList");
        QCOMPARE(box->sizeHintForRow(0), 13);
        QCOMPARE(box->model()->index(0, 0).data().toString(), QStringLiteral("/m/a.avi"));
    }

    // The texts lie on see-through black: each stroke is ringed by near-black, which stays, so
    // they read over bright film too.
    void textsAreOutlinedSoTheyReadOverAnyPicture()
    {
        Bars bars;
        bars.show();
        bars.ctrl.setTime(QStringLiteral("Time: 1.50/3.00"));
        bars.title.setFileName(QStringLiteral("/m/영화.avi"));
        bars.title.setMessage(QStringLiteral("자막크기: 21"));
        PlayList entries;
        entries.addEntries({"/m/b.avi", "/m/a.avi"});
        bars.list.setPlayList(&entries);
        QTest::qWait(50); // the list lays out its rows in a later event-loop turn
        const struct {
            QWidget *window;
            const char *name;
        } texts[] = {{&bars.ctrl, "lblTime"}, {&bars.title, "lblFileName"},
                     {&bars.title, "lblMessage"}, {&bars.list, "lstPlayList"}};
        for (const auto &text : texts) {
            QWidget *control = named<QWidget>(*text.window, text.name);
            // The window is grabbed, not the control alone, so the pixels show the text together
            // with what lies behind it.
            const QImage own = grabbed(*text.window, control->geometry());
            int lime = 0, outline = 0;
            for (int y = 0; y < own.height(); ++y) {
                for (int x = 0; x < own.width(); ++x) {
                    const QRgb p = own.pixel(x, y);
                    // Near-black is any colour that is not exactly zero but darker than 24. The
                    // mask drops the alpha byte, which is never zero in these images.
                    if ((p & 0xffffff) != 0 && luma(p) < 24)
                        ++outline;
                    // The test for lime is loose, to take in smoothed edges of strokes: green
                    // above 128 with red below 100.
                    if (!(qGreen(p) > 128 && qRed(p) < 100))
                        continue;
                    ++lime;
                    // All eight neighbours are looked at, diagonals included, because one pure
                    // black pixel touching a stroke would let the film show right beside the text.
                    // Neighbours beyond the control's edge are skipped.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (own.rect().contains(x + dx, y + dy))
                                QVERIFY2((own.pixel(x + dx, y + dy) & 0xffffff) != 0,
                                         qPrintable(QStringLiteral("%1: text at %2,%3 touches the see-through black")
                                                        .arg(text.name).arg(x).arg(y)));
                }
            }
            // Without a least amount of text, a control that drew nothing would pass the loop
            // above. The outline must also amount to more than half the text's pixels.
            QVERIFY2(lime > 20 && outline > lime / 2, qPrintable(QStringLiteral("%1: %2 text, %3 outline")
                                                                   .arg(text.name).arg(lime).arg(outline)));
        }
    }

    // Underscores lie below the letters' baseline, at the foot of the 13-pixel rows: they show,
    // over their outline, on a row with another below it and on the selected row too.
    void underscoresInEntriesShow()
    {
        Bars bars;
        bars.show();
        PlayList entries;
        bars.list.setPlayList(&entries);
        auto *box = named<PlayListBox>(bars.list, "lstPlayList");
        // Lime, or the selected row's white.
        const auto isText = [](QRgb p) {
            return (qGreen(p) > 128 && qRed(p) < 100 && qBlue(p) < 100) || (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200);
        };
        // The two lambdas below read this image by reference, so a new grab has to be stored here
        // before they are called for changed rows.
        QImage shown;
        // In the grab's device pixels.
        const auto rowRect = [&](int row) {
            // visualRect() counts in logical pixels. At a ratio of 2 the second 13-pixel row, from
            // 13 to 26, lies at 26 to 52 in the image.
            const QRectF r = box->visualRect(box->model()->index(row, 0)).toRectF();
            const qreal ratio = shown.devicePixelRatio();
            return QRectF(r.topLeft() * ratio, r.size() * ratio).toRect();
        };
        // The lowest line of text in a row, from its top.
        const auto lowestText = [&](int row) {
            // The scan goes upwards from the row's foot and stops at the first line with text. A
            // row without text gives -1, which the check on the plain letters catches.
            const QRect r = rowRect(row);
            for (int y = r.bottom(); y >= r.top(); --y)
                if (anyPixel(shown, QRect(r.left(), y, r.width(), 1), isText))
                    return y - r.top();
            return -1;
        };
        // None of these letters reaches below the baseline, so the lowest line found in this row
        // is the measure that the underscores must get below.
        entries.addEntries({"a b c"});
        QTest::qWait(50);
        shown = grabbed(*box->viewport());
        const int letters = lowestText(0);
        QVERIFY(letters > 0);

        entries.addEntries({"a_b_c", "x_y_z", "q_r_s"});
        // Row 2 becomes the selected row, drawn in white. Rows 1 and 2 have a neighbour below that
        // could paint over their foot, and row 3 is the last one.
        box->setCurrentIndex(box->model()->index(2, 0));
        QTest::qWait(50);
        shown = grabbed(*box->viewport());
        for (int row : {1, 2, 3}) {
            const int lowest = lowestText(row);
            QVERIFY2(lowest > letters, qPrintable(QStringLiteral("row %1: lowest text line %2, the letters' %3")
                                                      .arg(row).arg(lowest).arg(letters)));
            // Each underscore is a run of text along that line, over the outline below it.
            const QRect r = rowRect(row);
            const int y = r.top() + lowest;
            // Finds the longest unbroken run of text pixels on the line and where it ends. With
            // text at x = 4 to 9 the run is 6 and ends at 9, so it starts at 9 - 6 + 1 = 4, the
            // first pixel of the outline check below.
            int run = 0, longest = 0, longestEnd = 0;
            for (int x = r.left(); x <= r.right(); ++x) {
                run = isText(shown.pixel(x, y)) ? run + 1 : 0;
                if (run > longest)
                    longest = run, longestEnd = x;
            }
            for (int x = longestEnd - longest + 1; x <= longestEnd; ++x)
                QVERIFY2((shown.pixel(x, y + 1) & 0xffffff) != 0,
                         qPrintable(QStringLiteral("row %1: no outline below %2").arg(row).arg(x)));
            // At least three pixels side by side tell a flat stroke from a single dot of a
            // letter's foot.
            QVERIFY2(longest >= 3, qPrintable(QStringLiteral("row %1: longest run %2").arg(row).arg(longest)));
        }
    }

    void aFailedEntryShowsASignAndSaysWhy()
    {
        Bars bars;
        bars.show();
        PlayList entries;
        entries.addEntries({"/m/a.avi", "/m/b.avi"});
        bars.list.setPlayList(&entries);
        // The entry is marked after the list box has been given the play list, so the sign must
        // arrive through the model's change, not through the first filling of the box.
        entries.markFailed("/m/a.avi", QStringLiteral("알 수 없는 파일 형식"));
        QTest::qWait(50);
        auto *box = named<PlayListBox>(bars.list, "lstPlayList");
        const auto isRed = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 90; };
        // Grabs anew at each call, so the same lambda shows the row before and after the failure
        // is cleared.
        const auto rowImage = [&](int row) {
            const QRect r = box->visualRect(box->model()->index(row, 0));
            return grabbed(*box->viewport(), r);
        };
        // The sign is looked for in the row's first 12 pixels, while the sound entry below must
        // show no red across its whole width.
        QVERIFY(anyPixel(rowImage(0), {0, 0, 12, 13}, isRed));
        QVERIFY(!anyPixel(rowImage(1), {0, 0, 200, 13}, isRed));

        const QRect first = box->visualRect(box->model()->index(0, 0));
        // The tool tip is asked for by an event of its own instead of by resting the pointer. It
        // goes to the viewport, which is the widget that receives an item view's mouse and help
        // events, with the point in local and in screen coordinates.
        QHelpEvent help(QEvent::ToolTip, first.center(), box->viewport()->mapToGlobal(first.center()));
        QCoreApplication::sendEvent(box->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("재생할 수 없는 파일: 알 수 없는 파일 형식")));

        entries.clearFailure("/m/a.avi");
        QTest::qWait(50);
        QVERIFY(!anyPixel(rowImage(0), {0, 0, 200, 13}, isRed));
    }

    void barsMovedByTheProgramNeverAskButTheUsersMovesDo()
    {
        Bars bars;
        bars.show();
        QSlider *position = named<QSlider>(bars.ctrl, "trackMoviePos");
        QSlider *volume = named<QSlider>(bars.ctrl, "trackSound");
        QCOMPARE(volume->minimum(), -3000);
        QCOMPARE(volume->maximum(), 0);
        QCOMPARE(bars.ctrl.volume(), 0);
        QCOMPARE(bars.ctrl.positionMaximum(), 0);

        // The maximum has to come first: a slider holds its value within its range, and the range
        // is still 0 to 0 here, so 60 would not be kept.
        bars.ctrl.setPositionMaximum(100);
        bars.ctrl.setPosition(60);
        bars.ctrl.setVolume(-1500);
        QCOMPARE(bars.ctrl.position(), 60);
        QCOMPARE(bars.ctrl.volume(), -1500);
        // A shorter stream pulls the bar into its range: still no seek.
        bars.ctrl.setPositionMaximum(30);
        // From 60, a plain clamp to the new range would leave the bar at 30. It goes back to the
        // start instead.
        QCOMPARE(bars.ctrl.position(), 0);
        bars.ctrl.setPosition(20);
        QVERIFY(bars.asked.isEmpty());

        // Three pixels from the right edge is close to the maximum of 30, well beyond the 20 set
        // above. In the same way, x = 2 on the volume bar is close to -3000.
        QTest::mouseClick(position, Qt::LeftButton, {}, QPoint(position->width() - 3, position->height() / 2));
        QVERIFY(bars.ctrl.position() > 20);
        QTest::mouseClick(volume, Qt::LeftButton, {}, QPoint(2, volume->height() / 2));
        QVERIFY(bars.ctrl.volume() < -1500);
        // Just one command for each click, in the order of the clicks. The extra parentheses keep
        // the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(bars.asked, (QList<Command>{Command::SeekTo, Command::SetVolume}));
    }

    void theThumbHeldByTheUserStaysUnderThePointer()
    {
        Bars bars;
        bars.show();
        QSlider *position = named<QSlider>(bars.ctrl, "trackMoviePos");
        bars.ctrl.setPositionMaximum(100);
        bars.ctrl.setPosition(50);
        // At 50 of 100 the thumb sits in the middle of the bar, so the press takes hold of it
        // instead of landing beside it; isSliderDown() confirms this.
        const QPoint thumb(position->width() / 2, position->height() / 2);
        QTest::mousePress(position, Qt::LeftButton, {}, thumb);
        QVERIFY(position->isSliderDown());
        bars.ctrl.setPosition(51); // the tick while the user holds the thumb
        // While the thumb is held, setPosition() has no effect. The value is dropped, not kept for
        // later: after the release it takes a new call to move the bar.
        QCOMPARE(bars.ctrl.position(), 50);
        QTest::mouseRelease(position, Qt::LeftButton, {}, thumb);
        bars.ctrl.setPosition(51);
        QCOMPARE(bars.ctrl.position(), 51);
        // Pressing and releasing the thumb without moving it is not a seek.
        QVERIFY(bars.asked.isEmpty());
    }

    // A click beside the thumb puts it there (and asks for the seek), not a page step.
    void aClickOnThePositionBarJumpsThere()
    {
        Bars bars;
        bars.show();
        QSlider *position = named<QSlider>(bars.ctrl, "trackMoviePos");
        bars.ctrl.setPositionMaximum(1000);
        bars.ctrl.setPosition(0);
        QTest::mouseClick(position, Qt::LeftButton, {}, QPoint(position->width() * 3 / 4, position->height() / 2));
        // The bar is 289 wide, so the click falls at 216, about 747 of 1000. The margin of 30
        // leaves room for the thumb's width and for rounding.
        QVERIFY2(std::abs(bars.ctrl.position() - 750) <= 30, qPrintable(QString::number(bars.ctrl.position())));
        QCOMPARE(bars.asked, QList<Command>{Command::SeekTo});
    }

    void listWindowLaysItselfOutToItsHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bottomPictureHeight"); // 0: no pictures
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<int>("bottomPictureTop");
        QTest::addColumn<int>("buttonsTop");
        // The list gets the height less 32 above and 32 below, 200 - 64 = 136, and never less than
        // 0: a height of 40 would give -24. The lower picture starts at the height less its own,
        // 200 - 32 = 168, and the buttons at the height less 24, 176.
        QTest::newRow("200 high") << 200 << 0 << 136 << 168 << 176;
        QTest::newRow("as made") << 327 << 0 << 263 << 295 << 303;
        QTest::newRow("shorter than its pictures") << 40 << 0 << 0 << 8 << 16;
        // A picture of 20 starts lower, at 200 - 20 = 180, but the list keeps its 136: its height
        // does not depend on the picture's.
        QTest::newRow("a lower bottom picture") << 200 << 20 << 136 << 180 << 176;
    }

    void listWindowLaysItselfOutToItsHeight()
    {
        QFETCH(int, height);
        QFETCH(int, bottomPictureHeight);
        QFETCH(int, listHeight);
        QFETCH(int, bottomPictureTop);
        QFETCH(int, buttonsTop);
        Bars bars;
        if (bottomPictureHeight)
            bars.list.setPictures(solid({210, 32}, qRgb(90, 90, 90)), solid({210, bottomPictureHeight}, qRgb(90, 90, 90)));
        bars.list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bars.list));
        // A visible widget gets its resize event at once, a hidden one only when shown. That is
        // why the window is shown first and the layout can be checked without waiting.
        bars.list.resize(210, height);
        QCOMPARE(named<QWidget>(bars.list, "lstPlayList")->geometry(), QRect(0, 32, 200, listHeight));
        QCOMPARE(named<QWidget>(bars.list, "imgList2")->y(), bottomPictureTop);
        QCOMPARE(named<QWidget>(bars.list, "imgList1")->geometry().topLeft(), QPoint(0, 0));
        for (const char *button : {"btnAddFile", "btnRemoveFile", "btnNewList"})
            QCOMPARE(named<QWidget>(bars.list, button)->y(), buttonsTop);
        QCOMPARE(named<QWidget>(bars.list, "btnPlayListClose")->pos(), QPoint(160, 8));
    }

    void aLongFileNameIsCutAtTheLabelsRightEdge()
    {
        Bars bars;
        bars.show();
        const QString path = QStringLiteral("/home/user/동영상/a very long folder name/and a longer file name.avi");
        bars.title.setFileName(path);
        // The message label starts at 555, just right of the strip examined below, so it is
        // emptied to leave the file name as the only text nearby.
        bars.title.setMessage(QString());
        QCOMPARE(bars.title.fileName(), path);
        QLabel *label = named<QLabel>(bars.title, "lblFileName");
        QCOMPARE(label->geometry(), QRect(403, 8, 141, 25));
        QCOMPARE(label->text(), path); // shown from its beginning, no ellipsis
        const QImage window = grabbed(bars.title);
        const auto isLime = [](QRgb p) { return qGreen(p) > 128 && qRed(p) < 100; };
        // The label spans 403 to 544. Lime in its first 20 and its last 14 pixels shows that the
        // text begins at the left edge and fills the width.
        QVERIFY(anyPixel(window, {403, 8, 20, 25}, isLime));
        QVERIFY(anyPixel(window, {530, 8, 14, 25}, isLime)); // text runs up to the edge
        // The 11 columns between the two labels, 544 to 554, must be pure black over the window's
        // full height: neither text nor outline may spill over.
        QVERIFY(!anyPixel(window, {544, 0, 11, 35}, [](QRgb p) { return (p & 0xffffff) != 0; }));
    }

    // A name too long for the label ends with the last character that fits whole: never part
    // of a Hangul syllable, of a letter with its accent or of a character beyond 16 bits.
    void aLongNameEndsWithAWholeCharacter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("hangul") << QStringLiteral("/tmp/qa_media/긴 영화 제목입니다 정말로 깁니다.avi");
        // Three code units, a leading consonant, a vowel and a final consonant, make up one
        // syllable here, so only a cut after the third is right. The accented letters below take
        // two units each, as do the characters beyond 16 bits.
        QTest::newRow("hangul of jamo") << QString::fromUtf16(u"/tmp/\u1100\u1161\u11A8\u1100\u1161\u11A8\u1100\u1161\u11A8/"
                                                             u"\u1100\u1161\u11A8\u1100\u1161\u11A8\u1100\u1161\u11A8.avi");
        QTest::newRow("accents") << QString::fromUtf16(u"/tmp/qa_media/e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301.avi");
        QTest::newRow("beyond 16 bits") << QString::fromUtf16(u"/tmp/qa_media/\U0002000B\U0002000B\U0002000B\U0002000B\U0002000B.avi");
        QTest::newRow("ascii") << QStringLiteral("/tmp/qa_media/longfilm.avi");
    }
    void aLongNameEndsWithAWholeCharacter()
    {
        QFETCH(QString, name);
        Bars bars;
        bars.show();
        bars.title.setFileName(name);
        QLabel *label = named<QLabel>(bars.title, "lblFileName");
        // The outline needs its width on both sides of the text, so that much is taken off the
        // label's inner width twice.
        const int room = label->contentsRect().width() - 2 * outlineWidthFor(label->font());
        const QString shown = wholeCharactersWithin(name, label->font(), room);
        // The name must really be too long, or nothing would be cut and there would be no next
        // character to measure below.
        QVERIFY(shown.size() < name.size());
        QVERIFY(name.startsWith(shown));
        const QFontMetrics metrics(label->font());
        QVERIFY(metrics.horizontalAdvance(shown) <= room);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
        characters.setPosition(shown.size());
        // In the accents row, whole characters end at 14, 16, 18 and so on. A cut at 15 would part
        // the first e from its accent and fail here.
        QVERIFY(characters.isAtBoundary());
        // toNextBoundary() moves on by one whole character. Together with the check that the text
        // fits, this proves that no longer piece would have fitted.
        QVERIFY(metrics.horizontalAdvance(name.left(characters.toNextBoundary())) > room);
        // On the screen: what the whole characters draw, nothing of the one cut off.
        const QImage long_ = grabbed(*label);
        // The label is given the shortened text and grabbed again. Equal images mean that the full
        // name was drawn just as far, with no trace of the character that was cut.
        label->setText(shown);
        QCOMPARE(grabbed(*label), long_);
    }

    void skinPicturesAreDrawnUnstretchedAndAMissingOneLeavesTheControls()
    {
        Bars bars;
        bars.show();
        const QRgb red = qRgb(200, 40, 40), blue = qRgb(40, 40, 200), green = qRgb(40, 160, 40),
                   grey = qRgb(120, 120, 120);
        SkinImages skin;
        skin[SkinPicture::Control] = solid({250, 70}, red);  // taller than the window: clipped
        skin[SkinPicture::Title] = solid({420, 30}, blue);
        skin[SkinPicture::ListTop] = solid({100, 30}, green); // narrower: the rest stays black
        skin[SkinPicture::ListBottom] = solid({210, 32}, grey);
        bars.ctrl.setSkin(skin);
        bars.title.setSkin(skin);
        bars.list.setSkin(skin);

        // These boxes take the size of their picture, not of the window. The list's top box takes
        // only the picture's height, 30, and keeps its width of 210 though the picture is 100
        // wide.
        QCOMPARE(named<SkinPictureBox>(bars.ctrl, "imgControl")->geometry(), QRect(0, 0, 250, 70));
        QCOMPARE(named<SkinPictureBox>(bars.title, "imgTitle")->geometry(), QRect(0, 0, 420, 30));
        QCOMPARE(named<SkinPictureBox>(bars.list, "imgList1")->geometry(), QRect(0, 0, 210, 30));
        const QImage ctrl = grabbed(bars.ctrl), title = grabbed(bars.title), list = grabbed(bars.list);
        // The points lie clear of buttons and labels. The picture's last pixel, 249,69, is red and
        // column 250 is already black, so it is neither stretched nor repeated.
        QCOMPARE(ctrl.pixel(130, 5), red);
        QCOMPARE(ctrl.pixel(249, 69), red);
        QCOMPARE(ctrl.pixel(250, 5), qRgb(0, 0, 0));
        QCOMPARE(title.pixel(300, 2), blue);
        QCOMPARE(title.pixel(300, 31), qRgb(0, 0, 0));
        QCOMPARE(list.pixel(50, 2), green);
        QCOMPARE(list.pixel(150, 2), qRgb(0, 0, 0));
        // The list box is 200 wide, so x = 205 passes it on the right. Row 326 is the window's
        // last, and 294 is the one just above the lower picture, which starts at 327 - 32 = 295.
        QCOMPARE(list.pixel(205, 326), grey);
        QCOMPARE(list.pixel(205, 294), qRgb(0, 0, 0));

        // Without pictures only the controls show: black all round the buttons.
        bars.ctrl.setSkin(SkinImages{});
        const QImage bare = grabbed(bars.ctrl);
        QCOMPARE(bare.pixel(130, 5), qRgb(0, 0, 0));
        QCOMPARE(bare.pixel(249, 69), qRgb(0, 0, 0));
        // The first button still shows light pixels, so taking the picture away did not take the
        // controls with it.
        QVERIFY(anyPixel(bare, {0, 16, 24, 24}, [](QRgb p) { return luma(p) > 150; }));
    }

    void buttonPicturesAreLightAndNeverSeeThroughBlack()
    {
        Bars bars;
        for (QWidget *window : {static_cast<QWidget *>(&bars.ctrl), static_cast<QWidget *>(&bars.title),
                                static_cast<QWidget *>(&bars.list)}) {
            // A mid-grey window: a black stroke would stand out against it.
            QPalette grey = window->palette();
            grey.setColor(QPalette::Window, QColor(128, 128, 128));
            window->setPalette(grey);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // The sound button has a picture for each state; this puts the muted one to the test.
        bars.ctrl.showMuted(true);
        for (QWidget *window : {static_cast<QWidget *>(&bars.ctrl), static_cast<QWidget *>(&bars.title),
                                static_cast<QWidget *>(&bars.list)}) {
            for (QToolButton *button : window->findChildren<QToolButton *>()) {
                // The button is grabbed as part of its window, so the grey shows wherever the
                // button draws nothing. Grey has a luma of 128, between the two limits: alone it
                // passes the check for dark pixels and fails the one for light strokes.
                const QImage face = grabbed(*window, button->geometry());
                QVERIFY2(!anyPixel(face, face.rect(), [](QRgb p) { return luma(p) < 60; }),
                         qPrintable(button->objectName()));
                QVERIFY2(anyPixel(face, face.rect(), [](QRgb p) { return luma(p) > 200; }),
                         qPrintable(button->objectName()));
            }
        }
    }

    void listBoxIsBoundToThePlayListAndCarriesTheListMenu()
    {
        Bars bars;
        PlayList entries;
        entries.addEntries({"/m/c.avi", "/m/a.avi", "/m/b.avi"});
        int selections = 0;
        // Counting the signals shows that one click or key press changes the selection once, not
        // merely that it ends up in the right row.
        connect(&entries, &PlayList::currentIndexChanged, this, [&] { ++selections; });
        bars.list.setPlayList(&entries);
        // The menu's commands go to a list of their own, so they cannot be mistaken for those the
        // windows' controls ask for.
        QList<Command> fromMenu;
        QMenu *menu = buildMenu(&bars.list, "PopupMenu1",
                                {{"mnuAddFile", "리스트에 파일 추가(&A)", Qt::CTRL | Qt::Key_A, nullptr, Command::AddFiles}},
                                {}, [&](Command command) { fromMenu << command; });
        bars.list.setListMenu(menu);
        bars.show();
        auto *box = named<PlayListBox>(bars.list, "lstPlayList");

        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(entries.index(1)).center());
        QCOMPARE(entries.currentIndex(), 1);
        QCOMPARE(selections, 1);
        QVERIFY(entries.playCommandEnabled());
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(entries.currentIndex(), 2);
        QCOMPARE(selections, 2);
        // Selecting an entry, by mouse or by key, only changes the play list's current index. It
        // takes the double click below to ask for playing.
        QVERIFY(bars.asked.isEmpty());
        // Qt delivers a double click as press, release, double-click, release.
        const QPoint third = box->visualRect(entries.index(2)).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(bars.asked, QList<Command>{Command::PlaySelected});

        // The list menu's shortcut acts while the focus is in the window.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(fromMenu, QList<Command>{Command::AddFiles});

        // A right click on any control of the window opens the list menu.
        for (const char *name : {"btnAddFile", "btnPlayListClose", "imgList1", "lstPlayList"}) {
            QWidget *control = named<QWidget>(bars.list, name);
            // Events for a scroll area's contents go to its viewport, so the list box has to be
            // asked through that.
            if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
                control = area->viewport();
            QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(4, 4), control->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(control, &press);
            QTRY_VERIFY2(menu->isVisible(), name);
            // The menu is closed before the next control is tried, or it would still be open from
            // the last one and prove nothing.
            menu->hide();
        }
    }
};

// Makes the QApplication that widgets cannot exist without, then runs the private slots, each
// _data slot filling the rows for the test of the same name.
QTEST_MAIN(BarWindowsTest)
#include "tst_barwindows.moc"

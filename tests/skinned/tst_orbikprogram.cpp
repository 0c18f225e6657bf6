// SPDX-License-Identifier: GPL-3.0-or-later
// The orbik program as a whole on the offscreen platform: its five windows, the real player
// control, the play list and the shared operations as SkinnedProgram binds them. The bars
// revealed and hidden by pointer moves over the real video window, their places, the drag and
// the resize with the caption window, the list toggle, full screen, every status text on the
// title bar's status line, the skin at start and chosen, and the settings file written however
// the video window closes.
#include "Application.h"
#include "CaptionPlacement.h"
#include "Controls.h"
#include "GeneratedMedia.h"
#include "IniFile.h"
#include "PlayList.h"
#include "RecordingReport.h"
#include "ScriptedDialogs.h"
#include "SkinnedProgram.h"
#include "Skins.h"
#include "TestFiles.h"
#include "UnitORBIKcaption.h"
#include "UnitORBIKctrl.h"
#include "UnitORBIKlist.h"
#include "UnitORBIKplay.h"
#include "UnitORBIKtitle.h"
#include "xMediaPlayer.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int kTimeout = 8000; // ms: real decoding on a loaded machine
// Works out to 791 x 519, the figures the settings test expects under Width and Height when no
// other size was stored.
const QSize kDesignOuter(783 + 8, 511 + 8);
// ORB_DATA_DIR has to be a string literal, since it is joined to the rest at compile time. The
// path has no slash at its end; one test compares the skin folder with it as it stands, while a
// folder chosen in the dialog is expected with the slash.
const QString kDefaultSkin = QStringLiteral(ORB_DATA_DIR "/orbik_skins");

// Catches an address handed to QDesktopServices so that no browser is started. The handler is
// registered by the slot's name as text, so renaming open() would compile and still break the
// registration.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// One run of the program on its own settings file, its dialogs answered by the test.
struct Orbik {
    // The program is built on the settings file at once, so a test writes its settings before it
    // makes an Orbik. Tests that look at the file afterwards put the Orbik in a block of its own,
    // to have it gone by then.
    explicit Orbik(const QString &settingsPath) : program(settingsPath, &dialogs)
    {
        program.playList().settle();
    }

    Tfrmorbikplay &video() { return *program.frmorbikplay; }
    QString status() { return program.frmorbiktitle->message(); }
    QAction *item(const char *name) { return named<QAction>(video(), name); }
    // The widget on top in the video window: the control once shown, the logo before.
    QWidget *surface()
    {
        // Asked anew at each call, because playing and stopping change which of the two is on top.
        // A pointer kept across such a change would send events to the wrong widget.
        QWidget *mp = program.MP;
        return mp->isVisible() ? mp : named<QLabel>(video(), "imgLogo");
    }
    // The point is in the surface's own coordinates and the screen position is derived from it.
    // Here button is the one that changed and buttons are those held afterwards: a drag's move has
    // none and left, its release left and none. The event goes straight to the widget, so the real
    // cursor stays where it is.
    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *on = surface();
        QMouseEvent event(type, pos, on->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(on, &event);
    }
    // The same for a pointer at a point of the screen.
    void sendAt(QEvent::Type type, const QPoint &global, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The screen point is converted at the moment of the call. During a drag the window moves,
        // so the same screen point has a new place in the window each time.
        send(type, surface()->mapFromGlobal(global), button, buttons);
    }
    void moveTo(const QPoint &pos) { send(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    // The two bars are expected to come and go together. If just one is up the answer is false,
    // and the warning in the log tells that case from both being hidden.
    bool barsShown()
    {
        const bool title = program.frmorbiktitle->isShown(), ctrl = program.frmorbikctrl->isShown();
        if (title != ctrl)
            qWarning("the title bar and the control bar differ");
        return title && ctrl;
    }
    bool captionShown() { return program.frmorbikcaption->isShown(); }
    // Worked out from the video window's geometry, the caption window's height and the host's
    // bottom value as they are now, so call it after the move or resize that is being checked.
    QRect captionPlace()
    {
        return captionRectOverVideo(video().geometry(), program.frmorbikcaption->height(),
                                    program.captionHost().captionBottom());
    }

    ScriptedDialogs dialogs;  // before the program, which uses it
    SkinnedProgram program;
};

// Blank lines are dropped, so the spacing between sections plays no part in a comparison; the
// order of sections and keys does.
QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(readAll(path)).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Each test builds its own Orbik on a settings file written for it and reads the outcome from the
// windows, the status line or the file. Errors the program reports are gathered as texts in
// m_reports, so a test can demand none, or exactly one with a certain name in it.
class OrbikProgramTest : public QObject {
    Q_OBJECT

private slots:
    // The tone is generated once and shared by the tests that play or drop a file. The look for
    // the title picture makes a wrong data folder fail here, with one clear message, before any
    // program is started.
    void initTestCase()
    {
        QVERIFY(m_media.isValid());
        m_tone = m_media.filePath("tone.wav");
        QVERIFY(media::writeWav(m_tone, 6));
        QVERIFY(QFileInfo(kDefaultSkin + "/orbik_title.jpg").isFile());
    }
    void init()
    {
        m_reports.clear();
        // The recorder is given the address of m_reports, a member of this object. That is why
        // cleanup() takes the recorder away again after each test.
        Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_reports));
    }
    void cleanup() { Application::instance()->setErrorReport(nullptr); }

    // QTest pairs a test with its rows by the "_data" suffix, so both names have to be changed
    // together. The slots run in the order in which they are declared here.
    void startsWithTheVideoWindowAloneWithItsLogo_data();
    void startsWithTheVideoWindowAloneWithItsLogo();
    void edgeZoneRevealsAndHidesTheBars_data();
    void edgeZoneRevealsAndHidesTheBars();
    void barsArePlacedFromTheVideoRectangle_data();
    void barsArePlacedFromTheVideoRectangle();
    void dragHidesTheBarsAndBringsTheCaptionBack_data();
    void dragHidesTheBarsAndBringsTheCaptionBack();
    void resizeHidesTheBarsAndReplacesTheCaption();
    void inputThroughABarsBlackIsTheBars();
    void listToggleFromEveryPlaceFlipsOneFlag();
    void listShownBeforeAnyRevealStandsAtItsDesignPlace();
    void storedSizeIsTakenWithinTheScreen();
    void fullScreenToggleAndBack_data();
    void fullScreenToggleAndBack();
    void statusTexts_data();
    void statusTexts();
    void playingShowsTheFileTheTimeAndTheCaptionWindow();
    void droppedMediaFilesJoinTheList();
    void settingsWrittenHoweverTheWindowCloses_data();
    void settingsWrittenHoweverTheWindowCloses();
    void settingsThatCannotBeWrittenAreReported();
    void chosenSkinIsShownSavedAndLoadedAgain();
    void failingChooseSkinChangesNothing();
    void missingSkinPictureAtStartIsReportedOnce();

private:
    // A settings file in a fresh folder of its own: the default skin, and the lines given.
    QString settingsFile(const QByteArray &lines = {})
    {
        // Replacing the pointer deletes the previous temporary folder with everything in it. A
        // path from an earlier call is therefore gone after the next one, and a test that starts
        // the program twice on one file must call this once.
        m_settingsDir = std::make_unique<QTemporaryDir>();
        const QString path = m_settingsDir->filePath("orbik.INI");
        QByteArray text = lines;
        // The skin section is added just when the given lines have none, so a test can name a skin
        // of its own. The leading line break keeps the section header on its own line even if the
        // given text does not end with one.
        if (!text.contains("[Skin]"))
            text += "\n[Skin]\nSkinPath=" + kDefaultSkin.toUtf8() + "\n";
        // This function returns a value, so QVERIFY, which leaves with a plain return, cannot be
        // used; a failed write ends the whole run instead.
        if (!writeAll(path, text))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // A copy of the default skin in folder, without the named pictures.
    void copySkin(const QString &folder, const QStringList &without = {})
    {
        // QFile::copy does not replace an existing file, so the folder must not hold these
        // pictures yet; the callers each use a different name. A failing QVERIFY leaves this
        // helper but not the test that called it.
        QVERIFY(QDir().mkpath(folder));
        for (const char *name : {"orbik_title.jpg", "orbik_control.jpg", "orbik_list1.jpg", "orbik_list2.jpg"})
            if (!without.contains(QLatin1String(name)))
                QVERIFY(QFile::copy(kDefaultSkin + "/" + name, folder + "/" + name));
    }

    // Lives as long as the test object and holds the tone and the copied skins, whereas the folder
    // for the settings is renewed with each settings file.
    QTemporaryDir m_media;
    QString m_tone;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    QStringList m_reports;
};

void OrbikProgramTest::startsWithTheVideoWindowAloneWithItsLogo_data()
{
    QTest::addColumn<bool>("initMax");
    QTest::newRow("normal") << false;
    QTest::newRow("InitMax") << true;
}

// Runs the start twice, once normal and once with InitMax set, and expects the same picture apart
// from the geometry: the logo visible, the player and all four floating windows hidden, no error
// reported.
void OrbikProgramTest::startsWithTheVideoWindowAloneWithItsLogo()
{
    QFETCH(bool, initMax);
    // Top is the y and Left the x coordinate, so 60 and 70 become QPoint(70, 60) below. Width and
    // Height are left out, which gives the design size.
    Orbik orbik(settingsFile("[Form]\nTop=60\nLeft=70\nInitMax=" + QByteArray(initMax ? "1" : "0") + "\n"));
    Tfrmorbikplay &video = orbik.video();
    QVERIFY(QTest::qWaitForWindowExposed(&video));
    QCOMPARE(video.windowTitle(), QString("orbik"));
    QCOMPARE(video.isFullScreenState(), initMax);
    if (initMax)
        QCOMPARE(video.geometry(), video.screen()->geometry());
    else
        QCOMPARE(video.geometry(), QRect(QPoint(70, 60), kDesignOuter));
    QVERIFY(named<QLabel>(video, "imgLogo")->isVisible());
    QVERIFY(!orbik.program.MP->isVisible());
    for (QWidget *floating : {static_cast<QWidget *>(orbik.program.frmorbikctrl),
                              static_cast<QWidget *>(orbik.program.frmorbikcaption),
                              static_cast<QWidget *>(orbik.program.frmorbiktitle),
                              static_cast<QWidget *>(orbik.program.frmorbiklist)})
        QVERIFY2(floating->isHidden(), qPrintable(floating->objectName()));
    // The full-screen mark starts cleared, also in full screen.
    QVERIFY(!orbik.item("mainmnuFullScr")->isChecked());
    QVERIFY(m_reports.isEmpty());
    // Each bar has its skin picture.
    for (const SkinPicture picture : kStartUpOrder)
        QVERIFY(!orbik.program.skins().picture(picture).isNull());
}

void OrbikProgramTest::edgeZoneRevealsAndHidesTheBars_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("shown");
    // At 800 x 600 the zones are x below 200, y below 40 and y above 600 - 70 = 530. Each pointer
    // is chosen so that one rule alone decides: y 300 lies outside the top and bottom zones, x 400
    // outside the left one. The last four rows keep the pointer in the left zone and vary the
    // size, which must exceed 640 x 480.
    const QSize big(800, 600);
    QTest::newRow("x 199") << big << QPoint(199, 300) << true;
    QTest::newRow("x 200") << big << QPoint(200, 300) << false;
    QTest::newRow("y 39") << big << QPoint(400, 39) << true;
    QTest::newRow("y 40") << big << QPoint(400, 40) << false;
    QTest::newRow("y H-70") << big << QPoint(400, 530) << false;
    QTest::newRow("y H-69") << big << QPoint(400, 531) << true;
    QTest::newRow("W 640") << QSize(640, 600) << QPoint(100, 300) << false;
    QTest::newRow("W 641") << QSize(641, 600) << QPoint(100, 300) << true;
    QTest::newRow("H 480") << QSize(800, 480) << QPoint(100, 300) << false;
    QTest::newRow("H 481") << QSize(800, 481) << QPoint(100, 300) << true;
}

void OrbikProgramTest::edgeZoneRevealsAndHidesTheBars()
{
    QFETCH(QSize, outer);
    QFETCH(QPoint, pointer);
    QFETCH(bool, shown);
    Orbik orbik(settingsFile("[Form]\nTop=20\nLeft=20\n"));
    orbik.video().resize(outer);
    // Makes sure that the window took the size asked for; the limits counted from the bottom edge
    // would be off otherwise.
    QCOMPARE(orbik.video().videoRect().size(), outer);
    orbik.moveTo(pointer);
    QCOMPARE(orbik.barsShown(), shown);
    // The settings say nothing of ListVisible, and in that state the list window comes and goes
    // with the two bars.
    QCOMPARE(orbik.program.frmorbiklist->isShown(), shown);
    if (!shown)
        return;
    // Moves inside the zone keep them; the middle hides all three.
    orbik.moveTo(QPoint(10, 10));
    QVERIFY(orbik.barsShown());
    // This point lies outside every zone for each row that gets this far, the 641 wide and 481
    // high windows included.
    orbik.moveTo(QPoint(400, 300));
    QVERIFY(!orbik.barsShown());
    QVERIFY(!orbik.program.frmorbiklist->isShown());
}

void OrbikProgramTest::barsArePlacedFromTheVideoRectangle_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("listVisible");
    QTest::newRow("normal") << false << true;
    QTest::newRow("full screen") << true << true;
    QTest::newRow("list hidden") << false << false;
}

void OrbikProgramTest::barsArePlacedFromTheVideoRectangle()
{
    QFETCH(bool, fullScreen);
    QFETCH(bool, listVisible);
    Orbik orbik(settingsFile("[List]\nListVisible=" + QByteArray(listVisible ? "1" : "0") + "\n"));
    Tfrmorbikplay &video = orbik.video();
    // The normal geometry is set first in each row, so that in the full-screen row the places must
    // follow the screen and not this rectangle.
    video.setGeometry(30, 40, 700, 560);
    if (fullScreen)
        orbik.program.ToggleFullScreen();
    const QRect r = fullScreen ? video.screen()->geometry() : QRect(30, 40, 700, 560);
    // The switch to full screen may need a few turns of the event loop. The bars are placed from
    // the video rectangle at the reveal, so the pointer moves after it has settled.
    QTRY_COMPARE(video.videoRect(), r);
    orbik.moveTo(QPoint(5, 5));
    QVERIFY(orbik.barsShown());
    // For the rectangle at (30, 40), 700 x 560, this gives the title bar at (34, 44), the control
    // bar at (34, 40 + 560 - 68 = 532), and the list at (34, 104) with a height of 560 - 160 =
    // 400.
    QCOMPARE(orbik.program.frmorbiktitle->pos(), r.topLeft() + QPoint(4, 4));
    QCOMPARE(orbik.program.frmorbikctrl->pos(), QPoint(r.left() + 4, r.top() + r.height() - 68));
    QCOMPARE(orbik.program.frmorbiklist->isShown(), listVisible);
    if (listVisible) {
        QCOMPARE(orbik.program.frmorbiklist->pos(), r.topLeft() + QPoint(4, 64));
        QCOMPARE(orbik.program.frmorbiklist->height(), r.height() - 160);
    }
    // The bars keep their widths.
    QCOMPARE(orbik.program.frmorbiktitle->width(), 826);
    QCOMPARE(orbik.program.frmorbikctrl->width(), 570);
    QCOMPARE(orbik.program.frmorbiklist->width(), 210);
}

// The drop point is counted in the window as it stood before the drag. As the window travels with
// the pointer, what decides about the bars afterwards is the press point, 100 left of it and 80
// above.
void OrbikProgramTest::dragHidesTheBarsAndBringsTheCaptionBack_data()
{
    QTest::addColumn<bool>("captionsOn");
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<bool>("barsAfter");
    QTest::newRow("captions on, dropped in the middle") << true << QPoint(400, 300) << false;
    // Pressed where no bar lies over the video (a press through a bar's black is the bar's).
    QTest::newRow("captions on, the pointer at the bottom edge") << true << QPoint(700, 560) << true;
    QTest::newRow("captions off") << false << QPoint(400, 300) << false;
}

void OrbikProgramTest::dragHidesTheBarsAndBringsTheCaptionBack()
{
    QFETCH(bool, captionsOn);
    QFETCH(QPoint, drop);
    QFETCH(bool, barsAfter);
    Orbik orbik(settingsFile("[Form]\nTop=50\nLeft=60\n[Caption]\nCaptionVisible=" +
                             QByteArray(captionsOn ? "1" : "0") + "\n"));
    Tfrmorbikplay &video = orbik.video();
    // Nothing is played here, so the caption window is shown by hand. In the row with captions off
    // it is thus visible before the drag and must stay away after it.
    orbik.program.frmorbikcaption->show();
    orbik.moveTo(QPoint(5, 5));
    QVERIFY(orbik.barsShown());

    // Without a window manager the window follows the pointer by hand: the pointer keeps its
    // place in the window.
    const QPoint press(drop.x() - 100, drop.y() - 80);
    // Kept in screen coordinates before anything moves; all later points of the drag are counted
    // from it.
    const QPoint pressed = orbik.surface()->mapToGlobal(press);
    orbik.send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // The first move with the button held must already hide bars and caption; they stay hidden
    // until the release.
    orbik.sendAt(QEvent::MouseMove, pressed + QPoint(50, 40), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!orbik.barsShown());
    QVERIFY(!orbik.captionShown());
    orbik.sendAt(QEvent::MouseMove, pressed + QPoint(100, 80), Qt::NoButton, Qt::LeftButton);
    // The window stood at (60, 50) and the pointer went 100 right and 80 down.
    QCOMPARE(video.pos(), QPoint(160, 130));
    QVERIFY(!orbik.captionShown());
    orbik.sendAt(QEvent::MouseButtonRelease, pressed + QPoint(100, 80), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(orbik.captionShown(), captionsOn);
    // captionPlace() reads the geometry after the drag, so the caption must have followed to the
    // new place, not come back at the old one.
    if (captionsOn)
        QCOMPARE(orbik.program.frmorbikcaption->geometry(), orbik.captionPlace());
    // The reveal rule at the drop, where the pointer is in the window: at the press's place.
    QCOMPARE(orbik.barsShown(), barsAfter);
}

// The play list window's black below its entries lets the video show through, and what lands
// there on the video is the list's: the right press opens the list menu, not the video's, and
// the wheel leaves the caption size alone.
void OrbikProgramTest::inputThroughABarsBlackIsTheBars()
{
    Orbik orbik(settingsFile());
    orbik.moveTo(QPoint(5, 5));
    QVERIFY(orbik.barsShown());
    Tfrmorbiklist *list = orbik.program.frmorbiklist;
    // Brings the mask up to date with what the window shows now, before showsAt() is asked about a
    // point.
    list->rebuildMask();
    const QPoint belowEntries = list->mapToGlobal(QPoint(100, 150));
    // Checks the premise: with no entries in the list, (100, 150) in its window is see-through. If
    // something were drawn there, the rest would prove nothing.
    QVERIFY(!list->showsAt(QPointF(100, 150)));
    const QPoint at = orbik.surface()->mapFromGlobal(belowEntries);

    // A right click is sent in the parts a platform delivers: press, context menu request,
    // release. All go to the video's surface, as they would when the press falls through the
    // black, and the video has to pass them on.
    orbik.send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, belowEntries);
    QApplication::sendEvent(orbik.surface(), &request);
    orbik.send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    QTRY_VERIFY(orbik.video().listMenu()->isVisible());
    QVERIFY(!orbik.video().commandMenu()->isVisible());
    orbik.video().listMenu()->close();

    const int size = orbik.program.frmorbikcaption->captionFontSize();
    // One notch up, which over the bare video makes the caption font one larger. Over the list's
    // black the size must stay.
    QWheelEvent wheel(at, belowEntries, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(orbik.surface(), &wheel);
    QCOMPARE(orbik.program.frmorbikcaption->captionFontSize(), size);
    // Beside the bars the video has them.
    QWheelEvent middle(QPoint(500, 250), orbik.video().mapToGlobal(QPoint(500, 250)), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The same notch at (500, 250), clear of all bars: the list ends near x 214 and the control
    // bar starts well below. Now the size grows by one, which shows that the earlier turn was kept
    // from the video and not simply ignored.
    QApplication::sendEvent(&orbik.video(), &middle);
    QCOMPARE(orbik.program.frmorbikcaption->captionFontSize(), size + 1);
}

void OrbikProgramTest::resizeHidesTheBarsAndReplacesTheCaption()
{
    Orbik orbik(settingsFile());
    orbik.program.frmorbikcaption->show();
    orbik.moveTo(QPoint(5, 5));
    QVERIFY(orbik.barsShown());
    // No pointer move is sent between the reveal and the checks, so hiding the bars and replacing
    // the caption must both come from the resize itself.
    orbik.video().resize(900, 650);
    QVERIFY(!orbik.barsShown());
    QVERIFY(!orbik.program.frmorbiklist->isShown());
    QCOMPARE(orbik.program.frmorbikcaption->geometry(), orbik.captionPlace());
    QCOMPARE(orbik.program.frmorbikcaption->width(), 900);
}

// The flag is flipped from the title bar's button, the list window's own button and the menu item
// in turn. After each, the list window must agree with it; the menu mark and the status text are
// checked after the two buttons.
void OrbikProgramTest::listToggleFromEveryPlaceFlipsOneFlag()
{
    Orbik orbik(settingsFile());
    QAction *mark = orbik.item("mainmnuList");
    orbik.moveTo(QPoint(5, 5));
    QVERIFY(orbik.program.frmorbiklist->isShown());
    QTest::mouseClick(named<QToolButton>(*orbik.program.frmorbiktitle, "btnList"), Qt::LeftButton);
    QVERIFY(!orbik.program.frmorbiklist->isShown());
    QVERIFY(!mark->isChecked());
    QCOMPARE(orbik.status(), QString("리스트창 감춤"));
    // The list window is hidden at this moment and its button still gets the click. It must bring
    // the window back, which shows that the button toggles instead of just closing.
    QTest::mouseClick(named<QToolButton>(*orbik.program.frmorbiklist, "btnPlayListClose"), Qt::LeftButton);
    QVERIFY(orbik.program.frmorbiklist->isShown());
    QVERIFY(mark->isChecked());
    QCOMPARE(orbik.status(), QString("리스트창 보이기"));
    mark->trigger();
    QVERIFY(!orbik.program.frmorbiklist->isShown());
    QVERIFY(!orbik.program.bars().listVisible());
    // A reveal now brings the other two only.
    orbik.moveTo(QPoint(400, 300));
    // The move to the middle before this hides the bars, so that this one is a new reveal and has
    // to consult the flag again.
    orbik.moveTo(QPoint(5, 5));
    QVERIFY(orbik.barsShown());
    QVERIFY(!orbik.program.frmorbiklist->isShown());
}

void OrbikProgramTest::listShownBeforeAnyRevealStandsAtItsDesignPlace()
{
    Orbik orbik(settingsFile("[List]\nListVisible=0\n"));
    // The mark starts checked whatever the flag says.
    QVERIFY(orbik.item("mainmnuList")->isChecked());
    orbik.program.run(Command::ToggleListPanel);
    QVERIFY(orbik.program.frmorbiklist->isVisible());
    // No reveal has placed the list from the video rectangle yet, so it stands at fixed
    // coordinates and height, unlike in the placing test.
    QCOMPARE(orbik.program.frmorbiklist->geometry(), QRect(165, 170, 210, 327));
    QVERIFY(!orbik.program.frmorbiktitle->isShown());
}

void OrbikProgramTest::fullScreenToggleAndBack_data()
{
    QTest::addColumn<bool>("startFull");
    QTest::newRow("from normal") << false;
    QTest::newRow("started in full screen") << true;
}

// The normal row goes to full screen by the title bar's button, back by Esc and to full screen
// again by the command. So both rows reach the menu item in full screen and share the way back.
void OrbikProgramTest::fullScreenToggleAndBack()
{
    QFETCH(bool, startFull);
    Orbik orbik(settingsFile("[Form]\nTop=40\nLeft=50\nInitMax=" + QByteArray(startFull ? "1" : "0") + "\n"));
    Tfrmorbikplay &video = orbik.video();
    QAction *mark = orbik.item("mainmnuFullScr");
    const QRect normal(QPoint(50, 40), kDesignOuter);
    const QRect screen = video.screen()->geometry();
    QTRY_COMPARE(video.geometry(), startFull ? screen : normal);
    if (!startFull) {
        orbik.moveTo(QPoint(5, 5));
        // The reveal just before puts the title bar on screen. The switch must hide the bars
        // again, since their places belong to the old rectangle.
        QTest::mouseClick(named<QToolButton>(*orbik.program.frmorbiktitle, "btnFullScr"), Qt::LeftButton);
        QTRY_COMPARE(video.geometry(), screen);
        QVERIFY(video.isFullScreenState());
        QVERIFY(mark->isChecked());
        QCOMPARE(orbik.status(), QString("전체화면 모드"));
        QVERIFY(!orbik.barsShown());
        // Esc leaves it, as in orba; then the button brings it back.
        video.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&video));
        QTest::keyClick(&video, Qt::Key_Escape);
        QTRY_COMPARE(video.geometry(), normal);
        orbik.program.run(Command::ToggleFullScreen);
        QTRY_COMPARE(video.geometry(), screen);
    }
    // In the row that starts in full screen the menu mark is still clear here, yet the item must
    // leave full screen. The toggle has to go by the window's state and not by the mark, and the
    // mark must end up clear in both rows.
    mark->trigger();
    // A window started in full screen has never been seen at its normal place, so it must have
    // kept Top, Left and the design size from the start.
    QTRY_COMPARE(video.geometry(), normal);
    QVERIFY(!video.isFullScreenState());
    QVERIFY(!mark->isChecked());
    QCOMPARE(orbik.status(), QString("일반 창크기 모드"));
}

// Each row lists commands and the status text expected after each of them, one to one. The texts
// build on one another: the font starts at 20 and goes to 21, 20, 19, and the sync goes from 0 to
// -0.1 and back to 0 before the reset.
void OrbikProgramTest::statusTexts_data()
{
    QTest::addColumn<QList<Command>>("commands");
    QTest::addColumn<QStringList>("texts");
    const auto add = [](const char *name, QList<Command> commands, QStringList texts) {
        QTest::newRow(name) << commands << texts;
    };
    add("mute", {Command::ToggleMute, Command::ToggleMute}, {"음소거", "음활성"});
    add("volume", {Command::VolumeUp, Command::VolumeDown}, {"볼륨 크게", "볼륨 작게"});
    add("captions", {Command::ToggleCaptions, Command::ToggleCaptions}, {"자막 감추기", "자막 보이기"});
    add("font size", {Command::CaptionFontLarger, Command::CaptionFontSmaller, Command::CaptionFontSmaller},
        {"자막크기: 21", "자막크기: 20", "자막크기: 19"});
    add("font dialog cancelled", {Command::CaptionFontSelect}, {"자막폰트:굴림체 자막크기: 20"});
    add("position", {Command::CaptionPositionUp, Command::CaptionPositionDown},
        {"자막위치 조금위로", "자막위치 조금 아래로"});
    add("layout", {Command::CaptionLayoutPlus, Command::CaptionLayoutMinus},
        {"자막 레이아웃 조금 크게", "자막 레이아웃 조금 작게"});
    add("sync", {Command::CaptionSyncEarlier, Command::CaptionSyncLater, Command::CaptionSyncReset},
        {"자막 조금 빠르게 나오기 (자막 싱크 -0.1초)", "자막 조금 느리게 나오기 (자막 싱크 0초)",
         "자막 싱크 시간 원래대로 (자막 싱크 0초)"});
    add("outline", {Command::ToggleCaptionOutline, Command::ToggleCaptionOutline},
        {"자막 테두리 감추기", "자막 테두리 보이기"});
    add("full screen", {Command::ToggleFullScreen, Command::ToggleFullScreen}, {"전체화면 모드", "일반 창크기 모드"});
    add("list", {Command::ToggleListPanel, Command::ToggleListPanel}, {"리스트창 감춤", "리스트창 보이기"});
    add("help", {Command::OpenOnlineHelp}, {"온라인 도움말 연결"});
    add("skin", {Command::ChooseSkin}, {"스킨이미지 변경"});
    add("next file", {Command::PlayNext}, {"다음파일 재생"});
}

void OrbikProgramTest::statusTexts()
{
    QFETCH(QList<Command>, commands);
    QFETCH(QStringList, texts);
    // One real file is in the list because the row for the next file needs something to go to.
    Orbik orbik(settingsFile("[List]\nListCount=1\nList0=" + m_tone.toUtf8() + "\n"));
    // Meant for the skin row, which opens a file dialog. Choosing the default skin's own picture
    // makes the change succeed.
    orbik.dialogs.fileAnswers << QStringList{kDefaultSkin + "/orbik_title.jpg"};
    UrlRecorder recorder;
    // The handler covers addresses with the file scheme, so the help page reaches the recorder
    // instead of a browser.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    QStringList shown;
    for (Command command : commands) {
        orbik.program.run(command);
        // Read straight after each command, because the next one overwrites the line.
        shown << orbik.status();
    }
    // Taken off before the first comparison: a failing QCOMPARE returns at once, and the handler
    // would be left pointing at a recorder that no longer exists.
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(shown, texts);
    if (commands.first() == Command::OpenOnlineHelp)
        QCOMPARE(recorder.opened, QList<QUrl>{orbik.program.helpUrl()});
    // Two toggles must bring the mark back to clear, whatever Qt's own flip of the mark did on the
    // way.
    if (commands.first() == Command::ToggleMute)
        QVERIFY(!orbik.item("mainmnuVolumeMute")->isChecked());
    QVERIFY(m_reports.isEmpty());
}

// One long run through a file's life: play refused without a choice, playing, mute, stop, the
// space key from the caption window, and a second start with captions off. Each part starts from
// the state the one before left, so the order cannot be changed freely.
void OrbikProgramTest::playingShowsTheFileTheTimeAndTheCaptionWindow()
{
    Orbik orbik(settingsFile("[List]\nListCount=1\nList0=" + m_tone.toUtf8() + "\n"));
    SkinnedProgram &program = orbik.program;
    // Play waits for the user's first choice in the list.
    program.run(Command::PlaySelected);
    // The entry comes from the settings file and does not count as chosen, so the command leaves
    // the status line empty.
    QCOMPARE(orbik.status(), QString());
    QVERIFY(!named<QAction>(orbik.video(), "mnuPlay")->isEnabled());
    program.playList().SelectEntry(0);
    QVERIFY(named<QAction>(orbik.video(), "mnuPlay")->isEnabled());
    program.run(Command::PlaySelected);
    QCOMPARE(orbik.status(), QString("재생"));
    QTRY_VERIFY_WITH_TIMEOUT(program.MP->isVisible(), kTimeout);
    // Waiting for the time shows that the player really opened the file and reports its position;
    // the windows are checked after that.
    QTRY_VERIFY_WITH_TIMEOUT(program.frmorbikctrl->time().startsWith("Time: 0.0"), kTimeout);
    QCOMPARE(program.frmorbiktitle->fileName(), m_tone);
    QVERIFY(orbik.captionShown());
    QCOMPARE(program.frmorbikcaption->geometry(), orbik.captionPlace());
    // A sound without a picture leaves the logo seen behind the control.
    QVERIFY(named<QLabel>(orbik.video(), "imgLogo")->isVisible());
    program.run(Command::ToggleMute);
    QVERIFY(orbik.item("mainmnuVolumeMute")->isChecked());
    QVERIFY(program.MP->Mute());
    program.run(Command::StopPlayback);
    QVERIFY(!program.MP->isVisible());
    // After Stop the logo is back, and with it the pointer's moves and the right press: the
    // edge zone reveals the bars, and the command menu opens.
    QLabel *logo = named<QLabel>(orbik.video(), "imgLogo");
    QVERIFY(logo->isVisible());
    QCOMPARE(orbik.surface(), logo);
    orbik.moveTo(QPoint(5, 5));
    QVERIFY(orbik.barsShown());
    // Leaves the edge zone first, so that the bars are hidden and none of them can claim the right
    // press that follows.
    orbik.moveTo(QPoint(400, 250));
    orbik.send(QEvent::MouseButtonPress, QPoint(400, 250), Qt::RightButton, Qt::RightButton);
    QTRY_VERIFY(orbik.video().commandMenu()->isVisible());
    orbik.video().commandMenu()->close();

    // Space typed while the caption window is the active one (after a click on the text) is
    // the video's: the film pauses and goes on.
    program.run(Command::PlaySelected);
    // As the steps below show, PlayState() is 2 while the file plays and 1 while it is paused. The
    // wait makes sure that the first space finds a playing file and pauses it.
    QTRY_VERIFY_WITH_TIMEOUT(program.MP->PlayState() == 2, kTimeout);
    // The key goes to the caption window, which has to pass it on; the effect is read from the
    // player.
    QTest::keyClick(program.frmorbikcaption, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(program.MP->PlayState(), 1, kTimeout);
    QTest::keyClick(program.frmorbikcaption, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(program.MP->PlayState(), 2, kTimeout);
    program.run(Command::StopPlayback);

    // Captions switched off stay off with the next file.
    program.run(Command::ToggleCaptions);
    QVERIFY(!orbik.captionShown());
    program.run(Command::PlaySelected);
    QTRY_VERIFY_WITH_TIMEOUT(program.MP->isVisible(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(program.frmorbikctrl->time().startsWith("Time: 0.0"), kTimeout);
    // A window that must not appear needs some time in which it could. Without the wait, a caption
    // window shown a moment late would go unnoticed.
    QTest::qWait(100);
    QVERIFY(!orbik.captionShown());
}

// Three stored sizes, three outcomes: one that fits is used as it is, one with a height of -5 is
// dropped as a whole, so that its width does not count either, and one that is too wide is cut to
// the screen's available width while its height of 500 stays.
void OrbikProgramTest::storedSizeIsTakenWithinTheScreen()
{
    Orbik sized(settingsFile("[Form]\nTop=40\nLeft=50\nWidth=700\nHeight=600\n"));
    QCOMPARE(sized.video().geometry(), QRect(50, 40, 700, 600));
    Orbik huge(settingsFile("[Form]\nTop=0\nLeft=0\nWidth=100000\nHeight=-5\n"));
    QCOMPARE(huge.video().size(), kDesignOuter);  // no height: the design size
    Orbik wide(settingsFile("[Form]\nTop=0\nLeft=0\nWidth=100000\nHeight=500\n"));
    QCOMPARE(wide.video().size(), QSize(wide.video().screen()->availableGeometry().width(), 500));
}

void OrbikProgramTest::droppedMediaFilesJoinTheList()
{
    Orbik orbik(settingsFile());
    QMimeData data;
    // Of the three addresses just the sound file may join the list: the text file is no medium,
    // and the web address is not a local file.
    data.setUrls({QUrl::fromLocalFile(m_tone), QUrl::fromLocalFile(m_media.filePath("notes.txt")),
                  QUrl("https://example.org/clip.avi")});
    const QPoint at(300, 200);
    // On the video window and on every floating window: each drop adds the files.
    QList<QWidget *> windows{&orbik.video(), orbik.program.frmorbikcaption, orbik.program.frmorbiklist,
                             orbik.program.frmorbiktitle, orbik.program.frmorbikctrl};
    QStringList expected;
    // The events go straight to each window, so the floating ones can be tried although they are
    // hidden. The enter event must be accepted first, because in a real drag Qt sends the drop to
    // a window that accepted it.
    for (QWidget *window : windows) {
        QVERIFY2(window->acceptDrops(), qPrintable(window->objectName()));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        // The same path is added again with each window and duplicates are kept, so after the
        // fifth drop the list holds it five times.
        expected << m_tone;
        QCOMPARE(orbik.program.playList().entries(), expected);
    }
    // Dropped files wait in the list; nothing plays.
    QVERIFY(!orbik.program.MP->isVisible());
    QCOMPARE(orbik.program.MP->PlayState(), 0);
}

void OrbikProgramTest::settingsWrittenHoweverTheWindowCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("exit item") << "exit";
    QTest::newRow("window manager's close") << "close";
    QTest::newRow("in full screen") << "full";
}

void OrbikProgramTest::settingsWrittenHoweverTheWindowCloses()
{
    QFETCH(QString, how);
    // A folder per row, since the copy would fail on pictures left by the row before.
    const QString skin = m_media.filePath("skin " + how);
    copySkin(skin);
    // The file holds what the expected lines need to tell apart: a section the program does not
    // know, two entries out of order, and caption values that the commands below will change.
    const QString path = settingsFile("[Form]\nTop=40\nLeft=50\n[Other]\nKeep=this\n[List]\nListCount=2\nList0=/b.avi\nList1=/a.avi\n"
                                      "[Caption]\nCaptionBottom=90\nFontSize=24\n[Skin]\nSkinPath=" + skin.toUtf8() + "\n");
    {
        Orbik orbik(path);
        SkinnedProgram &program = orbik.program;
        // Moves to x 120 and y 110, found again as Left=120 and Top=110. The commands that follow
        // each leave one trace in the file: ListVisible=0, FontSize 24 to 25, CaptionHeight=161,
        // CaptionBottom 90 to 91, CaptionVisible=0 and CaptionOutline=0.
        program.frmorbikplay->move(120, 110);
        program.run(Command::ToggleListPanel);
        program.run(Command::CaptionFontLarger);
        program.run(Command::CaptionLayoutPlus);
        program.run(Command::CaptionPositionUp);
        program.run(Command::ToggleCaptions);
        program.run(Command::ToggleCaptionOutline);
        if (how == "full")
            program.run(Command::ToggleFullScreen);
        // The spy is set up after the changes and counts the close alone. Each way of closing must
        // signal exactly once; a second signal would mean that the closing work ran twice.
        QSignalSpy closing(program.frmorbikplay, &Tfrmorbikplay::closing);
        if (how == "button") {
            orbik.moveTo(QPoint(5, 5));
            QTest::mouseClick(named<QToolButton>(*program.frmorbiktitle, "btnClose"), Qt::LeftButton);
        } else if (how == "exit") {
            orbik.item("mainmnuExit")->trigger();
        } else {
            // Serves two rows, the window manager's close and the close in full screen.
            program.frmorbikplay->close();
        }
        QCOMPARE(closing.size(), 1);
        QVERIFY(!program.frmorbikplay->isVisible());
        QVERIFY(!program.frmorbikctrl->isVisible());
    }
    // The file is read after the program is gone and compared as a whole. Known keys keep their
    // places, new ones follow in their section, the unknown section survives, and the entries come
    // back sorted. In full screen the place and size are still those of the normal window, with
    // InitMax=1 beside them.
    QCOMPARE(fileLines(path), QStringList({
        "[Form]", "Top=110", "Left=120", "Width=791", "Height=519", QString("InitMax=") + (how == "full" ? "1" : "0"),
        "[Other]", "Keep=this",
        "[List]", "ListCount=2", "List0=/a.avi", "List1=/b.avi", "ListVisible=0",
        "[Caption]", "CaptionBottom=91", "FontSize=25", "CaptionVisible=0", "CaptionHeight=161",
        "FontName=굴림체", "CaptionColor=16777215", "CaptionOutline=0",
        "[Skin]", "SkinPath=" + skin}));
    QVERIFY(m_reports.isEmpty());
}

void OrbikProgramTest::settingsThatCannotBeWrittenAreReported()
{
    const QString path = settingsFile();
    {
        Orbik orbik(path);
        // The file's place taken by a folder: no file can be written there.
        QVERIFY(QFile::remove(path));
        // A folder of the same name cannot be opened as a file, so the write at closing has to
        // fail. The window must close all the same, with one report that names the path.
        QVERIFY(QDir().mkdir(path));
        orbik.program.run(Command::CloseMainWindow);
        QVERIFY(!orbik.video().isVisible());
    }
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(path), qPrintable(m_reports.first()));
}

void OrbikProgramTest::chosenSkinIsShownSavedAndLoadedAgain()
{
    const QString skin = m_media.filePath("chosen");
    copySkin(skin);
    // A title picture of its own, to tell the skins apart.
    QImage title(123, 31, QImage::Format_RGB32);
    title.fill(qRgb(200, 40, 40));
    // Replaces the copied title picture. JPEG does not keep colours exactly, so the later checks
    // go by the unusual size of 123 x 31 and not by the colour.
    QVERIFY(title.save(skin + "/orbik_title.jpg", "JPEG"));
    const QString path = settingsFile();
    {
        Orbik orbik(path);
        // The dialog's answer is one picture, while the skin is the folder around it; the folder
        // is then expected with a slash at its end.
        orbik.dialogs.fileAnswers << QStringList{skin + "/orbik_title.jpg"};
        orbik.item("mainmnuSkin")->trigger();
        QCOMPARE(orbik.status(), QString("스킨이미지 변경"));
        QCOMPARE(orbik.program.skins().folder(), skin + "/");
        QCOMPARE(orbik.program.skins().picture(SkinPicture::Title).size(), QSize(123, 31));
        QCOMPARE(orbik.dialogs.shownFilters.last(), QStringList{Skins::chooseSkinFilter()});
        orbik.program.run(Command::CloseMainWindow);
    }
    IniFile ini;
    QVERIFY(ini.load(path));
    QCOMPARE(ini.readString("Skin", "SkinPath"), skin + "/");
    // A second program on the same settings file, after the first is gone, proves that the choice
    // was really saved and can be loaded again.
    Orbik again(path);
    QCOMPARE(again.program.skins().picture(SkinPicture::Title).size(), QSize(123, 31));
    QVERIFY(m_reports.isEmpty());
}

void OrbikProgramTest::failingChooseSkinChangesNothing()
{
    const QString broken = m_media.filePath("broken");
    copySkin(broken, {"orbik_control.jpg"});
    Orbik orbik(settingsFile());
    // Puts a known text on the status line first, so that a status change by the failing choice
    // would show.
    orbik.program.run(Command::VolumeUp);
    const QImage before = orbik.program.frmorbiktitle->grab().toImage();
    // Two answers for two dialogs: the folder without its control picture, then an empty list,
    // which is a cancelled dialog.
    orbik.dialogs.fileAnswers << QStringList{broken + "/orbik_title.jpg"} << QStringList{};
    orbik.program.run(Command::ChooseSkin);
    QCOMPARE(orbik.status(), QString("볼륨 크게"));
    // Still the folder as given in the settings, without a slash at its end. The title picture
    // exists in the broken folder too, so the comparison of the bar's image shows that the skin is
    // not taken over in part.
    QCOMPARE(orbik.program.skins().folder(), kDefaultSkin);
    QCOMPARE(orbik.program.frmorbiktitle->grab().toImage(), before);
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains("orbik_control.jpg"), qPrintable(m_reports.first()));
    // A cancelled dialog changes nothing and tells nothing.
    orbik.program.run(Command::ChooseSkin);
    QCOMPARE(orbik.status(), QString("볼륨 크게"));
    QCOMPARE(m_reports.size(), 1);
}

void OrbikProgramTest::missingSkinPictureAtStartIsReportedOnce()
{
    const QString skin = m_media.filePath("no list1");
    copySkin(skin, {"orbik_list1.jpg"});
    Orbik orbik(settingsFile("[Skin]\nSkinPath=" + skin.toUtf8() + "\n"));
    // A single report for the missing picture, although the second list picture is dropped along
    // with it.
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains("orbik_list1.jpg"), qPrintable(m_reports.first()));
    const Skins &skins = orbik.program.skins();
    QVERIFY(!skins.picture(SkinPicture::Title).isNull());
    QVERIFY(!skins.picture(SkinPicture::Control).isNull());
    // The list window's pictures go as a pair.
    QVERIFY(skins.picture(SkinPicture::ListTop).isNull());
    QVERIFY(skins.picture(SkinPicture::ListBottom).isNull());
    QVERIFY(orbik.video().isVisible());
}

// Written by hand because the tests reach Application::instance() to set the error report, so the
// program's own application class is needed where QTEST_MAIN would make a QApplication. It has to
// exist before any window is made and outlives the test object, which is declared after it.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    OrbikProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_orbikprogram.moc"

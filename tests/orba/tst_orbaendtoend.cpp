// SPDX-License-Identifier: GPL-3.0-or-later
// The real orba program, end to end, as a user runs it: on an X server (Xvfb) with a window
// manager (openbox), driven by real pointer and key input (xdotool) and watched through
// screenshots of the whole screen (ImageMagick's import).
//
// orba runs from a folder of its own with its settings file beside it, listing a film whose
// picture is plain blue, then green from 9 s, then red from 10 s, so that a screenshot tells
// what the film shows. Its caption file, in the Korean code page, holds two Korean captions, at
// 1 s and at 8 s. The user double-clicks the entry and sees the film with the first caption;
// pauses it with a click, presses F8 (captions later by 100 ms) 30 times and goes on, and sees
// the second caption come only over the red picture; drags the window by its title bar with the
// caption following; goes to full screen and back; closes the window; and finds the play list
// and the window's place in orba.INI.
//
// Then orba starts again with two files named that cannot play: it tells of the first in one
// box over its window, stops after one round, and ends when closed.
//
// The slots are the steps of one session, run in order. When a step fails waiting for the
// screen, the last screenshot is kept and its path printed.
#include "CaptionWindow.h"
#include "FilmFixture.h"
#include "IniFile.h"
#include "XSession.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace {

constexpr int kTimeout = 10000; // ms

// The main window in its design size (client 752 x 481 and the 4-pixel frame), and where its
// parts lie from its outer corner in the normal layout with the list shown.
const QSize kMainSize(760, 489);
const QPoint kFrame(4, 4);
const QRect kVideoPanel(kFrame + QPoint(174, 28), QSize(760 - 183, 489 - 86));
// A point of the film's picture, above where captions come.
const QPoint kPicture = kVideoPanel.topLeft() + QPoint(kVideoPanel.width() / 2, 100);
const QPoint kFirstEntry = kFrame + QPoint(0, 28) + QPoint(8, 24) + QPoint(40, 6);
const QPoint kTitleBarGrip = kFrame + QPoint(400, 12);
const QPoint kFullButton = kFrame + QPoint(152 + 21, 4 + 8);
const QPoint kCloseButton = kFrame + QPoint(760 - 31 + 8, 4 + 8);
// The caption window in the normal layout, placed from the main window's outer corner: the
// video panel's left, its bottom 10 pixels below the title bar plus the video panel's height,
// 199 pixels high, its label 193.
const QRect kCaptionPlace(174, 25 + (489 - 86) + 10 - 199, 760 - 183, 199);
const int kCaptionLabelHeight = 193;
// On the overlay title bar of full-screen mode (at the screen's top left): its List button.
const QPoint kOverlayListButton(65 + 21, 4 + 8);

const QString kFirstCaption = QStringLiteral("가나다 자막");
const QString kSecondCaption = QStringLiteral("하나 둘 셋 넷 다섯");

std::optional<QRect> mainWindow() { return shownWindow(QStringLiteral("^KELVO2$")); }

// The shown windows titled KELVO2 (the main window and the error report's box).
QList<QRect> programWindows()
{
    QList<QRect> places;
    for (const QString &id : shownWindows(QStringLiteral("^KELVO2$")))
        places << windowPlace(id);
    return places;
}
std::optional<QRect> captionWindow() { return shownWindow(QStringLiteral("^frmCaption")); }
bool overlayBarsShown(bool shown)
{
    return shownWindow(QStringLiteral("^frmOvrTitle")).has_value() == shown
        && shownWindow(QStringLiteral("^frmOvrStatus")).has_value() == shown;
}

bool waitForMainWindowAt(const QRect &place)
{
    return QTest::qWaitFor([&] { return mainWindow() == place; }, kTimeout);
}

enum class Picture { Other, Blue, Green, Red };

Picture pictureAt(const QImage &screen, const QPoint &point)
{
    const QRgb p = screen.pixel(point);
    const auto high = [](int c) { return c > 200; };
    const auto low = [](int c) { return c < 60; };
    if (low(qRed(p)) && low(qGreen(p)) && high(qBlue(p)))
        return Picture::Blue;
    if (low(qRed(p)) && high(qGreen(p)) && low(qBlue(p)))
        return Picture::Green;
    if (high(qRed(p)) && low(qGreen(p)) && low(qBlue(p)))
        return Picture::Red;
    return Picture::Other;
}

QString pictureNames(const QList<Picture> &pictures)
{
    QStringList names;
    for (Picture picture : pictures)
        names << (picture == Picture::Blue ? "blue" : picture == Picture::Green ? "green"
                  : picture == Picture::Red  ? "red" : "other");
    return names.join(", ");
}

} // namespace

class OrbaEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startsWhereItsSettingsPlaceIt();
    void doubleClickPlaysTheFilmWithItsKoreanCaption();
    void captionsComeLaterAfterF8();
    void titleBarDragTakesTheCaptionAlong();
    void fullScreenAndBack();
    void closingWritesThePlayListAndThePlace();
    void filesThatCannotPlayAreToldOnceAndClosingEndsIt();

private:
    // Takes screenshots into m_shot until ready holds for one; false when the time is up, and
    // the last screenshot is then kept under the name `what` in the temporary folder.
    bool waitForScreen(const std::function<bool(const QImage &)> &ready, const char *what,
                       int timeout = kTimeout);
    QImage screenshot();
    // Whether the screen shows the caption text in the caption window at place: each pixel that
    // the caption's own drawing does not leave black is on screen as drawn (the black is see-
    // through).
    bool showsCaption(const QImage &shot, const QRect &place, const QString &text);
    QImage drawnCaption(const QSize &size, const QString &text);

    QTemporaryDir m_dir;
    QString m_program, m_settings, m_film;
    QProcess m_windowManager;
    QProcess m_orba;
    QPoint m_mainPos;  // where the main window's outer corner is now
    QImage m_shot;     // the last screenshot
    QHash<QString, QImage> m_drawnCaptions;
};

void OrbaEndToEndTest::initTestCase()
{
    for (const char *tool : {"xdotool", "import", "openbox", "ffmpeg", "xprop"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
    }
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_dir.isValid());

    // The program in a folder of its own, which it may write: its settings file goes beside it.
    QVERIFY(QDir(m_dir.path()).mkpath("bin"));
    m_program = m_dir.filePath("bin/orba");
    QVERIFY(QFile::copy(QStringLiteral(ORB_BIN_DIR "/orba"), m_program));
    QVERIFY(QFileInfo(m_program).isExecutable());

    // A film in a folder with a Korean name, and its caption file beside it.
    const QString films = m_dir.filePath("영화 모음");
    QVERIFY(QDir().mkpath(films));
    m_film = films + "/movie.avi";
    QVERIFY(film::makeColourFilm(m_film, 30, "blue", {{9, "lime"}, {10, "red"}}));
    QVERIFY(film::writeCp949Sami(films + "/movie.smi", {{1000, kFirstCaption}, {8000, kSecondCaption}}));

    m_settings = m_dir.filePath("bin/orba.INI");
    m_mainPos = QPoint(50, 40);
    QFile settings(m_settings);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Form]\nTop=40\nLeft=50\nInitMax=0\n[List]\nListCount=1\nList0=" + m_film.toUtf8() + "\n");
    settings.close();

    m_windowManager.start(QStringLiteral("openbox"), {});
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"), kTimeout);

    m_orba.setProcessChannelMode(QProcess::MergedChannels);
    m_orba.setWorkingDirectory(m_dir.path());
    m_orba.start(m_program, {});
    QVERIFY2(m_orba.waitForStarted(), qPrintable(m_orba.errorString()));
}

void OrbaEndToEndTest::cleanupTestCase()
{
    if (m_orba.state() != QProcess::NotRunning) {
        m_orba.kill();
        m_orba.waitForFinished();
    }
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        m_windowManager.waitForFinished();
    }
}

QImage OrbaEndToEndTest::screenshot()
{
    const QString path = m_dir.filePath("screen.png");
    QFile::remove(path);
    int rc = 0;
    run(QStringLiteral("import"), {"-window", "root", path}, &rc);
    return rc == 0 ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
}

bool OrbaEndToEndTest::waitForScreen(const std::function<bool(const QImage &)> &ready, const char *what,
                                     int timeout)
{
    const bool done = QTest::qWaitFor([&] {
        m_shot = screenshot();
        return !m_shot.isNull() && ready(m_shot);
    }, timeout);
    if (!done) {
        const QString kept = QDir::temp().filePath(QStringLiteral("orba-endtoend-%1.png").arg(what));
        m_shot.save(kept);
        qWarning("the screen when the wait ended: %s", qPrintable(kept));
    }
    return done;
}

QImage OrbaEndToEndTest::drawnCaption(const QSize &size, const QString &text)
{
    const QString key = QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(text);
    if (!m_drawnCaptions.contains(key)) {
        // The caption window as orba makes it: the label at the top, as wide as the window.
        CaptionWindow drawn;
        drawn.resize(size);
        drawn.lblCaption()->setGeometry(0, 0, size.width(), kCaptionLabelHeight);
        drawn.setCaptionText(text);
        m_drawnCaptions.insert(key, drawn.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    return m_drawnCaptions.value(key);
}

bool OrbaEndToEndTest::showsCaption(const QImage &shot, const QRect &place, const QString &text)
{
    const QImage drawn = drawnCaption(place.size(), text);
    int textPixels = 0, matching = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint onScreen = place.topLeft() + QPoint(x, y);
            const QRgb own = drawn.pixel(x, y) & 0xffffff;
            if (own == 0 || !shot.rect().contains(onScreen))
                continue;
            ++textPixels;
            matching += (shot.pixel(onScreen) & 0xffffff) == own;
        }
    }
    return textPixels > 200 && matching >= textPixels * 95 / 100;
}

void OrbaEndToEndTest::startsWhereItsSettingsPlaceIt()
{
    const bool up = QTest::qWaitFor([] { return mainWindow().has_value(); }, kTimeout);
    QVERIFY2(up, m_orba.readAll().constData());
    QVERIFY(waitForMainWindowAt(QRect(m_mainPos, kMainSize)));

    // The play list shows its entry: green text on the black list box.
    const QRect row(m_mainPos + kFirstEntry - QPoint(36, 5), QSize(140, 12));
    QVERIFY(waitForScreen([&](const QImage &shot) {
        int green = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                green += qGreen(shot.pixel(x, y)) > 120 && qRed(shot.pixel(x, y)) < 80;
        return green > 30;
    }, "list"));
    // Nothing plays yet: no film, no caption window.
    QVERIFY(pictureAt(m_shot, m_mainPos + kPicture) != Picture::Blue);
    QVERIFY(!captionWindow());
}

void OrbaEndToEndTest::doubleClickPlaysTheFilmWithItsKoreanCaption()
{
    QVERIFY(xdotool(at(m_mainPos + kFirstEntry) << "click" << "--repeat" << "2" << "--delay" << "80" << "1"));
    const QPoint picture = m_mainPos + kPicture;
    QVERIFY(waitForScreen([&](const QImage &shot) { return pictureAt(shot, picture) == Picture::Blue; }, "film"));

    // The caption window lies over the video panel, and the first caption comes over the film.
    std::optional<QRect> caption;
    QVERIFY(QTest::qWaitFor([&] { return (caption = captionWindow()).has_value(); }, kTimeout));
    QCOMPARE(*caption, kCaptionPlace.translated(m_mainPos));
    QVERIFY(waitForScreen([&](const QImage &shot) { return showsCaption(shot, *caption, kFirstCaption); },
                          "first-caption"));
    QCOMPARE(pictureAt(m_shot, picture), Picture::Blue);
    QVERIFY(!showsCaption(m_shot, *caption, kSecondCaption));
}

void OrbaEndToEndTest::captionsComeLaterAfterF8()
{
    // A click on the video gives it the keyboard (and pauses the film); F8 there makes the
    // captions 100 ms later each time; another click goes on.
    const QPoint picture = m_mainPos + kPicture;
    QVERIFY(xdotool(at(picture) << "click" << "1"));
    QTest::qWait(300);
    QStringList keys{"key", "--delay", "20"};
    for (int i = 0; i < 30; ++i)
        keys << "F8";
    QVERIFY(xdotool(keys));
    QTest::qWait(300);
    QVERIFY(xdotool(at(picture) << "click" << "1"));
    QVERIFY(xdotool(at(picture - QPoint(0, 80))));  // the pointer out of the way

    // Due at 8 s, the second caption now comes at 11 s: never over the blue or green picture
    // (before 10 s), only over the red one.
    const std::optional<QRect> caption = captionWindow();
    QVERIFY(caption);
    QList<Picture> withFirst, withSecond;
    QVERIFY(waitForScreen([&](const QImage &shot) {
        const Picture now = pictureAt(shot, picture);
        if (showsCaption(shot, *caption, kSecondCaption)) {
            withSecond << now;
            return true;
        }
        if (showsCaption(shot, *caption, kFirstCaption) && (withFirst.isEmpty() || withFirst.last() != now))
            withFirst << now;
        return false;
    }, "second-caption", 20000));
    QVERIFY2(withSecond == QList<Picture>{Picture::Red}, qPrintable("over " + pictureNames(withSecond)));
    // The first caption stayed on through the green picture, when the second would have come
    // without the correction.
    QVERIFY2(withFirst.contains(Picture::Green), qPrintable("first over " + pictureNames(withFirst)));
}

void OrbaEndToEndTest::titleBarDragTakesTheCaptionAlong()
{
    const QPoint grip = m_mainPos + kTitleBarGrip;
    const QPoint travel(150, 100);
    // At a hand's pace: the window manager takes the drag over once the window asks it to.
    QVERIFY(xdotool(at(grip) << "mousedown" << "1"));
    QTest::qWait(150);
    QVERIFY(xdotool(at(grip + QPoint(20, 10))));
    QTest::qWait(200);
    QVERIFY(xdotool(at(grip + travel)));
    QTest::qWait(200);
    QVERIFY(xdotool({"mouseup", "1"}));
    m_mainPos += travel;
    QVERIFY(waitForMainWindowAt(QRect(m_mainPos, kMainSize)));

    const QRect followed = kCaptionPlace.translated(m_mainPos);
    QVERIFY(QTest::qWaitFor([&] { return captionWindow() == followed; }, kTimeout));
    QVERIFY(waitForScreen([&](const QImage &shot) {
        return showsCaption(shot, followed, kSecondCaption) && pictureAt(shot, m_mainPos + kPicture) == Picture::Red;
    }, "dragged"));
}

void OrbaEndToEndTest::fullScreenAndBack()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(xdotool(at(m_mainPos + kFullButton) << "click" << "1"));
    QVERIFY(waitForMainWindowAt(screen));

    // The film fills the screen, where the panels were too; the caption window spans the
    // list-less video panel (the whole width and the frame beyond the screen's edges).
    const QPoint listPlace = m_mainPos + kFirstEntry;
    const QPoint titlePlace(screen.center().x(), 12);
    const QPoint statusPlace(screen.center().x(), screen.bottom() - 45);
    const auto filmEverywhere = [&](const QImage &shot) {
        for (const QPoint &p : {screen.center(), listPlace, titlePlace, statusPlace})
            if (pictureAt(shot, p) != Picture::Red)
                return false;
        return true;
    };
    QVERIFY(waitForScreen(filmEverywhere, "full-screen"));
    // Placed from the maximised window's outer corner, 4 pixels beyond the screen's.
    const int W = screen.width() + 8, H = screen.height() + 8;
    const QRect listless(-4, -4 + 25 + (H - 86) + 10 - 199, W, 199);
    QVERIFY(QTest::qWaitFor([&] { return captionWindow() == listless; }, kTimeout));
    QVERIFY(waitForScreen([&](const QImage &shot) { return showsCaption(shot, listless, kSecondCaption); },
                          "full-screen-caption"));

    // The pointer at the top of the screen brings both bars; in the middle they go; at the
    // bottom they come again.
    const auto bars = [&](bool shown, const char *what) {
        return QTest::qWaitFor([&] { return overlayBarsShown(shown); }, kTimeout)
            && waitForScreen([&](const QImage &shot) {
                   return (pictureAt(shot, titlePlace) == Picture::Red) != shown
                       && (pictureAt(shot, statusPlace) == Picture::Red) != shown;
               }, what);
    };
    QVERIFY(bars(false, "no-bars"));
    QVERIFY(xdotool(at(QPoint(screen.center().x(), 5))));
    QVERIFY(bars(true, "bars-top"));
    QVERIFY(xdotool(at(screen.center())));
    QVERIFY(bars(false, "bars-middle"));
    QVERIFY(xdotool(at(QPoint(screen.center().x(), screen.bottom() - 5))));
    QVERIFY(bars(true, "bars-bottom"));

    // The overlay title bar's List button leaves: the window is back where it was, the bars
    // gone, and the caption window over its video panel again.
    QVERIFY(xdotool(at(QPoint(screen.center().x(), 5))));
    QVERIFY(bars(true, "bars-top-again"));
    QVERIFY(xdotool(at(kOverlayListButton) << "click" << "1"));
    QVERIFY(waitForMainWindowAt(QRect(m_mainPos, kMainSize)));
    QVERIFY(QTest::qWaitFor([] { return overlayBarsShown(false); }, kTimeout));
    const QRect placed = kCaptionPlace.translated(m_mainPos);
    QVERIFY(QTest::qWaitFor([&] { return captionWindow() == placed; }, kTimeout));
    QVERIFY(waitForScreen([&](const QImage &shot) {
        return showsCaption(shot, placed, kSecondCaption) && pictureAt(shot, m_mainPos + kPicture) == Picture::Red
            && pictureAt(shot, m_mainPos + kFirstEntry) != Picture::Red;
    }, "left-full-screen"));
}

void OrbaEndToEndTest::closingWritesThePlayListAndThePlace()
{
    QVERIFY(xdotool(at(m_mainPos + kCloseButton) << "click" << "1"));
    QVERIFY2(m_orba.waitForFinished(kTimeout), "orba is still running");
    QCOMPARE(m_orba.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_orba.exitCode(), 0);

    IniFile ini;
    QVERIFY(ini.load(m_settings));
    QCOMPARE(ini.readInteger("Form", "Left", -1), m_mainPos.x());
    QCOMPARE(ini.readInteger("Form", "Top", -1), m_mainPos.y());
    QCOMPARE(ini.readInteger("Form", "InitMax", -1), 0);
    QCOMPARE(ini.readInteger("List", "ListCount", -1), 1);
    QCOMPARE(ini.readString("List", "List0"), m_film);
}

void OrbaEndToEndTest::filesThatCannotPlayAreToldOnceAndClosingEndsIt()
{
    // A WAV without samples and a text named .avi, named on the command line: the first plays
    // at once, ends having played nothing, the list goes on to the other, which cannot open,
    // and stops there.
    const QString silence = m_dir.filePath("silence.wav");
    const QString notes = m_dir.filePath("notes.avi");
    // A mono 16-bit 44.1 kHz WAV header whose data chunk is empty.
    const QByteArray noSamples = QByteArray::fromHex("524946462400000057415645666d74201000000001000100"
                                                     "44ac0000885801000200100064617461" "00000000");
    for (const auto &[path, bytes] : {std::pair{silence, noSamples}, std::pair{notes, QByteArray("not a film\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QFile settings(m_settings);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Form]\nTop=60\nLeft=70\nInitMax=0\n");
    settings.close();
    m_orba.start(m_program, {silence, notes});
    QVERIFY2(m_orba.waitForStarted(), qPrintable(m_orba.errorString()));
    const QRect main(QPoint(70, 60), kMainSize);
    QVERIFY(waitForMainWindowAt(main));

    // One box, telling of the first, over the main window.
    QVERIFY(QTest::qWaitFor([] { return programWindows().size() == 2; }, kTimeout));
    QTest::qWait(1500);
    const QList<QRect> shown = programWindows();
    QCOMPARE(shown.size(), 2);
    const QRect box = shown[0] == main ? shown[1] : shown[0];
    QVERIFY2(main.contains(box.center()), qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                                         .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    QVERIFY(xdotool({"key", "Return"}));
    QVERIFY(QTest::qWaitFor([] { return programWindows().size() == 1; }, kTimeout));
    QTest::qWait(1000);
    QCOMPARE(programWindows().size(), 1);

    QVERIFY(xdotool(at(main.topLeft() + kCloseButton) << "click" << "1"));
    QVERIFY2(m_orba.waitForFinished(kTimeout), "orba is still running");
    QCOMPARE(m_orba.exitCode(), 0);
}

QTEST_MAIN(OrbaEndToEndTest)
#include "tst_orbaendtoend.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The real orbik program, end to end, as a user runs it: on an X server (Xvfb) with a window
// manager (openbox), driven by real pointer and key input (xdotool) and watched through
// screenshots of the whole screen (ImageMagick's import).
//
// orbik runs from a folder of its own with its settings file and default skin beside it,
// listing a film whose picture is plain blue, with a Korean caption (in the Korean code page)
// from 1 s. The user brings the bars with the pointer near the video's left edge and sends them
// away in its middle; double-clicks the entry in the list window and sees the film with its
// caption over it, nothing of the caption window's black showing; drags the video window by
// the video with the caption following; goes to full screen and back; chooses another skin and
// closes with the close button, finding the settings written; starts again and sees that skin,
// and closes through the window manager, the settings written again, as they are when the
// desktop session ends.
//
// The slots are the steps of one session, run in order. When a step fails waiting for the
// screen, the last screenshot is kept and its path printed.
#include "FilmFixture.h"
#include "IniFile.h"
#include "XSession.h"
#include "KoreanFonts.h"
#include "SkinnedSettings.h"
#include "UnitORBIKcaption.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace {

constexpr int kTimeout = 10000; // ms

// The video window in its design size: client 783 x 511 and the 4-pixel frame.
const QSize kVideoSize(791, 519);
const QPoint kClient(4, 4);
// A point in the video's middle (no bars) and one near its left edge (the bars come).
const QPoint kMiddle = kClient + QPoint(400, 250);
const QPoint kLeftEdge = kClient + QPoint(100, 250);
// From the video window's outer corner: the title bar's buttons, the list window's first row.
const QPoint kFullScreenButton = QPoint(4, 4) + QPoint(168 + 12, 8 + 12);
const QPoint kSkinButton = QPoint(4, 4) + QPoint(200 + 12, 8 + 12);
const QPoint kCloseButton = QPoint(4, 4) + QPoint(264 + 12, 8 + 12);
const QPoint kFirstEntry = QPoint(4, 64) + QPoint(0, 32) + QPoint(60, 6);

const QString kCaption = QStringLiteral("가나다 자막");

std::optional<QRect> videoWindow() { return shownWindow(QStringLiteral("^orbik$")); }
std::optional<QRect> captionWindow() { return shownWindow(QStringLiteral("^frmorbikcaption$")); }

bool barsShown(bool shown)
{
    for (const char *bar : {"frmorbiktitle", "frmorbikctrl", "frmorbiklist"})
        if (shownWindow("^" + QString::fromLatin1(bar) + "$").has_value() != shown)
            return false;
    return true;
}

bool isBlue(QRgb p)
{
    return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) > 200;
}

} // namespace

class OrbikEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startsWhereItsSettingsPlaceIt();
    void barsComeNearAnEdgeAndGoInTheMiddle();
    void doubleClickPlaysTheFilmWithItsKoreanCaption();
    void draggingTheVideoTakesTheCaptionAlong();
    void fullScreenAndBack();
    void minimisedAndRestoredWithItsCaption();
    void chosenSkinIsShownAndTheCloseButtonWritesTheSettings();
    void restartShowsTheSkinAndTheWindowManagersCloseWritesTheSettings();
    void endOfTheSessionWritesTheSettings();

private:
    void start();
    bool waitForScreen(const std::function<bool(const QImage &)> &ready, const char *what);
    QImage screenshot();
    // Whether the caption window at place shows the caption: its drawn pixels on screen as
    // drawn, and everywhere else the film (blue where the picture is): nothing of its black.
    bool showsCaptionOverFilm(const QImage &shot, const QRect &place, const QString &text);
    bool revealBars();
    bool waitForVideoAt(const QRect &place)
    {
        if (QTest::qWaitFor([&] { return videoWindow() == place; }, kTimeout))
            return true;
        const QRect now = videoWindow().value_or(QRect());
        qWarning("the video window is at %d,%d %dx%d", now.x(), now.y(), now.width(), now.height());
        screenshot().save(QDir::temp().filePath("orbik-endtoend-video-place.png"));
        return false;
    }

    QTemporaryDir m_dir;
    QString m_program, m_settings, m_film, m_skin;
    QProcess m_windowManager;
    QProcess m_orbik;
    QPoint m_videoPos;
    QImage m_shot;
    QImage m_drawnCaption;
};

void OrbikEndToEndTest::initTestCase()
{
    for (const char *tool : {"xdotool", "import", "openbox", "ffmpeg", "xprop"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
    }
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_dir.isValid());
    installKoreanFontSubstitutes();

    // The program in a folder of its own with its default skin: its settings file goes beside it.
    QVERIFY(QDir(m_dir.path()).mkpath("bin/orbik_skins"));
    m_program = m_dir.filePath("bin/orbik");
    QVERIFY(QFile::copy(QStringLiteral(ORB_BIN_DIR "/orbik"), m_program));
    for (const char *picture : {"orbik_title.jpg", "orbik_control.jpg", "orbik_list1.jpg", "orbik_list2.jpg"})
        QVERIFY(QFile::copy(QStringLiteral(ORB_BIN_DIR "/orbik_skins/") + picture,
                            m_dir.filePath("bin/orbik_skins/") + picture));

    // Another skin: the default one with a red title picture.
    m_skin = m_dir.filePath("red skin");
    QVERIFY(QDir().mkpath(m_skin));
    for (const char *picture : {"orbik_control.jpg", "orbik_list1.jpg", "orbik_list2.jpg"})
        QVERIFY(QFile::copy(QStringLiteral(ORB_BIN_DIR "/orbik_skins/") + picture, m_skin + "/" + picture));
    QImage red(96, 32, QImage::Format_RGB32);
    red.fill(qRgb(230, 20, 20));
    QVERIFY(red.save(m_skin + "/orbik_title.jpg", "JPEG", 95));

    const QString films = m_dir.filePath("영화");
    QVERIFY(QDir().mkpath(films));
    m_film = films + "/movie.avi";
    QVERIFY(film::makeColourFilm(m_film, 60, "blue"));
    QVERIFY(film::writeCp949Sami(films + "/movie.smi", {{1000, kCaption}}));

    m_settings = m_dir.filePath("bin/orbik.INI");
    m_videoPos = QPoint(40, 30);
    QFile settings(m_settings);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Form]\nTop=30\nLeft=40\nInitMax=0\n[List]\nListCount=1\nList0=" + m_film.toUtf8() + "\n");
    settings.close();

    // The caption as the program draws it, in its window's default height and the video's width.
    Tfrmorbikcaption drawn;
    drawn.FormCreate(CaptionSettings{});
    drawn.resize(kVideoSize.width(), drawn.height());
    drawn.setCaptionText(kCaption);
    m_drawnCaption = drawn.grab().toImage().convertToFormat(QImage::Format_RGB32);

    m_windowManager.start(QStringLiteral("openbox"), {});
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"), kTimeout);
    start();
}

void OrbikEndToEndTest::start()
{
    m_orbik.setProcessChannelMode(QProcess::MergedChannels);
    m_orbik.setWorkingDirectory(m_dir.path());
    m_orbik.start(m_program, {});
    QVERIFY2(m_orbik.waitForStarted(), qPrintable(m_orbik.errorString()));
}

void OrbikEndToEndTest::cleanupTestCase()
{
    if (m_orbik.state() != QProcess::NotRunning) {
        m_orbik.kill();
        m_orbik.waitForFinished();
    }
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        m_windowManager.waitForFinished();
    }
}

QImage OrbikEndToEndTest::screenshot()
{
    const QString path = m_dir.filePath("screen.png");
    QFile::remove(path);
    int rc = 0;
    run(QStringLiteral("import"), {"-window", "root", path}, &rc);
    return rc == 0 ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
}

bool OrbikEndToEndTest::waitForScreen(const std::function<bool(const QImage &)> &ready, const char *what)
{
    const bool done = QTest::qWaitFor([&] {
        m_shot = screenshot();
        return !m_shot.isNull() && ready(m_shot);
    }, kTimeout);
    if (!done) {
        const QString kept = QDir::temp().filePath(QStringLiteral("orbik-endtoend-%1.png").arg(what));
        m_shot.save(kept);
        qWarning("the screen when the wait ended: %s", qPrintable(kept));
    }
    return done;
}

bool OrbikEndToEndTest::showsCaptionOverFilm(const QImage &shot, const QRect &place, const QString &)
{
    if (m_drawnCaption.size() != place.size())
        return false;
    int textPixels = 0, matching = 0, black = 0, film = 0;
    for (int y = 0; y < m_drawnCaption.height(); ++y) {
        for (int x = 0; x < m_drawnCaption.width(); ++x) {
            const QPoint onScreen = place.topLeft() + QPoint(x, y);
            if (!shot.rect().contains(onScreen))
                continue;
            const QRgb own = m_drawnCaption.pixel(x, y) & 0xffffff;
            const QRgb seen = shot.pixel(onScreen);
            // Where the caption's own drawing is black, the film shows through (its black bars
            // at the sides stay black): the columns where the picture above is the film's.
            if (own == 0) {
                if (!isBlue(shot.pixel(onScreen.x(), place.top() - 5)))
                    continue;
                ++black;
                film += isBlue(seen);
            } else {
                ++textPixels;
                matching += (seen & 0xffffff) == own;
            }
        }
    }
    return textPixels > 200 && matching >= textPixels * 95 / 100 && black > 1000 && film >= black * 99 / 100;
}

bool OrbikEndToEndTest::revealBars()
{
    return xdotool(at(m_videoPos + kMiddle)) && xdotool(at(m_videoPos + kLeftEdge))
        && QTest::qWaitFor([] { return barsShown(true); }, kTimeout);
}

void OrbikEndToEndTest::startsWhereItsSettingsPlaceIt()
{
    const bool up = QTest::qWaitFor([] { return videoWindow().has_value(); }, kTimeout);
    QVERIFY2(up, m_orbik.readAll().constData());
    QVERIFY(waitForVideoAt(QRect(m_videoPos, kVideoSize)));
    QVERIFY(barsShown(false));
    QVERIFY(!captionWindow());
}

void OrbikEndToEndTest::barsComeNearAnEdgeAndGoInTheMiddle()
{
    QVERIFY(revealBars());
    QCOMPARE(shownWindow("^frmorbiktitle$")->topLeft(), m_videoPos + QPoint(4, 4));
    QCOMPARE(shownWindow("^frmorbiklist$")->topLeft(), m_videoPos + QPoint(4, 64));
    QCOMPARE(shownWindow("^frmorbiklist$")->height(), kVideoSize.height() - 160);
    QCOMPARE(shownWindow("^frmorbikctrl$")->topLeft(), m_videoPos + QPoint(4, kVideoSize.height() - 68));
    QVERIFY(xdotool(at(m_videoPos + kMiddle)));
    QVERIFY(QTest::qWaitFor([] { return barsShown(false); }, kTimeout));
}

void OrbikEndToEndTest::doubleClickPlaysTheFilmWithItsKoreanCaption()
{
    QVERIFY(revealBars());
    // The list box's black is see-through and lets clicks through to the video: the entry is
    // clicked on a pixel of its text.
    const QRect row(m_videoPos + kFirstEntry - QPoint(56, 5), QSize(190, 11));
    QPoint onText;
    QVERIFY(waitForScreen([&](const QImage &shot) {
        for (int x = row.left(); x <= row.right(); ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                if (qGreen(shot.pixel(x, y)) > 200 && qRed(shot.pixel(x, y)) < 80) {
                    onText = QPoint(x, y);
                    return true;
                }
        return false;
    }, "list"));
    QVERIFY(xdotool(at(onText) << "click" << "--repeat" << "2" << "--delay" << "80" << "1"));
    const QPoint picture = m_videoPos + kMiddle - QPoint(0, 150);
    QVERIFY(waitForScreen([&](const QImage &shot) { return isBlue(shot.pixel(picture)); }, "film"));

    std::optional<QRect> caption;
    QVERIFY(QTest::qWaitFor([&] { return (caption = captionWindow()).has_value(); }, kTimeout));
    const QRect expected(m_videoPos.x(), m_videoPos.y() + kVideoSize.height() - 160 - 120, kVideoSize.width(), 160);
    QCOMPARE(*caption, expected);
    QVERIFY(xdotool(at(m_videoPos + kMiddle)));
    QVERIFY(QTest::qWaitFor([] { return barsShown(false); }, kTimeout));
    QVERIFY(waitForScreen([&](const QImage &shot) { return showsCaptionOverFilm(shot, expected, kCaption); },
                          "caption"));
}

void OrbikEndToEndTest::draggingTheVideoTakesTheCaptionAlong()
{
    const QPoint grip = m_videoPos + kMiddle - QPoint(0, 150);
    const QPoint travel(120, 90);
    QVERIFY(xdotool(at(grip) << "mousedown" << "1"));
    QTest::qWait(150);
    QVERIFY(xdotool(at(grip + QPoint(20, 10))));
    QTest::qWait(200);
    // During the move the caption window is away.
    QVERIFY(QTest::qWaitFor([] { return !captionWindow(); }, kTimeout));
    QVERIFY(xdotool(at(grip + travel)));
    QTest::qWait(200);
    QVERIFY(xdotool({"mouseup", "1"}));
    m_videoPos += travel;
    QVERIFY(waitForVideoAt(QRect(m_videoPos, kVideoSize)));
    const QRect followed(m_videoPos.x(), m_videoPos.y() + kVideoSize.height() - 160 - 120, kVideoSize.width(), 160);
    QVERIFY(QTest::qWaitFor([&] { return captionWindow() == followed; }, kTimeout));
    QVERIFY(barsShown(false));
    QVERIFY(waitForScreen([&](const QImage &shot) { return showsCaptionOverFilm(shot, followed, kCaption); },
                          "dragged"));
}

void OrbikEndToEndTest::fullScreenAndBack()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(revealBars());
    QVERIFY(xdotool(at(m_videoPos + kFullScreenButton) << "click" << "1"));
    QVERIFY(waitForVideoAt(screen));
    QVERIFY(QTest::qWaitFor([] { return barsShown(false); }, kTimeout));
    // The film fills the screen; the bars come at the screen's left edge.
    QVERIFY(waitForScreen([&](const QImage &shot) { return isBlue(shot.pixel(screen.center())); }, "full-screen"));
    QVERIFY(xdotool(at(screen.center())));
    QVERIFY(xdotool(at(QPoint(100, screen.center().y()))));
    QVERIFY(QTest::qWaitFor([] { return barsShown(true); }, kTimeout));
    QCOMPARE(shownWindow("^frmorbikctrl$")->topLeft(), QPoint(4, screen.height() - 68));
    QVERIFY(xdotool(at(kFullScreenButton) << "click" << "1"));
    QVERIFY(waitForVideoAt(QRect(m_videoPos, kVideoSize)));
    const QRect placed(m_videoPos.x(), m_videoPos.y() + kVideoSize.height() - 160 - 120, kVideoSize.width(), 160);
    QVERIFY(QTest::qWaitFor([&] { return captionWindow() == placed; }, kTimeout));
}

void OrbikEndToEndTest::minimisedAndRestoredWithItsCaption()
{
    QString id;
    for (const QString &shown : shownWindows(QStringLiteral("^orbik$")))
        if (windowPlace(shown).size() == kVideoSize)
            id = shown;
    QVERIFY(!id.isEmpty());
    const QRect placed(m_videoPos.x(), m_videoPos.y() + kVideoSize.height() - 160 - 120, kVideoSize.width(), 160);
    QVERIFY(QTest::qWaitFor([&] { return captionWindow() == placed; }, kTimeout));

    QVERIFY(xdotool({"windowminimize", id}));
    QVERIFY(QTest::qWaitFor([] { return !videoWindow() && !captionWindow(); }, kTimeout));
    // Meanwhile a new stream starts: the film handed to the running program by a second start,
    // as a file manager does (which may bring the window back by itself). Its caption window is
    // hidden and shown again on the way.
    QProcess again;
    again.setWorkingDirectory(m_dir.path());
    again.start(m_program, {m_film});
    QVERIFY(again.waitForFinished(kTimeout));
    QTest::qWait(500);
    QVERIFY(xdotool({"windowactivate", id}));
    QVERIFY(waitForVideoAt(QRect(m_videoPos, kVideoSize)));
    QVERIFY(QTest::qWaitFor([&] { return captionWindow() == placed; }, kTimeout));
    // Both stay: a caption window mapped again as minimised would take the video window back
    // down with it a moment later.
    QTest::qWait(1000);
    QVERIFY(videoWindow() == QRect(m_videoPos, kVideoSize));
    QVERIFY(captionWindow() == placed);
    QVERIFY(waitForScreen([&](const QImage &shot) { return showsCaptionOverFilm(shot, placed, kCaption); },
                          "restored"));
}

void OrbikEndToEndTest::chosenSkinIsShownAndTheCloseButtonWritesTheSettings()
{
    QVERIFY(revealBars());
    QVERIFY(xdotool(at(m_videoPos + kSkinButton) << "click" << "1"));
    // The open dialog: its file name field has the focus.
    QVERIFY(QTest::qWaitFor([] {
        const QString active = run("xdotool", {"getactivewindow", "getwindowname"}).trimmed();
        return !active.isEmpty() && active != "orbik";
    }, kTimeout));
    QTest::qWait(500);
    QVERIFY(xdotool({"type", "--delay", "10", m_skin + "/orbik_title.jpg"}));
    QVERIFY(xdotool({"key", "Return"}));
    // The title bar's picture is now red at its top-left corner.
    QVERIFY(revealBars());
    const QPoint titlePicture = m_videoPos + QPoint(4, 4) + QPoint(40, 16);
    QVERIFY(waitForScreen([&](const QImage &shot) {
        const QRgb p = shot.pixel(titlePicture);
        return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80;
    }, "red-title"));

    QFile::remove(m_settings);
    QVERIFY(xdotool(at(m_videoPos + kCloseButton) << "click" << "1"));
    QVERIFY2(m_orbik.waitForFinished(kTimeout), "orbik is still running");
    QCOMPARE(m_orbik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_orbik.exitCode(), 0);
    IniFile ini;
    QVERIFY(ini.load(m_settings));
    QCOMPARE(ini.readInteger("Form", "Left", -1), m_videoPos.x());
    QCOMPARE(ini.readInteger("Form", "Top", -1), m_videoPos.y());
    QCOMPARE(ini.readInteger("Form", "InitMax", -1), 0);
    QCOMPARE(ini.readString("List", "List0"), m_film);
    QCOMPARE(ini.readString("Skin", "SkinPath"), m_skin + "/");
}

void OrbikEndToEndTest::restartShowsTheSkinAndTheWindowManagersCloseWritesTheSettings()
{
    start();
    QVERIFY(waitForVideoAt(QRect(m_videoPos, kVideoSize)));
    QVERIFY(revealBars());
    const QPoint titlePicture = m_videoPos + QPoint(4, 4) + QPoint(40, 16);
    QVERIFY(waitForScreen([&](const QImage &shot) {
        const QRgb p = shot.pixel(titlePicture);
        return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80;
    }, "red-title-again"));

    // Closed by the window manager, as Alt+F4 or a task bar's close asks.
    QFile::remove(m_settings);
    const QStringList ids = run("xdotool", {"search", "--onlyvisible", "--name", "^orbik$"}).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!ids.isEmpty());
    QVERIFY(xdotool({"windowactivate", "--sync", ids.first()}));
    QVERIFY(xdotool({"key", "alt+F4"}));
    QVERIFY2(m_orbik.waitForFinished(kTimeout), "orbik is still running");
    QCOMPARE(m_orbik.exitCode(), 0);
    IniFile ini;
    QVERIFY(ini.load(m_settings));
    QCOMPARE(ini.readInteger("Form", "Left", -1), m_videoPos.x());
    QCOMPARE(ini.readString("List", "List0"), m_film);
    QCOMPARE(ini.readString("Skin", "SkinPath"), m_skin + "/");
}

void OrbikEndToEndTest::endOfTheSessionWritesTheSettings()
{
    // Logout and shutdown end the programs with SIGTERM.
    start();
    QVERIFY(waitForVideoAt(QRect(m_videoPos, kVideoSize)));
    QFile::remove(m_settings);
    m_orbik.terminate();
    QVERIFY2(m_orbik.waitForFinished(kTimeout), "orbik is still running");
    QCOMPARE(m_orbik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_orbik.exitCode(), 0);
    IniFile ini;
    QVERIFY(ini.load(m_settings));
    QCOMPARE(ini.readString("List", "List0"), m_film);
    QCOMPARE(ini.readString("Skin", "SkinPath"), m_skin + "/");
}

QTEST_MAIN(OrbikEndToEndTest)
#include "tst_orbikendtoend.moc"

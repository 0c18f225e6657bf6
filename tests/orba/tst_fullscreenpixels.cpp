// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen pixel for pixel: a film of the screen's size, shown full screen by the real orba
// (its title bar's Full button) and by the real orbik (started in its full-screen state), is on
// the screen exactly as its frames are: every pixel of a screenshot equals the source picture's.
// The film is lossless RGB (PNG frames) of a pattern that differs from pixel to pixel, so any
// scaling, offset or cut edge shows. On an X server (Xvfb) with a window manager (openbox).
#include "FilmFixture.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kTimeout = 15000; // ms: a film of the screen's size to decode on a loaded machine

// orba's title bar's Full button, from the main window's outer corner.
const QPoint kFullButton(4 + 152 + 21, 4 + 4 + 8);

QImage screenshot(const QString &path)
{
    QFile::remove(path);
    int rc = 0;
    run(QStringLiteral("import"), {"-window", "root", path}, &rc);
    return rc == 0 ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
}

// How many pixels of shot differ from source, and the first of them.
int differences(const QImage &shot, const QImage &source, QPoint *first)
{
    if (shot.size() != source.size())
        return shot.width() * shot.height();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if ((a[x] & 0xffffff) != (b[x] & 0xffffff) && count++ == 0)
                *first = QPoint(x, y);
        }
    }
    return count;
}

} // namespace

class FullScreenPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void filmOfTheScreensSizeIsShownPixelForPixel_data();
    void filmOfTheScreensSizeIsShownPixelForPixel();

private:
    QTemporaryDir m_dir;
    QString m_film;
    QImage m_source;
    QProcess m_windowManager;
    QProcess m_player;
};

void FullScreenPixelsTest::initTestCase()
{
    for (const char *tool : {"xdotool", "import", "openbox", "ffmpeg", "xprop"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
    }
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_dir.isValid());

    // The picture: every pixel unlike its neighbours, in RGB; the film shows it for 3 s.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QString picture = m_dir.filePath("picture.png");
    QVERIFY(film::runFfmpeg({"-f", "lavfi", "-i",
                             QStringLiteral("nullsrc=s=%1x%2:d=1,format=rgb24,geq=r='mod(X*X+Y*3,256)'"
                                            ":g='mod(X*5+Y*Y,256)':b='mod(X*Y+7*Y,256)'")
                                 .arg(screen.width()).arg(screen.height()),
                             "-frames:v", "1", picture}));
    m_source = QImage(picture).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_source.size(), screen);
    m_film = m_dir.filePath("screen-sized.mkv");
    QVERIFY(film::runFfmpeg({"-loop", "1", "-framerate", "2", "-i", picture, "-t", "3", "-c:v", "png",
                             "-pix_fmt", "rgb24", m_film}));

    m_windowManager.start(QStringLiteral("openbox"), {});
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"), kTimeout);
}

void FullScreenPixelsTest::cleanup()
{
    if (m_player.state() != QProcess::NotRunning) {
        m_player.kill();
        m_player.waitForFinished();
    }
}

void FullScreenPixelsTest::filmOfTheScreensSizeIsShownPixelForPixel_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<bool>("startsFullScreen");
    QTest::newRow("orba") << "orba" << "^KELVO2$" << false;
    QTest::newRow("orbik") << "orbik" << "^orbik" << true;
}

void FullScreenPixelsTest::filmOfTheScreensSizeIsShownPixelForPixel()
{
    QFETCH(QString, program);
    QFETCH(QString, windowName);
    QFETCH(bool, startsFullScreen);

    // The program in a folder of its own, its settings file beside it, its data too.
    const QString folder = m_dir.filePath(program);
    QVERIFY(QDir().mkpath(folder));
    const QString binary = folder + "/" + program;
    QFile::remove(binary);
    QVERIFY(QFile::copy(QStringLiteral(ORB_BIN_DIR "/") + program, binary));
    const QString skins = QStringLiteral(ORB_BIN_DIR "/") + program + "_skins";
    if (QFileInfo(skins).isDir())
        QVERIFY(run("cp", {"-r", skins, folder}).isEmpty());
    QFile settings(folder + "/" + program + ".INI");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(QByteArray("[Form]\nTop=40\nLeft=50\nInitMax=") + (startsFullScreen ? "1" : "0") + "\n");
    settings.close();

    m_player.setProcessChannelMode(QProcess::MergedChannels);
    m_player.start(binary, {"--new-instance", m_film});
    QVERIFY2(m_player.waitForStarted(), qPrintable(m_player.errorString()));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (!startsFullScreen) {
        QVERIFY(QTest::qWaitFor([&] { return shownWindow(windowName) == QRect(QPoint(50, 40), QSize(760, 489)); }, kTimeout));
        QVERIFY(xdotool(at(QPoint(50, 40) + kFullButton) << "click" << "1"));
    }
    QVERIFY(QTest::qWaitFor([&] { return shownWindow(windowName) == screen; }, kTimeout));
    // The pointer in the middle, where no bar comes.
    QVERIFY(xdotool(at(screen.center())));

    const QString shotPath = m_dir.filePath(program + "-screen.png");
    QImage shot;
    const bool same = QTest::qWaitFor([&] {
        shot = screenshot(shotPath);
        QPoint first;
        return !shot.isNull() && differences(shot, m_source, &first) == 0;
    }, kTimeout);
    if (!same) {
        QPoint first;
        const int count = differences(shot, m_source, &first);
        const QString kept = QDir::temp().filePath(program + "-fullscreen-pixels.png");
        shot.save(kept);
        QFAIL(qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3; the screen is kept in %4")
                             .arg(count).arg(first.x()).arg(first.y()).arg(kept)));
    }
}

QTEST_MAIN(FullScreenPixelsTest)
#include "tst_fullscreenpixels.moc"

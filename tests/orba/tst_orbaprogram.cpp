// SPDX-License-Identifier: GPL-3.0-or-later
// The orba program as a whole, on the offscreen platform: its windows, the real media player
// control, the play list and the shared operations as ClassicProgram binds them. Full-screen mode
// moving the tick, seeks and volume to the overlay status bar; both bars kept alike; the list
// menu's state; playing by double-click and from the command line; the logo behind a sound
// file; and the settings file written on close, also when it cannot be written.
#include "Application.h"
#include "ClassicProgram.h"
#include "Controls.h"
#include "FilmFixture.h"
#include "IniFile.h"
#include "PlayList.h"
#include "PlayListBox.h"
#include "RecordingReport.h"
#include "StatusBarPanel.h"
#include "TestFiles.h"
#include "VideoNotice.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"
#include "xMediaPlayer.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

constexpr int kTimeout = 8000; // ms: real decoding on a loaded machine
constexpr double kFilmSeconds = 12.0;

// One run of the program with its own settings file. Each new stream is noted with the
// control's FileName.
struct Orba {
    explicit Orba(const QString &settingsPath) : program(settingsPath)
    {
        // The stored list, read once the window is on the screen: the tests click on it at once.
        program.playList().settle();
        xMediaPlayer *mp = program.MP;
        const auto operationsNewStream = mp->OnNewStream;
        mp->OnNewStream = [this, mp, operationsNewStream] {
            streams << mp->FileName();
            operationsNewStream();
        };
    }

    TfrmORBA &main() { return *program.frmORBA; }
    StatusBarPanel &mainBar() { return *named<StatusBarPanel>(*program.frmORBA, "panelStatus"); }
    StatusBarPanel &overlayBar() { return *named<StatusBarPanel>(*program.frmOvrStatus, "panelStatus"); }
    xMediaPlayer &mp() { return *program.MP; }

    bool waitForStreams(int count)
    {
        return QTest::qWaitFor([&] { return streams.size() >= count; }, kTimeout);
    }
    // Plays entry row as a user does: a click on it, then the list menu's play item.
    bool play(int row)
    {
        clickEntry(row);
        const int before = int(streams.size());
        named<QAction>(main(), "mnuPlay")->trigger();
        return waitForStreams(before + 1);
    }
    // Waits until the control reports a position past `seconds`.
    bool waitForPosition(double seconds)
    {
        return QTest::qWaitFor([&] { return mp().CurrentPosition() > seconds; }, kTimeout);
    }
    QPoint entryCentre(int row)
    {
        PlayListBox *box = named<PlayListBox>(main(), "lstboxPlayList");
        return box->visualRect(box->model()->index(row, 0)).center();
    }
    void clickEntry(int row)
    {
        QTest::mouseClick(named<PlayListBox>(main(), "lstboxPlayList")->viewport(), Qt::LeftButton, {}, entryCentre(row));
    }
    // A double-click as the window system delivers it: press, release, press, double-click,
    // release.
    void doubleClickEntry(int row)
    {
        QWidget *viewport = named<PlayListBox>(main(), "lstboxPlayList")->viewport();
        const QPoint inWindow = viewport->mapTo(viewport->window(), entryCentre(row));
        QTest::mouseDClick(viewport->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
    }

    ClassicProgram program;
    QStringList streams;
};

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}


} // namespace

class OrbaProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tickWritesTheBarOnScreen();
    void seekReadsTheBarOnScreen_data();
    void seekReadsTheBarOnScreen();
    void volumeBarsStayAlike_data();
    void volumeBarsStayAlike();
    void fileNameAndSpeakerShowOnBothBars();
    void playItemWaitsForTheUsersFirstSelection();
    void sortItemShowsTheListsOrder();
    void syncCommandsShowTheTotalOffsetOverTheVideo();
    void doubleClickPlaysTheEntryOnce();
    void keysTypedOnTheCaptionWindowAreTheVideos();
    void logoStaysBehindSoundWithoutPicture();
    void everyEntryPlaysFromItsStartToItsEnd();
    void commandLineFilesAreAddedAndTheFirstPlays_data();
    void commandLineFilesAreAddedAndTheFirstPlays();
    void closingWritesFormAndListInOrder();
    void settingsFileThatCannotBeWritten_data();
    void settingsFileThatCannotBeWritten();
    void maximisedWindowSavesItsRestorePlace_data();
    void maximisedWindowSavesItsRestorePlace();

private:
    QString file(const QString &name) const { return m_media.filePath(name); }
    // A settings file in a fresh folder of its own, holding text (none when text is null).
    QString settingsFile(const QByteArray &text = {})
    {
        m_settingsDir = std::make_unique<QTemporaryDir>();
        const QString path = m_settingsDir->filePath("orba.INI");
        if (!text.isNull() && !writeAll(path, text))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QByteArray listing(const QStringList &entries) const
    {
        QByteArray text = "[List]\nListCount=" + QByteArray::number(entries.size()) + "\n";
        for (int i = 0; i < entries.size(); ++i)
            text += "List" + QByteArray::number(i) + "=" + entries[i].toUtf8() + "\n";
        return text;
    }

    QTemporaryDir m_media;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    QString m_film, m_tone;
    QStringList m_reports;
};

void OrbaProgramTest::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_film = file("film.avi");
    QVERIFY(film::makeColourFilm(m_film, kFilmSeconds, "blue"));
    m_tone = file("tone.wav");
    QVERIFY(film::makeTone(m_tone, 6.0));
}

void OrbaProgramTest::init()
{
    m_reports.clear();
    Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_reports));
}

void OrbaProgramTest::cleanup()
{
    Application::instance()->setErrorReport(nullptr);
    m_settingsDir.reset();
}

// A sound file plays over the logo, with the caption window over it as over a film; the film
// after it covers the logo.
void OrbaProgramTest::logoStaysBehindSoundWithoutPicture()
{
    Orba orba(settingsFile(listing({m_film, m_tone})));
    TfrmORBA &main = orba.main();
    const QImage logo = named<QLabel>(main, "Image1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto videoPanel = [&] {
        return named<QWidget>(main, "panelMP")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(orba.play(1));
    QVERIFY(orba.waitForPosition(0.3));
    QVERIFY(orba.mp().isVisible());
    QVERIFY(orba.program.frmCaption->isVisible());
    QCOMPARE(videoPanel(), logo);

    QVERIFY(orba.play(0));
    const QPoint centre = named<QWidget>(main, "panelMP")->rect().center();
    QTRY_COMPARE_WITH_TIMEOUT(videoPanel().pixelColor(centre), QColor(Qt::blue), kTimeout);
    QVERIFY(videoPanel() != logo);
}

void OrbaProgramTest::tickWritesTheBarOnScreen()
{
    Orba orba(settingsFile(listing({m_film})));
    QVERIFY(orba.play(0));
    StatusBarPanel &main = orba.mainBar();
    StatusBarPanel &overlay = orba.overlayBar();
    QTRY_VERIFY_WITH_TIMEOUT(named<QSlider>(main, "trackPlayStatus")->value() >= 1, kTimeout);
    QVERIFY(named<QLabel>(main, "lblTime")->text().startsWith("Time: 0.0"));
    // Off screen, the overlay's show nothing yet; the range is set on both.
    QCOMPARE(named<QLabel>(overlay, "lblTime")->text(), QString("Time:"));
    QCOMPARE(named<QSlider>(overlay, "trackPlayStatus")->value(), 0);
    QCOMPARE(named<QSlider>(overlay, "trackPlayStatus")->maximum(), int(kFilmSeconds));

    orba.main().EnterFullScreen();
    const int mainValue = named<QSlider>(main, "trackPlayStatus")->value();
    const QString mainTime = named<QLabel>(main, "lblTime")->text();
    QTRY_VERIFY_WITH_TIMEOUT(named<QSlider>(overlay, "trackPlayStatus")->value() >= mainValue + 2, kTimeout);
    QVERIFY(named<QLabel>(overlay, "lblTime")->text().startsWith("Time: 0.0"));
    QCOMPARE(named<QSlider>(main, "trackPlayStatus")->value(), mainValue);
    QCOMPARE(named<QLabel>(main, "lblTime")->text(), mainTime);

    orba.main().LeaveFullScreen();
    const int overlayValue = named<QSlider>(overlay, "trackPlayStatus")->value();
    QTRY_VERIFY_WITH_TIMEOUT(named<QSlider>(main, "trackPlayStatus")->value() > overlayValue, kTimeout);
    QVERIFY(named<QLabel>(main, "lblTime")->text() != mainTime);
    QCOMPARE(named<QSlider>(overlay, "trackPlayStatus")->value(), overlayValue);
}

void OrbaProgramTest::seekReadsTheBarOnScreen_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("overlayBar");
    QTest::addColumn<bool>("seeks");
    QTest::newRow("normal mode, main bar") << false << false << true;
    QTest::newRow("normal mode, overlay bar") << false << true << false;
    QTest::newRow("full screen, overlay bar") << true << true << true;
    QTest::newRow("full screen, main bar") << true << false << false;
}

void OrbaProgramTest::seekReadsTheBarOnScreen()
{
    QFETCH(bool, fullScreen);
    QFETCH(bool, overlayBar);
    QFETCH(bool, seeks);
    Orba orba(settingsFile(listing({m_film})));
    QVERIFY(orba.play(0));
    QVERIFY(orba.waitForPosition(0.2));
    if (fullScreen)
        orba.main().EnterFullScreen();

    StatusBarPanel &bar = overlayBar ? orba.overlayBar() : orba.mainBar();
    named<QSlider>(bar, "trackPlayStatus")->setValue(7);
    if (seeks) {
        QVERIFY(orba.waitForPosition(7.2));
        QVERIFY(orba.mp().CurrentPosition() < 10.0);
    } else {
        QTest::qWait(600);
        QVERIFY2(orba.mp().CurrentPosition() < 3.0, qPrintable(QString::number(orba.mp().CurrentPosition())));
    }
}

void OrbaProgramTest::volumeBarsStayAlike_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("volume");
    QTest::newRow("normal mode") << false << -1234;
    QTest::newRow("normal mode, quietest") << false << -3000;
    QTest::newRow("full screen") << true << -1800;
    QTest::newRow("full screen, loudest after quieter") << true << 0;
}

void OrbaProgramTest::volumeBarsStayAlike()
{
    QFETCH(bool, fullScreen);
    QFETCH(int, volume);
    Orba orba(settingsFile());
    if (fullScreen) {
        orba.main().EnterFullScreen();
        // Start from elsewhere, so that the last row moves the bar too.
        named<QSlider>(orba.overlayBar(), "trackSound")->setValue(-700);
    }
    // The user moves the volume bar that is on screen.
    QSlider *onScreen = named<QSlider>(fullScreen ? orba.overlayBar() : orba.mainBar(), "trackSound");
    QSlider *other = named<QSlider>(fullScreen ? orba.mainBar() : orba.overlayBar(), "trackSound");
    onScreen->setValue(volume);
    QCOMPARE(orba.mp().Volume(), volume);
    QCOMPARE(other->value(), volume);
    QCOMPARE(onScreen->value(), volume);

    // After the mode changes, the bar now on screen carries on from there.
    if (fullScreen)
        orba.main().LeaveFullScreen();
    else
        orba.main().EnterFullScreen();
    other->setValue(-2500);
    QCOMPARE(orba.mp().Volume(), -2500);
    QCOMPARE(onScreen->value(), -2500);
}

void OrbaProgramTest::fileNameAndSpeakerShowOnBothBars()
{
    Orba orba(settingsFile(listing({m_film, m_tone})));
    QVERIFY(orba.play(1));
    for (StatusBarPanel *bar : {&orba.mainBar(), &orba.overlayBar()}) {
        QVERIFY2(named<QLabel>(*bar, "lblFileName")->text().endsWith("tone.wav"), qPrintable(named<QLabel>(*bar, "lblFileName")->text()));
        QVERIFY(named<QLabel>(*bar, "lblFileName")->toolTip().contains(m_tone));
    }

    const auto shownMuted = [&](bool muted) {
        for (StatusBarPanel *bar : {&orba.mainBar(), &orba.overlayBar()}) {
            if (named<QToolButton>(*bar, "btnSpekerDis")->isHidden() == muted || named<QToolButton>(*bar, "btnSpeker")->isHidden() != muted)
                return false;
        }
        return orba.mp().Mute() == muted;
    };
    QVERIFY(shownMuted(false));
    QTest::mouseClick(named<QToolButton>(orba.mainBar(), "btnSpeker"), Qt::LeftButton);
    QVERIFY(shownMuted(true));

    // In full screen the overlay's button unmutes, and the next file keeps the state shown.
    orba.main().EnterFullScreen();
    orba.main().RevealOverlays(5);
    QTest::mouseClick(named<QToolButton>(orba.overlayBar(), "btnSpekerDis"), Qt::LeftButton);
    QVERIFY(shownMuted(false));
    QTest::mouseClick(named<QToolButton>(orba.overlayBar(), "btnSpeker"), Qt::LeftButton);
    QVERIFY(shownMuted(true));
    QTest::mouseClick(named<QToolButton>(orba.overlayBar(), "btnNext"), Qt::LeftButton);
    QVERIFY(orba.waitForStreams(2));
    QCOMPARE(orba.streams.last(), m_film);
    QVERIFY(shownMuted(true));
    for (StatusBarPanel *bar : {&orba.mainBar(), &orba.overlayBar()})
        QVERIFY(named<QLabel>(*bar, "lblFileName")->text().endsWith("film.avi"));
}

void OrbaProgramTest::playItemWaitsForTheUsersFirstSelection()
{
    Orba orba(settingsFile(listing({m_film, m_tone})));
    QAction *play = named<QAction>(orba.main(), "mnuPlay");
    QVERIFY(!play->isEnabled());
    // Playback moving the current entry is no selection of the user's.
    QTest::mouseClick(named<QToolButton>(orba.main(), "btnNextList"), Qt::LeftButton);
    QVERIFY(orba.waitForStreams(1));
    QCOMPARE(orba.program.playList().currentIndex(), 0);
    QCOMPARE(named<PlayListBox>(orba.main(), "lstboxPlayList")->currentIndex().row(), 0);
    QVERIFY(!play->isEnabled());
    play->trigger();
    QTest::qWait(300);
    QCOMPARE(orba.streams.size(), 1);

    orba.clickEntry(1);
    QVERIFY(play->isEnabled());
    play->trigger();
    QVERIFY(orba.waitForStreams(2));
    QCOMPARE(orba.streams.last(), m_tone);
    // Never disabled again, not even by an empty list.
    named<QAction>(orba.main(), "mnuListClear")->trigger();
    QCOMPARE(orba.program.playList().count(), 0);
    QVERIFY(play->isEnabled());
}

void OrbaProgramTest::sortItemShowsTheListsOrder()
{
    Orba orba(settingsFile(listing({"/films/b.avi", "/films/a.avi"})));
    PlayList &list = orba.program.playList();
    QAction *sort = named<QAction>(orba.main(), "mnuListSort");
    QCOMPARE(list.entries(), QStringList({"/films/a.avi", "/films/b.avi"}));
    QVERIFY(sort->isChecked());

    QTest::mouseClick(named<QToolButton>(orba.main(), "btnSort"), Qt::LeftButton);
    QVERIFY(!sort->isChecked());
    orba.program.commands().WmDropFiles({"/films/0.avi"});
    QCOMPARE(list.entries(), QStringList({"/films/a.avi", "/films/b.avi", "/films/0.avi"}));

    // The item itself switches sorting back on, which puts the list in order at once.
    sort->trigger();
    QVERIFY(sort->isChecked());
    QVERIFY(list.isSorted());
    QCOMPARE(list.entries(), QStringList({"/films/0.avi", "/films/a.avi", "/films/b.avi"}));
    sort->trigger();
    QVERIFY(!sort->isChecked());
    QVERIFY(!list.isSorted());
}

// orba has no status line: F7/F8 and the reset show the total offset for a moment over the
// video, and the caption window keeps its caption.
void OrbaProgramTest::syncCommandsShowTheTotalOffsetOverTheVideo()
{
    Orba orba(settingsFile());
    QWidget *video = named<QWidget>(orba.main(), "panelMP");
    orba.program.run(Command::CaptionSyncLater);
    orba.program.run(Command::CaptionSyncLater);
    orba.program.run(Command::CaptionSyncLater);
    QLabel *notice = named<QLabel>(*video, "videoNotice");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("자막 싱크 +0.3초"));
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QVERIFY(video->rect().contains(notice->geometry()));
    orba.program.run(Command::CaptionSyncEarlier);
    QCOMPARE(notice->text(), QString("자막 싱크 +0.2초"));
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 3 * VideoNotice::kShownMs);
    orba.program.run(Command::CaptionSyncReset);
    QCOMPARE(notice->text(), QString("자막 싱크 0초"));
    QVERIFY(notice->isVisible());
}

// After a click or drag on the caption text the caption window is the active one: Space
// typed there still pauses the film and lets it go on, as on the video.
void OrbaProgramTest::keysTypedOnTheCaptionWindowAreTheVideos()
{
    Orba orba(settingsFile(listing({m_film})));
    QVERIFY(orba.play(0));
    QTRY_COMPARE_WITH_TIMEOUT(orba.mp().PlayState(), 2, kTimeout);
    QTest::keyClick(orba.program.frmCaption, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(orba.mp().PlayState(), 1, kTimeout);
    QTest::keyClick(orba.program.frmCaption, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(orba.mp().PlayState(), 2, kTimeout);
}

void OrbaProgramTest::doubleClickPlaysTheEntryOnce()
{
    Orba orba(settingsFile(listing({m_film, m_tone})));
    QVERIFY(QTest::qWaitForWindowExposed(&orba.main()));
    // One new stream of the entry, which goes on playing: neither click of the two stops,
    // pauses or opens it again.
    orba.doubleClickEntry(1);
    QVERIFY(orba.waitForStreams(1));
    QTest::qWait(1000);
    QCOMPARE(orba.streams, QStringList{m_tone});
    QCOMPARE(orba.program.playList().currentIndex(), 1);
    QCOMPARE(orba.mp().PlayState(), 2);
    QVERIFY(named<QAction>(orba.main(), "mnuPlay")->isEnabled());

    // Also while another entry plays: the one double-clicked takes over, once.
    QVERIFY(orba.waitForPosition(0.5));
    orba.doubleClickEntry(0);
    QVERIFY(orba.waitForStreams(2));
    QTest::qWait(1000);
    QCOMPARE(orba.streams, QStringList({m_tone, m_film}));
    QCOMPARE(orba.mp().PlayState(), 2);
}

void OrbaProgramTest::everyEntryPlaysFromItsStartToItsEnd()
{
    // A long film, a short tone, a longer film, in the list's order. Each new stream starts at
    // 0 on the bar (the long film left it at 6, beyond the short one's end) and plays to its
    // end: the short one is neither sought into nor cut short.
    QVERIFY(QDir(m_media.path()).mkpath("round"));
    const QString longer = file("round/a.avi"), shorter = file("round/b.wav"), longest = file("round/c.avi");
    QVERIFY(film::makeColourFilm(longer, 7, "blue"));
    QVERIFY(film::makeTone(shorter, 3.5));
    QVERIFY(film::makeColourFilm(longest, 8, "red"));
    Orba orba(settingsFile(listing({longer, shorter, longest})));
    QVERIFY(QTest::qWaitForWindowExposed(&orba.main()));
    QElapsedTimer clock;
    QList<qint64> startedAt;
    QStringList timesShown;
    QList<int> barsShown;
    const auto noteNewStream = orba.mp().OnNewStream;
    orba.mp().OnNewStream = [&] {
        startedAt << clock.elapsed();
        noteNewStream();
        barsShown << named<QSlider>(orba.mainBar(), "trackPlayStatus")->value();
        timesShown << named<QLabel>(orba.mainBar(), "lblTime")->text();
    };
    clock.start();
    QVERIFY(orba.play(0));
    QVERIFY(QTest::qWaitFor([&] { return orba.streams.size() >= 3; }, 3 * kTimeout));
    QCOMPARE(orba.streams, QStringList({longer, shorter, longest}));
    const qint64 shortPlayed = startedAt[2] - startedAt[1];
    QVERIFY2(shortPlayed >= 3200, qPrintable(QString::number(shortPlayed)));
    QCOMPARE(barsShown, QList<int>({0, 0, 0}));
    QCOMPARE(timesShown, QStringList({"Time: 0.00/0.12", "Time: 0.00/0.06", "Time: 0.00/0.13"}));

    // The user double-clicks the short entry 6 s into the longest film: it plays from its start.
    QVERIFY(QTest::qWaitFor([&] { return orba.mp().CurrentPosition() > 6.2; }, 2 * kTimeout));
    orba.doubleClickEntry(1);
    QVERIFY(orba.waitForStreams(4));
    QCOMPARE(orba.streams.last(), shorter);
    QTest::qWait(1500);
    QCOMPARE(orba.streams.size(), 4);
    QVERIFY2(orba.mp().CurrentPosition() > 1.0 && orba.mp().CurrentPosition() < 3.0,
             qPrintable(QString::number(orba.mp().CurrentPosition())));
}

void OrbaProgramTest::commandLineFilesAreAddedAndTheFirstPlays_data()
{
    QTest::addColumn<QStringList>("listed");   // in the settings file
    QTest::addColumn<QStringList>("given");    // on the command line
    QTest::addColumn<QStringList>("entries");  // the play list afterwards
    QTest::addColumn<QString>("plays");        // empty: nothing plays

    const QString film = m_film, tone = m_tone, notes = file("notes.txt"), shout = file("SHOUT.WAV");
    // The user named them: any regular file is listed, whatever its extension, and plays (or
    // is passed over, when it is no media).
    QTest::newRow("media and other files") << QStringList{} << QStringList{tone, notes, film}
                                           << QStringList{film, notes, tone} << tone;
    QTest::newRow("upper-case extension") << QStringList{} << QStringList{shout}
                                          << QStringList{shout} << shout;
    QTest::newRow("no file") << QStringList{film} << QStringList{file("gone.avi"), m_media.filePath("none")}
                             << QStringList{film} << QString();
    QTest::newRow("after the listed entries") << QStringList{tone} << QStringList{film}
                                              << QStringList{film, tone} << film;
    // A folder gives the media files inside it in name order, as a drop does; the first plays.
    QTest::newRow("a folder") << QStringList{} << QStringList{m_media.path()}
                              << QStringList{film, shout, tone} << film;
    QTest::newRow("a missing file first") << QStringList{} << QStringList{file("gone.avi"), tone}
                                          << QStringList{tone} << tone;
}

void OrbaProgramTest::commandLineFilesAreAddedAndTheFirstPlays()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, given);
    QFETCH(QStringList, entries);
    QFETCH(QString, plays);
    QVERIFY(writeAll(file("notes.txt"), "not media"));
    QVERIFY(QFile::copy(m_tone, file("SHOUT.WAV")) || QFile::exists(file("SHOUT.WAV")));

    Orba orba(settingsFile(listing(listed)));
    orba.program.openFiles(given);
    QCOMPARE(orba.program.playList().entries(), entries);
    if (plays.isEmpty()) {
        QTest::qWait(1000);
        QVERIFY(orba.streams.isEmpty());
        QCOMPARE(orba.mp().PlayState(), 0);
        QVERIFY(m_reports.isEmpty());
        return;
    }
    QVERIFY(orba.waitForStreams(1));
    QCOMPARE(orba.streams, QStringList{plays});
    QCOMPARE(orba.program.playList().entry(orba.program.playList().currentIndex()), plays);
}

void OrbaProgramTest::closingWritesFormAndListInOrder()
{
    // The other lines of the file stay as they are.
    const QString path = settingsFile("; orba\n[List]\nListCount=1\nList0=/films/old.avi\nList7=/films/older.avi\n"
                                      "[Other]\nKey=kept\n[Form]\nInitMax=0\n");
    {
        Orba orba(path);
        orba.main().move(150, 130);
        orba.program.commands().WmDropFiles({"/films/영화 b.avi", "/films/a.avi"});
        orba.program.run(Command::CloseMainWindow);
        QVERIFY(!orba.main().isVisible());
    }
    QCOMPARE(fileLines(path), QStringList({"; orba", "[List]", "ListCount=3", "List0=/films/a.avi",
                                           "List7=/films/older.avi", "List1=/films/old.avi",
                                           "List2=/films/영화 b.avi", "[Other]", "Key=kept",
                                           "[Form]", "InitMax=0", "Top=130", "Left=150", "Width=760", "Height=489",
                                           "[Caption]", "CaptionOutline=1"}));
    QVERIFY(m_reports.isEmpty());

    // A fresh file holds Form, then List, then Caption, each key in its order. The outline
    // switched off stays off at the next start.
    const QString fresh = settingsFile();
    {
        Orba orba(fresh);
        orba.main().move(20, 10);
        orba.program.commands().WmDropFiles({"/films/b.avi", "/films/a.avi"});
        named<QAction>(orba.main(), "mainmnuCapOutline")->trigger();
        orba.main().close();
    }
    QCOMPARE(fileLines(fresh), QStringList({"[Form]", "Top=10", "Left=20", "Width=760", "Height=489", "InitMax=0", "[List]",
                                            "ListCount=2", "List0=/films/a.avi", "List1=/films/b.avi",
                                            "[Caption]", "CaptionOutline=0"}));
    Orba again(fresh);
    QVERIFY(!again.program.frmCaption->captionOutline());
    QVERIFY(!named<QAction>(again.main(), "mainmnuCapOutline")->isChecked());
}

void OrbaProgramTest::settingsFileThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("blocker");   // made a regular file or a folder
    QTest::addColumn<bool>("blockerIsFolder");
    QTest::addColumn<QString>("settings");  // relative to the settings folder
    QTest::newRow("its folder is a file") << "films" << false << "films/orba.INI";
    QTest::newRow("it is a folder") << "orba.INI" << true << "orba.INI";
}

void OrbaProgramTest::settingsFileThatCannotBeWritten()
{
    QFETCH(QString, blocker);
    QFETCH(bool, blockerIsFolder);
    QFETCH(QString, settings);
    settingsFile();
    const QDir folder(m_settingsDir->path());
    if (blockerIsFolder)
        QVERIFY(folder.mkpath(blocker));
    else
        QVERIFY(writeAll(folder.filePath(blocker), "not a folder"));
    const QString path = folder.filePath(settings);

    Orba orba(path);
    // Nothing could be read: the defaults.
    QCOMPARE(orba.main().pos(), QPoint(100, 100));
    QCOMPARE(orba.program.playList().count(), 0);
    orba.program.commands().WmDropFiles({"/films/a.avi"});
    named<QAction>(orba.main(), "mainmnuExit")->trigger();
    QVERIFY(!orba.main().isVisible());
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains(path), qPrintable(m_reports[0]));
    QCOMPARE(QFileInfo(folder.filePath(blocker)).isDir(), blockerIsFolder);
}

void OrbaProgramTest::maximisedWindowSavesItsRestorePlace_data()
{
    QTest::addColumn<bool>("startMaximised");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<bool>("savedMaximised");
    const QPoint start(120, 90), moved(300, 200);
    QTest::newRow("maximised by its button") << false << "maximise" << start << true;
    QTest::newRow("started maximised") << true << "" << start << true;
    QTest::newRow("started maximised, restored") << true << "restore" << start << false;
    QTest::newRow("in full screen") << false << "full screen" << start << true;
    QTest::newRow("moved after a restore, maximised again")
        << false << "maximise, restore, move, maximise" << moved << true;
    QTest::newRow("moved after a restore, full screen")
        << false << "maximise, restore, move, full screen" << moved << true;
}

void OrbaProgramTest::maximisedWindowSavesItsRestorePlace()
{
    QFETCH(bool, startMaximised);
    QFETCH(QString, then);
    QFETCH(QPoint, saved);
    QFETCH(bool, savedMaximised);
    const QString path = settingsFile(QByteArray("[Form]\nTop=90\nLeft=120\nInitMax=")
                                      + (startMaximised ? "1" : "0") + "\n");
    {
        Orba orba(path);
        TfrmORBA &w = orba.main();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.isMaximized(), startMaximised);
        for (const QString &step : then.split(", ", Qt::SkipEmptyParts)) {
            if (step == "maximise" || step == "restore") {
                QTest::mouseClick(named<QToolButton>(w, "btnMaxWindow"), Qt::LeftButton);
                QTRY_COMPARE(w.isMaximized(), step == "maximise");
            } else if (step == "move") {
                w.move(300, 200);
                QTRY_COMPARE(w.pos(), QPoint(300, 200));
            } else if (step == "full screen") {
                QTest::mouseClick(named<QToolButton>(w, "btnFull"), Qt::LeftButton);
                QTRY_VERIFY(w.isMaximized());
            }
        }
        // Closed from where the user is: the overlay's close button in full screen.
        if (w.fullScreenFlag()) {
            w.RevealOverlays(5);
            QTest::mouseClick(named<QToolButton>(*orba.program.frmOvrTitle, "btnCloseWindow"), Qt::LeftButton);
        } else {
            QTest::mouseClick(named<QToolButton>(w, "btnCloseWindow"), Qt::LeftButton);
        }
        QVERIFY(!w.isVisible());
    }
    IniFile ini;
    QVERIFY(ini.load(path));
    QCOMPARE(ini.readInteger("Form", "InitMax", -1), savedMaximised ? 1 : 0);
    QCOMPARE(QPoint(ini.readInteger("Form", "Left", -1), ini.readInteger("Form", "Top", -1)), saved);
    QVERIFY(m_reports.isEmpty());
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    // The tests close the main window many times; the run goes on.
    app.setQuitOnLastWindowClosed(false);
    OrbaProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_orbaprogram.moc"

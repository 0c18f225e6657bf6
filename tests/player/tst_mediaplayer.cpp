// SPDX-License-Identifier: GPL-3.0-or-later
// The media player control on the real libmpv, playing media made at the start of the run:
// a WAV written here, an MP3 and an H.264 video made with ffmpeg.

#include "Application.h"
#include "GeneratedMedia.h"
#include "RecordingReport.h"
#include "VolumeScale.h"
#include "xMediaPlayer.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// An upper bound rather than a delay: the waits that use it return as soon as their condition
// holds, so a larger value costs time just in runs that fail.
constexpr int kTimeout = 8000;   // ms; real decoding on a loaded machine

// The video: 4 s of 320x240 at 25 frames/s with a sine tone. For its first 2 s the left half is
// red and the right half blue; for the last 2 s the whole picture is green.
constexpr double kClipSeconds = 4.0;
constexpr double kToneSeconds = 1.0;
constexpr double kMp3Seconds = 1.5;

using media::runFfmpeg;
using media::writeWav;

// Compares channel by channel, since H.264 and the conversion from yuv420p do not give back exact
// colours. With 48 allowed, (210, 30, 20) passes as red and (200, 0, 0) does not, being 55 off.
// The colours used here differ from each other by 255 in at least one channel, so no pixel can
// pass as two of them.
bool near(QColor actual, QColor expected)
{
    const int tolerance = 48;
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Supplies the colour for a failure message. The point is read as a pixel of the grabbed image,
// which equals the widget's own coordinates at a device pixel ratio of 1.
QColor shownAt(QWidget &widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

using Points = QList<QPair<QPoint, QColor>>;

// True when every point shows its colour in the widget as it paints now.
bool shows(QWidget &widget, const Points &expected)
{
    // One grab serves all the points, so they are judged on the same painted picture and not on
    // different frames of a playing video. The grab paints child widgets too, which lets a holder
    // be checked with the control in it.
    const QImage image = widget.grab().toImage();
    for (const auto &[point, colour] : expected) {
        if (!near(image.pixelColor(point), colour))
            return false;
    }
    return true;
}

// These must stay above the point lists: objects at file scope in one source file are initialised
// from top to bottom, and the lists copy the colours.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0);

// The first part of the video, at 320x240.
const Points kRedBlue{{{80, 120}, kRed}, {{240, 120}, kBlue}};
// The same two points as for red and blue, the middle of each half, so that a half left over from
// the first part of the video makes the check fail.
const Points kAllGreen{{{80, 120}, kGreen}, {{240, 120}, kGreen}};
// The corner point also catches a picture that was cleared in the middle but not at the edge.
const Points kAllBlack{{{80, 120}, kBlack}, {{240, 120}, kBlack}, {{5, 5}, kBlack}};

// A control in a window, with its events counted.
struct Player {
    xMediaPlayer mp;
    int newStreams = 0;
    int ends = 0;
    QList<int> endResults;
    // This and the next two are read inside the handler, because playback may have moved on by the
    // time the test looks. The -1 means no stream has been announced; a position check of >= 0
    // then fails.
    QString fileAtNewStream;
    double durationAtNewStream = -1;
    double positionAtNewStream = -1;

    explicit Player(QSize size = {320, 240})
    {
        mp.resize(size);
        // The handlers capture this, so a Player must stay where it was built. A test that puts
        // its own handler in place of one of these has to do the counting itself.
        mp.OnNewStream = [this] {
            ++newStreams;
            fileAtNewStream = mp.FileName();
            durationAtNewStream = mp.Duration();
            positionAtNewStream = mp.CurrentPosition();
        };
        mp.OnEndOfStream = [this](int result) {
            ++ends;
            endResults << result;
        };
        mp.show();
    }

    // Opens path and waits for its stream; false when it does not come.
    bool play(const QString &path)
    {
        // Taken before the file is set, and compared as a count instead of a flag, so that play()
        // can be called again on the same Player and still wait for the new stream.
        const int before = newStreams;
        mp.setFileName(path);
        return QTest::qWaitFor([&] { return newStreams > before; }, kTimeout);
    }
};

// Waits until done() (false on timeout), and gives the lowest and highest CurrentPosition seen
// on the way, looking at every turn of the event loop.
struct PositionRange {
    // The limits start the wrong way round, so the first position seen replaces both.
    double lowest = 1e9, highest = -1e9;
};
// Takes the position before asking done(), so the range also covers the turn on which the wait
// ends. The deadline is looked at after done(), which therefore gets at least one chance. Each
// turn handles events for about 5 ms at most, to catch a wrong position that lasts just a moment.
bool watchPositionUntil(xMediaPlayer &mp, const std::function<bool()> &done, PositionRange &seen)
{
    QDeadlineTimer deadline(kTimeout);
    for (;;) {
        seen.lowest = std::min(seen.lowest, mp.CurrentPosition());
        seen.highest = std::max(seen.highest, mp.CurrentPosition());
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// A parent widget that logs what its child lets through. Qt passes a mouse or key event the child
// ignores on to the parent, with mouse positions converted to the parent's coordinates. The
// overrides do not call the base class, so the events stay accepted and end here.
class Holder : public QWidget {
public:
    struct Seen {
        QEvent::Type type;
        QPoint pos;
        int detail;   // button or key
    };
    QList<Seen> seen;

protected:
    void mousePressEvent(QMouseEvent *e) override { record(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { record(e); }
    void mouseMoveEvent(QMouseEvent *e) override { record(e); }
    // Key releases are not recorded, so a key click adds one entry where a mouse click adds two.
    void keyPressEvent(QKeyEvent *e) override { seen.append({e->type(), {}, e->key()}); }

private:
    void record(QMouseEvent *e) { seen.append({e->type(), e->position().toPoint(), int(e->button())}); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase, and calls a
// test once for each row of the _data function of the same name. The tests build their own
// controls, so playback state does not pass between them; the media files are made once and
// shared.
class MediaPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // First, so that the first of them also finds libmpv not loaded yet.
    void callsBeforeLibmpvIsUpAreKept_data();
    void callsBeforeLibmpvIsUpAreKept();
    void stopBeforeLibmpvIsUpForgetsTheFile();

    void volumeScale_data();
    void volumeScale();
    void volumeAndMuteReachLibmpv_data();
    void volumeAndMuteReachLibmpv();

    void opensAndAnnouncesStream_data();
    void opensAndAnnouncesStream();
    void playsToItsEndOnce();
    void endOfStreamHandlerOpensTheNextFile();
    void pauseHoldsPositionAndPlayResumes();
    void seekJumpsToThePicture_data();
    void seekJumpsToThePicture();
    void fileThatCannotOpenLeavesItStopped_data();
    void fileThatCannotOpenLeavesItStopped();
    void fileReplacedWhileOpeningAnnouncesOnlyTheNewOne();
    void stopUnloadsAndPlayStartsAgain();
    void errorInAHandlerIsReportedAndPlaybackGoesOn();

    void showsTheDecodedPictureFitted_data();
    void showsTheDecodedPictureFitted();
    void resizeRedrawsThePausedPicture();
    void streamWithoutPictureShowsWhatLiesBelow_data();
    void streamWithoutPictureShowsWhatLiesBelow();

    void clickToPlay_data();
    void clickToPlay();
    void mouseAndKeysReachTheHolder();

private:
    // Removes the folder and the media in it when the test object goes.
    QTemporaryDir m_dir;
    QString m_tone, m_mp3, m_clip, m_text, m_truncated;

    // Builds a path and nothing more; the file need not exist, which the missing-file row relies
    // on.
    QString file(const QString &name) const { return m_dir.filePath(name); }
};

// Makes the shared media. If a check fails here, Qt Test runs none of the tests, so a missing
// ffmpeg shows up as one failure at this point.
void MediaPlayerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tone = file("tone.wav");
    m_mp3 = file("tone.mp3");
    m_clip = file("clip.mp4");
    m_text = file("notes.avi");
    m_truncated = file("truncated.mp4");

    QVERIFY(writeWav(m_tone, kToneSeconds));
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", QString("sine=f=440:d=%1").arg(kMp3Seconds),
                       "-c:a", "libmp3lame", m_mp3}));
    // Inputs 0 and 1 are 160 wide and are stacked side by side to 320x240; input 2 follows them,
    // giving 2 + 2 = 4 s. The concat carries no sound (a=0), so the tone is mapped straight from
    // input 3. The last colour is lime because ffmpeg's green is (0, 128, 0), which is 127 away
    // from kGreen and beyond the tolerance.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=160x240:r=25:d=2",
                       "-f", "lavfi", "-i", "color=c=blue:s=160x240:r=25:d=2",
                       "-f", "lavfi", "-i", "color=c=lime:s=320x240:r=25:d=2",
                       "-f", "lavfi", "-i", QString("sine=f=440:d=%1").arg(kClipSeconds),
                       "-filter_complex", "[0][1]hstack[first];[first][2]concat=n=2:v=1:a=0[v]",
                       "-map", "[v]", "-map", "3", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                       "-c:a", "aac", m_clip}));

    QFile text(m_text);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("This is a text file, not a video.\n");
    // Closing writes out what QFile still buffers, so the player finds the whole text on disk.
    text.close();
    // The start of an MP4 whose index (written last) is missing.
    QFile clip(m_clip), truncated(m_truncated);
    QVERIFY(clip.open(QIODevice::ReadOnly) && truncated.open(QIODevice::WriteOnly));
    // Half the clip keeps a genuine MP4 beginning, so the file looks like a video until its index
    // is wanted.
    truncated.write(clip.read(clip.size() / 2));
    truncated.close();
    QVERIFY(QDir(m_dir.path()).mkdir("folder.avi"));
}

void MediaPlayerTest::callsBeforeLibmpvIsUpAreKept_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("paused");
    QTest::newRow("file") << false << false;
    QTest::newRow("file replaced by another") << true << false;
    QTest::newRow("file, then paused") << false << true;
}

void MediaPlayerTest::callsBeforeLibmpvIsUpAreKept()
{
    // libmpv comes up from the event loop after the control is made, so everything written
    // right after construction is written before it is up.
    QFETCH(bool, replaced);
    QFETCH(bool, paused);
    Player p;
    p.mp.setVolume(-1800);
    p.mp.setMute(true);
    if (replaced)
        p.mp.setFileName(m_clip);
    p.mp.setFileName(m_tone);
    if (paused)
        p.mp.Pause();
    // PlayState is 0 when stopped, 1 when paused and 2 when playing or still opening. Here it has
    // to follow from the calls alone, as the event loop has not been run since construction.
    QCOMPARE(p.mp.PlayState(), paused ? 1 : 2);
    QCOMPARE(p.mp.Volume(), -1800);
    QCOMPARE(p.mp.Mute(), true);
    QCOMPARE(p.newStreams, 0);

    // One stream in each row: in the replaced row the clip that was set first must not be
    // announced as well.
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 1, kTimeout);
    QCOMPARE(p.fileAtNewStream, m_tone);
    QVERIFY(std::abs(p.durationAtNewStream - kToneSeconds) < 0.1);
    QCOMPARE(p.mp.PlayState(), paused ? 1 : 2);
    // -1800 is -18 dB, and 100 * 10^(-18/60) = 50.119. The wait is there because the value written
    // early reaches libmpv later than the call.
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(p.mp.engineVolume() - 50.119) < 0.001, kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.engineMute(), true, kTimeout);
    if (paused) {
        QTest::qWait(300);
        // Had the pause been lost, the position would have advanced by roughly the 0.3 s just
        // waited.
        QVERIFY(p.mp.CurrentPosition() < 0.05);
        p.mp.Play();
    }
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 1, kTimeout);
    // Still one: Play on a paused file carries on with it and does not open it again.
    QCOMPARE(p.newStreams, 1);
}

void MediaPlayerTest::stopBeforeLibmpvIsUpForgetsTheFile()
{
    Player p;
    p.mp.setFileName(m_tone);
    p.mp.setCurrentPosition(0.5);   // nothing is loaded yet: ignored
    p.mp.Stop();
    QCOMPARE(p.mp.PlayState(), 0);
    // Stop keeps the name, which is what lets the later Play open the file.
    QCOMPARE(p.mp.FileName(), m_tone);

    // libmpv comes up meanwhile, and stays idle.
    QTest::qWait(500);
    QCOMPARE(p.newStreams, 0);
    QCOMPARE(p.mp.PlayState(), 0);
    QVERIFY(p.mp.engineIdle());

    // Play opens it again, from its start.
    p.mp.Play();
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 1, kTimeout);
    // The limit is below 0.5 so that a position kept from the ignored seek would fail the check.
    QVERIFY(p.mp.CurrentPosition() < 0.4);
}

// The expected values follow 100 * 10^(dB/60), with dB held between -100 and 0. For -600 that is
// 100 * 10^(-0.1) = 79.433; for -50000 it is 100 * 10^(-100/60) = 2.154.
void MediaPlayerTest::volumeScale_data()
{
    QTest::addColumn<int>("hundredthsDb");
    QTest::addColumn<double>("mpvVolume");
    QTest::newRow("full loudness") << 0 << 100.0;
    QTest::newRow("-6 dB") << -600 << 79.433;
    QTest::newRow("-18 dB is libmpv's 50") << -1800 << 50.119;
    QTest::newRow("-20 dB (volume down)") << -2000 << 46.416;
    QTest::newRow("-30 dB (bar's lowest)") << -3000 << 31.623;
    QTest::newRow("-60 dB") << -6000 << 10.0;
    QTest::newRow("above full: no gain") << 500 << 100.0;
    QTest::newRow("below -100 dB: kept at -100 dB") << -50000 << 2.154;
}

void MediaPlayerTest::volumeScale()
{
    QFETCH(int, hundredthsDb);
    QFETCH(double, mpvVolume);
    QVERIFY2(std::abs(mpvVolumeForHundredthsDb(hundredthsDb) - mpvVolume) < 0.001,
             qPrintable(QString::number(mpvVolumeForHundredthsDb(hundredthsDb))));
    // libmpv's volume is cubic: the amplitude it applies is that many dB down.
    const double appliedDb = 60 * std::log10(mpvVolume / 100);
    // Checks the table itself by going back from its volume to decibels: 50.119 gives 60 *
    // log10(0.50119) = -18. A row with a mistyped volume fails here even if the function was made
    // to agree with it.
    QVERIFY(std::abs(appliedDb - std::clamp(hundredthsDb, -10000, 0) / 100.0) < 0.01);
}

void MediaPlayerTest::volumeAndMuteReachLibmpv_data()
{
    QTest::addColumn<int>("written");
    // What Volume() must return afterwards: the written value limited to -10000..0.
    QTest::addColumn<int>("kept");
    QTest::addColumn<double>("mpvVolume");
    QTest::addColumn<bool>("playing");
    QTest::newRow("-18 dB, nothing open") << -1800 << -1800 << 50.119 << false;
    QTest::newRow("-30 dB, while playing") << -3000 << -3000 << 31.623 << true;
    QTest::newRow("too quiet is clamped") << -20000 << -10000 << 2.154 << false;
    QTest::newRow("too loud is clamped") << 300 << 0 << 100.0 << true;
}

void MediaPlayerTest::volumeAndMuteReachLibmpv()
{
    QFETCH(int, written);
    QFETCH(int, kept);
    QFETCH(double, mpvVolume);
    QFETCH(bool, playing);
    Player p;
    QCOMPARE(p.mp.Volume(), 0);
    QCOMPARE(p.mp.Mute(), false);
    // libmpv comes up with the first file; nothing is open once that file is closed.
    QVERIFY(p.play(m_clip));
    // A volume of 0 hundredths of a dB is full loudness, so libmpv must stand at 100 before
    // anything is written.
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.engineVolume(), 100.0, kTimeout);

    p.mp.setVolume(-600);   // something else first, so the row's value is a change
    // An empty name closes the clip, so that the following writes are made with nothing open.
    if (!playing)
        p.mp.setFileName(QString());
    p.mp.setVolume(written);
    // The control's own value is limited and readable at once, while libmpv's is waited for.
    QCOMPARE(p.mp.Volume(), kept);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(p.mp.engineVolume() - mpvVolume) < 0.001, kTimeout);

    p.mp.setMute(true);
    QCOMPARE(p.mp.Mute(), true);
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.engineMute(), true, kTimeout);
    p.mp.setMute(false);
    QCOMPARE(p.mp.Mute(), false);
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.engineMute(), false, kTimeout);

    // Volume and mute are kept for the next file.
    p.mp.setMute(true);
    QVERIFY(p.play(m_tone));
    QCOMPARE(p.mp.Volume(), kept);
    // Compared without waiting: libmpv had this volume before the file was opened, and opening a
    // file must not reset it.
    QVERIFY(std::abs(p.mp.engineVolume() - mpvVolume) < 0.001);
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.engineMute(), true, kTimeout);
}

void MediaPlayerTest::opensAndAnnouncesStream_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("duration");
    QTest::newRow("WAV") << "tone.wav" << kToneSeconds;
    QTest::newRow("MP3") << "tone.mp3" << kMp3Seconds;
    QTest::newRow("H.264 video with sound") << "clip.mp4" << kClipSeconds;
}

void MediaPlayerTest::opensAndAnnouncesStream()
{
    QFETCH(QString, name);
    // The length asked for when the file was made. The check below allows 0.15 s because encoded
    // sound is padded to whole frames and can last slightly longer.
    QFETCH(double, duration);
    Player p;
    QCOMPARE(p.mp.PlayState(), 0);
    // No such file is made; the name just has to be kept and read back without disturbing
    // playback.
    p.mp.setSAMIFileName(file("tone.smi"));
    p.mp.setFileName(file(name));
    QCOMPARE(p.mp.PlayState(), 2);   // opening counts as playing
    QCOMPARE(p.mp.FileName(), file(name));
    QCOMPARE(p.mp.SAMIFileName(), file("tone.smi"));

    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 1, kTimeout);
    QCOMPARE(p.fileAtNewStream, file(name));
    // The duration is known by the time the stream is announced.
    QVERIFY2(std::abs(p.durationAtNewStream - duration) < 0.15, qPrintable(QString::number(p.durationAtNewStream)));
    QCOMPARE(p.mp.PlayState(), 2);

    // The stream starts at its beginning (taken as it is announced: a busy machine may wake this
    // test later, with the file playing on meanwhile).
    QVERIFY2(p.positionAtNewStream >= 0 && p.positionAtNewStream < 0.5,
             qPrintable(QString::number(p.positionAtNewStream)));
    // Shows that playback moves. The point is well inside the shortest file, 1 s long, so the end
    // is not yet due.
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > 0.4, kTimeout);
    QCOMPARE(p.newStreams, 1);
    QCOMPARE(p.ends, 0);
}

void MediaPlayerTest::playsToItsEndOnce()
{
    Player p;
    QVERIFY(p.play(m_tone));
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 1, kTimeout);
    // The handler is passed 0 for a file that played to its end.
    QCOMPARE(p.endResults, QList<int>{0});
    QCOMPARE(p.mp.PlayState(), 0);
    // No rewind: the position stays at the end.
    QVERIFY(std::abs(p.mp.CurrentPosition() - kToneSeconds) < 0.1);
    // The duration also outlasts the end of the file, unlike after Stop, which sets both position
    // and duration to 0.
    QVERIFY(std::abs(p.mp.Duration() - kToneSeconds) < 0.1);

    // Played once: nothing more comes, and Play starts it again.
    QTest::qWait(500);
    // Half a second is given for a repeated end or an unasked restart to show up before the counts
    // are checked.
    QCOMPARE(p.ends, 1);
    QCOMPARE(p.newStreams, 1);
    p.mp.Play();
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 2, kTimeout);
}

void MediaPlayerTest::endOfStreamHandlerOpensTheNextFile()
{
    // As a play list does: the end of each file opens the next one, from inside the handler.
    Player p;
    // With the tone opened first, the order is tone, MP3, tone. The third end finds the list empty
    // and opens nothing, so the control comes to rest stopped.
    QStringList next{m_mp3, m_tone};
    // Takes the place of the Player's own handler, hence the count kept here.
    p.mp.OnEndOfStream = [&](int) {
        ++p.ends;
        if (!next.isEmpty())
            p.mp.setFileName(next.takeFirst());
    };
    QVERIFY(p.play(m_tone));
    // Three files play in full, 1 + 1.5 + 1 = 3.5 s of sound, so the limit is tripled.
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 3, 3 * kTimeout);
    QCOMPARE(p.newStreams, 3);
    QCOMPARE(p.fileAtNewStream, m_tone);
    QCOMPARE(p.mp.PlayState(), 0);
}

void MediaPlayerTest::pauseHoldsPositionAndPlayResumes()
{
    Player p;
    QVERIFY(p.play(m_clip));
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > 0.3, kTimeout);

    p.mp.Pause();
    QCOMPARE(p.mp.PlayState(), 1);
    p.mp.Pause();   // pausing again changes nothing
    QCOMPARE(p.mp.PlayState(), 1);
    // The position holds while paused (a report already on its way may still arrive first).
    QTest::qWait(300);
    const double held = p.mp.CurrentPosition();
    QTest::qWait(500);
    // Exact equality is meant: with no new reports from libmpv the stored number does not change
    // at all.
    QCOMPARE(p.mp.CurrentPosition(), held);
    QCOMPARE(p.mp.PlayState(), 1);

    p.mp.Play();
    QCOMPARE(p.mp.PlayState(), 2);
    // Measured from the held position, so it takes real progress after Play to pass.
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > held + 0.3, kTimeout);
    QCOMPARE(p.ends, 0);
}

void MediaPlayerTest::seekJumpsToThePicture_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("playing") << false;
    QTest::newRow("paused") << true;
}

void MediaPlayerTest::seekJumpsToThePicture()
{
    QFETCH(bool, paused);
    Player p;
    QVERIFY(p.play(m_clip));
    // The first part must be on screen before the seek; otherwise seeing green would not prove
    // that the picture changed.
    QTRY_VERIFY_WITH_TIMEOUT(shows(p.mp, kRedBlue), kTimeout);
    if (paused)
        p.mp.Pause();

    // Into the green part, and at once the position says so; reports of the position from
    // before the seek, still on their way, do not take it back.
    p.mp.setCurrentPosition(2.5);
    QCOMPARE(p.mp.CurrentPosition(), 2.5);
    QCOMPARE(p.mp.PlayState(), paused ? 1 : 2);
    PositionRange forward;
    QVERIFY(watchPositionUntil(p.mp, [&] { return shows(p.mp, kAllGreen); }, forward));
    // Before the seek the position was in the red and blue part, below 2 s, so a single late
    // report taken as current would pull the lowest value under 2.45.
    QVERIFY2(forward.lowest > 2.45, qPrintable(QString::number(forward.lowest)));
    if (paused) {
        QTest::qWait(300);
        // A seek while paused shows the new picture but must not start playback; after 300 ms of
        // playing the position would be near 2.8.
        QVERIFY(std::abs(p.mp.CurrentPosition() - 2.5) < 0.05);
        p.mp.Play();
    }
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > 2.7, kTimeout);

    // And back.
    p.mp.setCurrentPosition(0.5);
    QCOMPARE(p.mp.CurrentPosition(), 0.5);
    PositionRange back;
    QVERIFY(watchPositionUntil(p.mp, [&] { return shows(p.mp, kRedBlue); }, back));
    // Late reports from before this seek would read above 2.7. The limit of 1.5 still leaves 1 s
    // of playing on from 0.5 while the new picture arrives.
    QVERIFY2(back.highest < 1.5, qPrintable(QString::number(back.highest)));
    QCOMPARE(p.ends, 0);
    QCOMPARE(p.newStreams, 1);
}

void MediaPlayerTest::fileThatCannotOpenLeavesItStopped_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << file("missing.avi");
    // The member paths can be used in rows because Qt Test calls the _data functions after
    // initTestCase has filled them.
    QTest::newRow("text named .avi") << m_text;
    QTest::newRow("truncated MP4") << m_truncated;
    QTest::newRow("folder") << file("folder.avi");
    QTest::newRow("empty path") << QString();
}

void MediaPlayerTest::fileThatCannotOpenLeavesItStopped()
{
    QFETCH(QString, path);
    Player p;
    // Something has to be playing first, to show that a file that fails also ends the one before
    // it.
    QVERIFY(p.play(m_clip));

    // It stops what played, raises nothing, and stays stopped.
    p.mp.setFileName(path);
    QCOMPARE(p.mp.FileName(), path);
    // Waited for, since a file counts as playing while it opens and turns to stopped once the
    // opening has failed.
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.PlayState(), 0, kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(shows(p.mp, kAllBlack), kTimeout);
    QTest::qWait(300);
    QCOMPARE(p.mp.PlayState(), 0);
    // With nothing open, neither a pause nor a seek may move the control out of the stopped state.
    p.mp.Pause();
    p.mp.setCurrentPosition(1.0);
    QCOMPARE(p.mp.PlayState(), 0);

    // The next file plays, and its stream is the only one announced since.
    QVERIFY(p.play(m_tone));
    // The clip and the tone make two; the file that failed adds neither a stream nor an end.
    QCOMPARE(p.newStreams, 2);
    QCOMPARE(p.fileAtNewStream, m_tone);
    QCOMPARE(p.mp.PlayState(), 2);
    QCOMPARE(p.ends, 0);
}

void MediaPlayerTest::fileReplacedWhileOpeningAnnouncesOnlyTheNewOne()
{
    Player p;
    p.mp.setFileName(m_clip);
    // The middle file cannot be played. Its failure must not be taken for a failure of the tone
    // that replaced it.
    p.mp.setFileName(m_text);
    p.mp.setFileName(m_tone);
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 1, kTimeout);
    QCOMPARE(p.fileAtNewStream, m_tone);
    QVERIFY(std::abs(p.durationAtNewStream - kToneSeconds) < 0.1);
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 1, kTimeout);
    // Leaves time for a late event from one of the replaced files, which would raise a count.
    QTest::qWait(300);
    QCOMPARE(p.newStreams, 1);
    QCOMPARE(p.ends, 1);
}

void MediaPlayerTest::stopUnloadsAndPlayStartsAgain()
{
    Player p;
    QVERIFY(p.play(m_clip));
    QTRY_VERIFY_WITH_TIMEOUT(shows(p.mp, kRedBlue) && p.mp.CurrentPosition() > 0.3, kTimeout);

    p.mp.Stop();
    QCOMPARE(p.mp.PlayState(), 0);
    // Stop unloads the file, so position and duration fall to 0 at once, without a turn of the
    // event loop.
    QCOMPARE(p.mp.CurrentPosition(), 0.0);
    QCOMPARE(p.mp.Duration(), 0.0);
    QTRY_VERIFY_WITH_TIMEOUT(shows(p.mp, kAllBlack), kTimeout);
    QTest::qWait(300);
    QCOMPARE(p.mp.PlayState(), 0);
    // Stopping by hand is not an end of stream; a play list would otherwise jump to its next file.
    QCOMPARE(p.ends, 0);
    QCOMPARE(p.mp.FileName(), m_clip);

    p.mp.Play();
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 2, kTimeout);
    QCOMPARE(p.mp.PlayState(), 2);
    QVERIFY(p.mp.CurrentPosition() < 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(shows(p.mp, kRedBlue), kTimeout);
}

void MediaPlayerTest::errorInAHandlerIsReportedAndPlaybackGoesOn()
{
    // An error escaping OnNewStream goes to the error report, and the control's later events
    // still come.
    QStringList messages;
    Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&messages));
    Player p;
    p.mp.OnNewStream = [&] {
        // Counted before the throw, because nothing after it runs.
        ++p.newStreams;
        throw std::runtime_error("new stream failed");
    };
    p.mp.setFileName(m_tone);
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 1, kTimeout);
    QCOMPARE(p.newStreams, 1);
    QCOMPARE(messages, QStringList{"new stream failed"});
    // The recorder was given the address of the local list, so it is taken out before that list is
    // destroyed.
    Application::instance()->setErrorReport(nullptr);
}

void MediaPlayerTest::showsTheDecodedPictureFitted_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Points>("expected");
    // The picture is scaled by the smaller of the two ratios and centred. At 640x240 that is
    // min(2, 1) = 1, leaving bars (640 - 320) / 2 = 160 wide, so x = 40 and 600 are black. At
    // 320x480 the bars are 120 high, covering y = 40 and 440. At 160x120 the scale is 0.5 and
    // there are no bars.
    QTest::newRow("video's own size") << QSize(320, 240) << kRedBlue;
    QTest::newRow("wider: bars left and right") << QSize(640, 240)
        << Points{{{40, 120}, kBlack}, {{240, 120}, kRed},
                                        {{400, 120}, kBlue}, {{600, 120}, kBlack}};
    QTest::newRow("taller: bars above and below") << QSize(320, 480)
        << Points{{{160, 40}, kBlack}, {{80, 240}, kRed},
                                        {{240, 240}, kBlue}, {{160, 440}, kBlack}};
    QTest::newRow("smaller: scaled down") << QSize(160, 120)
        << Points{{{40, 60}, kRed}, {{120, 60}, kBlue}};
}

void MediaPlayerTest::showsTheDecodedPictureFitted()
{
    QFETCH(QSize, size);
    QFETCH(Points, expected);
    Player p(size);
    // The control paints black from the start, before a file has been given to it.
    QVERIFY(shows(p.mp, {{{size.width() / 2, size.height() / 2}, kBlack}}));   // nothing open yet
    QVERIFY(p.play(m_clip));
    QTRY_VERIFY2_WITH_TIMEOUT(shows(p.mp, expected), qPrintable(QString("centre shows %1")
        .arg(shownAt(p.mp, {size.width() / 2, size.height() / 2}).name())), kTimeout);
}

void MediaPlayerTest::resizeRedrawsThePausedPicture()
{
    Player p;
    QVERIFY(p.play(m_clip));
    QTRY_VERIFY_WITH_TIMEOUT(shows(p.mp, kRedBlue), kTimeout);
    // While paused no further frames come along, so the picture at the new size has to come from
    // drawing the current one again.
    p.mp.Pause();
    p.mp.resize(640, 240);
    QTRY_VERIFY_WITH_TIMEOUT(shows(p.mp, {{{40, 120}, kBlack}, {{240, 120}, kRed}, {{400, 120}, kBlue},
                                          {{600, 120}, kBlack}}), kTimeout);
    QCOMPARE(p.mp.PlayState(), 1);
}

void MediaPlayerTest::streamWithoutPictureShowsWhatLiesBelow_data()
{
    QTest::addColumn<QString>("path");
    const QString tone = QString("sine=f=440:d=%1").arg(kMp3Seconds);
    // Made here because no other test uses them, and skipped when already in the folder. The cover
    // is a single yellow frame marked as an attached picture; it must not be shown as if it were a
    // video.
    const QString coverArt = file("cover.mp3");
    const QString soundOnly = file("sound-only.avi");
    QVERIFY(QFile::exists(coverArt) || runFfmpeg({"-f", "lavfi", "-i", tone, "-f", "lavfi", "-i",
        "color=c=yellow:s=64x64:d=1", "-map", "0:a", "-map", "1:v", "-frames:v", "1", "-c:a",
        "libmp3lame", "-c:v", "mjpeg", "-disposition:v:0", "attached_pic", coverArt}));
    QVERIFY(QFile::exists(soundOnly)
            || runFfmpeg({"-f", "lavfi", "-i", tone, "-c:a", "pcm_s16le", soundOnly}));
    QTest::newRow("WAV") << m_tone;
    QTest::newRow("MP3") << m_mp3;
    QTest::newRow("MP3 with cover art") << coverArt;
    QTest::newRow("video file with sound only") << soundOnly;
}

// The holder's own colour shows through while such a stream plays; a video after it shows its
// picture again, and Stop shows black.
void MediaPlayerTest::streamWithoutPictureShowsWhatLiesBelow()
{
    QFETCH(QString, path);
    // Far from black and from the colours in the clip, so seeing it means the holder itself shows
    // through.
    const QColor kMagenta(255, 0, 255);
    QWidget holder;
    holder.resize(320, 240);
    QPalette pal = holder.palette();
    pal.setColor(QPalette::Window, kMagenta);
    holder.setPalette(pal);
    holder.setAutoFillBackground(true);
    // Declared after the holder so that it is destroyed first. A parent deletes the children it
    // still has, and this control is a member of p, not an object of its own on the heap.
    Player p;
    p.mp.setParent(&holder);
    // Needed again, as setParent hides a widget.
    p.mp.show();
    holder.show();

    QVERIFY(p.play(m_clip));
    QTRY_VERIFY_WITH_TIMEOUT(shows(holder, kRedBlue), kTimeout);
    QVERIFY(p.play(path));
    // Not waited for: once the stream is announced, the last picture of the clip must already be
    // gone. The same check is made again further on, when playback is under way.
    QVERIFY(shows(holder, {{{80, 120}, kMagenta}, {{240, 120}, kMagenta}, {{5, 5}, kMagenta}}));
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > 0.3, kTimeout);
    QVERIFY(shows(holder, {{{80, 120}, kMagenta}, {{240, 120}, kMagenta}, {{5, 5}, kMagenta}}));

    QVERIFY(p.play(m_clip));
    QTRY_VERIFY_WITH_TIMEOUT(shows(holder, kRedBlue), kTimeout);
    QVERIFY(p.play(path));
    p.mp.Stop();
    // Stop must bring back black straight away, although the stream just stopped was letting the
    // holder show.
    QVERIFY(shows(holder, kAllBlack));
}

void MediaPlayerTest::clickToPlay_data()
{
    QTest::addColumn<bool>("clickToPlay");
    QTest::addColumn<Qt::MouseButton>("button");
    // The PlayState expected after the first click, 1 for paused and 2 for playing. The second
    // click must lead to 2 in every row.
    QTest::addColumn<int>("afterOneClick");
    QTest::newRow("left click pauses, next resumes") << true << Qt::LeftButton << 1;
    QTest::newRow("right click leaves it playing") << true << Qt::RightButton << 2;
    QTest::newRow("ClickToPlay off") << false << Qt::LeftButton << 2;
}

void MediaPlayerTest::clickToPlay()
{
    QFETCH(bool, clickToPlay);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, afterOneClick);
    Player p;
    p.mp.setClickToPlay(clickToPlay);
    QVERIFY(p.play(m_clip));
    QCOMPARE(p.mp.PlayState(), 2);
    QTest::mouseClick(&p.mp, button, {}, QPoint(100, 100));
    // Read without waiting, because mouseClick delivers the click before it returns and the state
    // changes within it.
    QCOMPARE(p.mp.PlayState(), afterOneClick);
    QTest::mouseClick(&p.mp, button, {}, QPoint(100, 100));
    QCOMPARE(p.mp.PlayState(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > 0.3, kTimeout);
}

void MediaPlayerTest::mouseAndKeysReachTheHolder()
{
    Holder holder;
    // Without tracking, Qt does not hand a widget mouse moves made with no button held, and the
    // first check would see nothing.
    holder.setMouseTracking(true);
    holder.resize(400, 300);
    xMediaPlayer mp(&holder);
    // The offset (10, 20) makes the conversion visible: a point at (50, 60) in the control is (60,
    // 80) in the holder.
    mp.setGeometry(10, 20, 320, 240);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));

    QTest::mouseMove(&mp, QPoint(50, 60));
    QTRY_VERIFY(!holder.seen.isEmpty());
    QCOMPARE(holder.seen.last().type, QEvent::MouseMove);
    QCOMPARE(holder.seen.last().pos, QPoint(60, 80));   // in the holder's coordinates

    // The recorded moves are dropped so that the entries can be counted and compared by index.
    holder.seen.clear();
    QTest::mouseClick(&mp, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mousePress(&mp, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&mp, Qt::RightButton, {}, QPoint(5, 6));
    mp.setFocus();
    QTest::keyClick(&mp, '+');
    QTest::keyClick(&mp, Qt::Key_Minus);

    // Two entries for each mouse button and one for each key. Checking the size first also keeps
    // the indexing below within the list.
    QCOMPARE(holder.seen.size(), 6);
    const QList<QPair<QEvent::Type, int>> expected{
        {QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::LeftButton},
        {QEvent::MouseButtonPress, Qt::RightButton}, {QEvent::MouseButtonRelease, Qt::RightButton},
        {QEvent::KeyPress, Qt::Key_Plus}, {QEvent::KeyPress, Qt::Key_Minus}};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(holder.seen[i].type, expected[i].first);
        QCOMPARE(holder.seen[i].detail, expected[i].second);
    }
    // (30, 40) + (10, 20) for the left press, and below it (5, 6) + (10, 20) = (15, 26) for the
    // right one, which is entry 2.
    QCOMPARE(holder.seen[0].pos, QPoint(40, 60));
    QCOMPARE(holder.seen[2].pos, QPoint(15, 26));
}

int main(int argc, char **argv)
{
    // Built before the test object because widgets need an application, and the error test reaches
    // this one through Application::instance().
    Application app(argc, argv);
    MediaPlayerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mediaplayer.moc"

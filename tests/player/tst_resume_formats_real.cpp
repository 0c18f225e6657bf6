// SPDX-License-Identifier: GPL-3.0-or-later
// On the real control (libmpv, FluidSynth for MIDI): a file opened part-way starts there, with
// no position from its start on the way; a film left part-way plays on from there when it is
// opened again; and the containers and sound files beyond the classic table are listed when
// dropped and play.
#include "Application.h"
#include "ClassicTraits.h"
#include "GeneratedMedia.h"
#include "MidiEngine.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "RecordingReport.h"
#include "RecordingView.h"
#include "SkinnedTraits.h"
#include "SmfBytes.h"
#include "xMediaPlayer.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Drives a live xMediaPlayer through its public calls and judges it by the positions, durations
// and status texts it gives back. The media files are generated into one temporary directory: a
// shared film, tone and song up front, and one file per format as its row runs. Streams start
// asynchronously, so each test hooks OnNewStream and waits with a time limit for it to fire before
// checking anything else. One test puts PlaybackOperations, a play list and a recording view
// around the player; the others use the player directly.
constexpr int kTimeout = 10000;  // ms; real decoding on a loaded machine

} // namespace

// QTest finds the private slots by name: initTestCase runs once, init before each data row, and a
// _data slot fills the rows of the test it is named after.
class ResumeAndFormatsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_movie = m_dir.filePath("movie.mp4");
        QVERIFY(media::makeVideo(m_movie, 8));
        m_tone = m_dir.filePath("tone.wav");
        QVERIFY(media::writeWav(m_tone, 1));
        m_song = media::writeFixture(m_dir.filePath("song.mid"), smf::twoTempoSong());
    }

    void init()
    {
        m_reports.clear();
        Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_reports));
    }

    void aFileOpenedPartWayStartsThere_data()
    {
        QTest::addColumn<bool>("midi");
        QTest::addColumn<double>("start");
        QTest::newRow("film") << false << 3.0;
        QTest::newRow("MIDI song") << true << 1.0;
    }
    void aFileOpenedPartWayStartsThere()
    {
        QFETCH(bool, midi);
        QFETCH(double, start);
        // Only the MIDI row is skipped; the film row needs no sound font and still runs.
        if (midi && MidiEngine::soundFontPath().isEmpty())
            QSKIP("no General MIDI sound font installed (timgm6mb-soundfont)");
        xMediaPlayer mp;
        mp.resize(320, 240);
        mp.show();
        double atNewStream = -1;
        // The position is sampled inside the callback, so a start at 0 followed by a late seek is
        // caught. -1 means no stream yet.
        mp.OnNewStream = [&] { atNewStream = mp.CurrentPosition(); };
        mp.setFileNameAt(midi ? m_song : m_movie, start);
        QTRY_VERIFY_WITH_TIMEOUT(atNewStream >= 0, kTimeout);
        // For the film's start of 3.0 this accepts 2.95 up to, but not including, 3.5.
        QVERIFY2(atNewStream >= start - 0.05 && atNewStream < start + 0.5, qPrintable(QString::number(atNewStream)));
        // Every position shown from then on is past the start.
        double lowest = 1e9;
        // The predicate also does the sampling: each poll lowers the minimum until playback passes
        // start + 0.3, which is 3.3 for the film. A single polled dip towards 0 then fails the
        // check below.
        QVERIFY(QTest::qWaitFor([&] {
            lowest = std::min(lowest, mp.CurrentPosition());
            return mp.CurrentPosition() > start + 0.3;
        }, kTimeout));
        QVERIFY2(lowest >= start - 0.05, qPrintable(QString::number(lowest)));

        // The next file starts at its start again.
        atNewStream = -1;
        // The same player is reused, so a start left over from the first file (3.0 or 1.0) would
        // break the 0.5 limit. Without the reset to -1 the wait would pass at once on the old
        // value.
        mp.setFileName(m_movie);
        QTRY_VERIFY_WITH_TIMEOUT(atNewStream >= 0, kTimeout);
        QVERIFY2(atNewStream < 0.5, qPrintable(QString::number(atNewStream)));
    }

    void aFilmLeftPartWayPlaysOnFromThere()
    {
        xMediaPlayer mp;
        mp.resize(320, 240);
        mp.show();
        PlayList list;
        RecordingView view;
        auto ops = std::make_unique<PlaybackOperations>(mp, list, view, kSkinnedPlayback, &reportError);
        ops->keepResumePositions(m_dir.filePath("positions"));
        view.onPositionChanged = [&] { ops->SeekTo(); };
        int streams = 0;
        const auto opsNewStream = mp.OnNewStream;
        // Assigning OnNewStream replaces the handler PlaybackOperations relies on, so the saved
        // copy is called after counting.
        mp.OnNewStream = [&] { ++streams; opsNewStream(); };
        list.addEntries({m_movie, m_tone});

        list.SelectEntry(0);
        ops->PlaySelected();
        // Left at 2 s or a little later, more than 5 s before the end of the 8-s film.
        QTRY_VERIFY_WITH_TIMEOUT(streams == 1 && mp.CurrentPosition() >= 2.0, kTimeout);
        ops->PlayNext();
        QTRY_COMPARE_WITH_TIMEOUT(streams, 2, kTimeout);
        list.SelectEntry(0);
        ops->PlaySelected();
        QTRY_COMPARE_WITH_TIMEOUT(streams, 3, kTimeout);
        // The film was left at 2.0 or later; 0.05 s of slack is allowed.
        QVERIFY2(mp.CurrentPosition() >= 1.95, qPrintable(QString::number(mp.CurrentPosition())));
        QVERIFY2(view.status.last().startsWith("이어보기 0:02"), qPrintable(view.status.join(", ")));
        // The bar follows the display tick, not the new stream itself, so it is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(view.position >= 2, kTimeout);
        QVERIFY(m_reports.isEmpty());
    }

    void newerFormatsAreListedAndPlay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("encoding");
        const QStringList video{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=1"};
        const QStringList sound{"-f", "lavfi", "-i", "sine=f=440:d=1"};
        // ffmpeg picks the container from the file name's extension; the row adds only the codec
        // options to the one-second source.
        QTest::newRow("MKV") << "a.mkv" << video + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        QTest::newRow("WebM") << "a.webm" << video + QStringList{"-c:v", "libvpx", "-deadline", "realtime"};
        QTest::newRow("MOV") << "a.mov" << video + QStringList{"-c:v", "mjpeg"};
        QTest::newRow("TS") << "a.ts" << video + QStringList{"-c:v", "mpeg2video"};
        QTest::newRow("FLV") << "a.flv" << video + QStringList{"-c:v", "flv"};
        QTest::newRow("3GP") << "a.3gp" << video + QStringList{"-c:v", "mpeg4"};
        QTest::newRow("Ogg Vorbis") << "a.ogg" << sound + QStringList{"-c:a", "libvorbis"};
        QTest::newRow("Opus") << "a.opus" << sound + QStringList{"-c:a", "libopus"};
        QTest::newRow("FLAC") << "a.flac" << sound + QStringList{"-c:a", "flac"};
        QTest::newRow("M4A") << "a.m4a" << sound + QStringList{"-c:a", "aac"};
        QTest::newRow("AAC") << "a.aac" << sound + QStringList{"-c:a", "aac"};
    }
    void newerFormatsAreListedAndPlay()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, encoding);
        const QString path = m_dir.filePath(name);
        QVERIFY(media::runFfmpeg(encoding + QStringList{path}));
        PlayList list;
        // A path whose extension the list refuses would be missing from the result, failing here
        // before any playback.
        QCOMPARE(list.WmDropFiles({path}), QStringList{path});

        xMediaPlayer mp;
        mp.resize(320, 240);
        mp.show();
        bool started = false, failed = false;
        mp.OnNewStream = [&] { started = true; };
        mp.OnError = [&] { failed = true; };
        mp.setFileName(path);
        // Waiting for either flag lets a refused file fail promptly with the player's own
        // description instead of running into the time limit.
        QTRY_VERIFY_WITH_TIMEOUT(started || failed, kTimeout);
        QVERIFY2(!failed, qPrintable(mp.ErrorDescription()));
        QVERIFY(mp.Duration() > 0.5);
    }

private:
    QTemporaryDir m_dir;
    QString m_movie, m_tone, m_song;
    QStringList m_reports;
};

int main(int argc, char **argv)
{
    // Must exist before the tests run, since init installs the error report through
    // Application::instance().
    Application app(argc, argv);
    ResumeAndFormatsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_resume_formats_real.moc"

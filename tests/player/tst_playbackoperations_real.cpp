// SPDX-License-Identifier: GPL-3.0-or-later
// The playback operations of both programs driving the real media player control (libmpv, and
// FluidSynth for MIDI) over a play list of files made at the start of the run.

#include "Application.h"
#include "ClassicTraits.h"
#include "FailureReasons.h"
#include "GeneratedMedia.h"
#include "MidiEngine.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "RecordingReport.h"
#include "RecordingView.h"
#include "SkinnedTraits.h"
#include "SmfBytes.h"
#include "xMediaPlayer.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kTimeout = 8000;   // ms; real decoding on a loaded machine
constexpr double kMovieSeconds = 8.0;

#define REQUIRE_SOUND_FONT()                                                                       \
    if (MidiEngine::soundFontPath().isEmpty())                                                     \
    QSKIP("no General MIDI sound font installed (timgm6mb-soundfont)")

// One program's playback on the real control: a play list, a recording view with its bars wired
// to SeekTo and SetVolume as the programs wire their sliders, and the operations. Each new stream
// is noted with the control's FileName and SAMIFileName, and the caption shown just after the
// operations have set up the stream.
struct Rig {
    explicit Rig(const PlaybackTraits &traits, const QStringList &entries)
    {
        mp.resize(320, 240);
        mp.show();
        ops = std::make_unique<PlaybackOperations>(mp, list, view, traits, &reportError);
        list.addEntries(entries);
        view.onPositionChanged = [this] { ops->SeekTo(); };
        view.onVolumeChanged = [this] { ops->SetVolume(); };
        const auto opsNewStream = mp.OnNewStream;
        mp.OnNewStream = [this, opsNewStream] {
            streams << mp.FileName();
            captionPaths << mp.SAMIFileName();
            opsNewStream();
            captionsAtNewStream << view.captionText;
            const CaptionTable &table = ops->captions().table();
            firstCaptions << (table.count() > 0 ? table.text(1).toByteArray() : QByteArray());
        };
    }

    void play(int index)
    {
        list.SelectEntry(index);
        ops->PlaySelected();
    }
    bool waitForStreams(int count)
    {
        return QTest::qWaitFor([&] { return streams.size() >= count; }, kTimeout * count);
    }

    xMediaPlayer mp;
    PlayList list;
    RecordingView view;
    std::unique_ptr<PlaybackOperations> ops;
    QStringList streams;
    QStringList captionPaths;
    QStringList captionsAtNewStream;
    QList<QByteArray> firstCaptions;  // the first caption's text at each new stream
};

const QByteArray kMovieCaptions = "<SAMI><BODY>\n"
                                  "<SYNC Start=1000><P>one\n"
                                  "<SYNC Start=4000><P>four\n"
                                  "<SYNC Start=6500><P>six and a half\n"
                                  "<SYNC Start=7800><P>&nbsp;\n"
                                  "</BODY></SAMI>\n";

} // namespace

class RealPlaybackOperationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingAnEntryLoadsItsCaptions_data();
    void openingAnEntryLoadsItsCaptions();
    void seekingByThreeSecondsOrMoreShowsTheCaptionInEffect();
    void endOfStreamOpensTheNextEntryAndTheListRepeats();
    void playListFilmsHaveTheirOwnCaptions();
    void volumeAndMuteReachBothEngines();
    void entryThatCannotBePlayedIsPassedOver_data();
    void entryThatCannotBePlayedIsPassedOver();
    void listOfNothingPlayableStopsAfterOneRound();

private:
    QTemporaryDir m_dir;
    QString m_movie, m_tone, m_song, m_list;
    QStringList m_reports;
    // Stands for the network: no file may make the player reach it.
    QTcpServer m_listener;
    int m_connections = 0;

    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes)
    {
        return media::writeFixture(file(name), bytes);
    }
};

void RealPlaybackOperationsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The movie's captions are found by the name before its first dot.
    m_movie = file("movie.part1.mp4");
    QVERIFY(media::makeVideo(m_movie, kMovieSeconds));
    write("movie.smi", kMovieCaptions);
    m_tone = file("a.wav");
    QVERIFY(media::writeWav(m_tone, 1.0));
    m_song = write("b.mid", smf::twoTempoSong());
    QVERIFY(QDir(m_dir.path()).mkpath("media"));
    QVERIFY(media::writeWav(file("media/short.wav"), 0.5));
    m_list = write("c.asx", "<ASX><ENTRY><REF HREF=\"media/short.wav\"/></ENTRY></ASX>");
    QVERIFY(mkfifo(QFile::encodeName(file("fifo.avi")).constData(), 0600) == 0);
    QVERIFY(m_listener.listen(QHostAddress::LocalHost));
    connect(&m_listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *peer = m_listener.nextPendingConnection()) {
            ++m_connections;
            peer->close();
            peer->deleteLater();
        }
    });
}

void RealPlaybackOperationsTest::init()
{
    m_reports.clear();
    Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_reports));
}

void RealPlaybackOperationsTest::cleanup()
{
    // No operation here may end in the error report.
    QCOMPARE(m_reports, QStringList());
    Application::instance()->setErrorReport(nullptr);
}

void RealPlaybackOperationsTest::openingAnEntryLoadsItsCaptions_data()
{
    QTest::addColumn<bool>("skinned");
    QTest::newRow("skinned") << true;
    QTest::newRow("classic") << false;
}

void RealPlaybackOperationsTest::openingAnEntryLoadsItsCaptions()
{
    QFETCH(bool, skinned);
    Rig rig(skinned ? kSkinnedPlayback : kClassicPlayback, {m_movie});
    rig.play(0);
    QCOMPARE(rig.mp.SAMIFileName(), file("movie.smi"));
    QCOMPARE(rig.mp.FileName(), m_movie);
    QCOMPARE(rig.mp.PlayState(), 2);
    QVERIFY(rig.streams.isEmpty());

    QVERIFY(rig.waitForStreams(1));
    QCOMPARE(rig.captionPaths, QStringList{file("movie.smi")});
    QCOMPARE(rig.ops->captions().table().count(), 4);
    QCOMPARE(rig.captionsAtNewStream, QStringList{""});
    QCOMPARE(rig.view.positionMax, 8);
    QVERIFY(rig.view.captionWindowVisible);
    QVERIFY(rig.view.calls.contains("fileName=" + m_movie));
    QVERIFY(rig.ops->tickTimer().isActive());

    // The captions follow the real position: the first comes at 1 s; the tick moves the bar.
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.captionText, QString("one\n"), kTimeout);
    QVERIFY(rig.mp.CurrentPosition() >= 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(rig.view.timeText.startsWith("Time: 0.0") && rig.view.timeText.contains("/0.13"),
                             kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(rig.view.position >= 1, kTimeout);
}

void RealPlaybackOperationsTest::seekingByThreeSecondsOrMoreShowsTheCaptionInEffect()
{
    Rig rig(kSkinnedPlayback, {m_movie});
    rig.play(0);
    QVERIFY(rig.waitForStreams(1));
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.captionText, QString("one\n"), kTimeout);
    const int playing = int(rig.mp.CurrentPosition());
    QVERIFY2(playing <= 2, qPrintable(QString::number(rig.mp.CurrentPosition())));

    // 2 s from the playing position: taken for the tick's own move, no seek.
    rig.view.setPositionBarValue(playing + 2);
    QVERIFY(rig.mp.CurrentPosition() < playing + 2);
    QCOMPARE(rig.view.captionText, QString("one\n"));

    // To 5 s: the control seeks, the caption in effect there ("four") and the time come at once.
    const int writes = rig.view.captionWrites;
    rig.view.setPositionBarValue(5);
    QCOMPARE(rig.mp.CurrentPosition(), 5.0);
    QCOMPARE(rig.view.captionText, QString("four\n"));
    QCOMPARE(rig.view.captionWrites, writes + 1);
    QVERIFY2(rig.view.timeText.startsWith("Time: 0.08/0.13"), qPrintable(rig.view.timeText));
    // The next one comes when it is due, not before.
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.captionText, QString("six and a half\n"), kTimeout);
    QVERIFY(rig.mp.CurrentPosition() >= 6.5);
    QCOMPARE(rig.view.captionWrites, writes + 2);

    // Back to 1 s: the first caption is in effect again at once.
    rig.view.setPositionBarValue(1);
    QCOMPARE(rig.view.captionText, QString("one\n"));
    QVERIFY(rig.mp.CurrentPosition() < 3);
    QCOMPARE(rig.streams.size(), 1);
}

void RealPlaybackOperationsTest::endOfStreamOpensTheNextEntryAndTheListRepeats()
{
    REQUIRE_SOUND_FONT();
    // A WAV, a MIDI song and a playlist: three engines' ends, and back to the first.
    Rig rig(kSkinnedPlayback, {m_list, m_song, m_tone});
    QCOMPARE(rig.list.entries(), QStringList({m_tone, m_song, m_list}));
    rig.play(0);
    QVERIFY(rig.waitForStreams(4));
    QCOMPARE(rig.streams, QStringList({m_tone, m_song, m_list, m_tone}));
    QCOMPARE(rig.captionPaths, QStringList({file("a.smi"), file("b.smi"), file("c.smi"), file("a.smi")}));
    QCOMPARE(rig.list.currentIndex(), 0);
    QCOMPARE(rig.view.status, QStringList({"재생", "다음파일 재생", "다음파일 재생", "다음파일 재생"}));
    QCOMPARE(rig.mp.PlayState(), 2);
}

// Each film of an ASX list plays with the caption file of its own media file; one without
// takes the list's.
void RealPlaybackOperationsTest::playListFilmsHaveTheirOwnCaptions()
{
    QVERIFY(QDir(m_dir.path()).mkpath("own"));
    QVERIFY(media::writeWav(file("own/first.wav"), 0.4));
    QVERIFY(media::writeWav(file("own/second.wav"), 0.4));
    write("own/first.smi", "<SAMI><BODY><SYNC Start=100><P>first's own\n");
    write("films.smi", "<SAMI><BODY><SYNC Start=100><P>the list's\n");
    const QString list = write("films.asx", "<ASX><ENTRY><REF HREF=\"own/first.wav\"/></ENTRY>"
                                            "<ENTRY><REF HREF=\"own/second.wav\"/></ENTRY></ASX>");
    Rig rig(kSkinnedPlayback, {list});
    rig.play(0);
    QVERIFY(rig.waitForStreams(2));
    QCOMPARE(rig.streams, QStringList({list, list}));
    QCOMPARE(rig.firstCaptions, QList<QByteArray>({"first's own\n", "the list's\n"}));
    QCOMPARE(rig.mp.PlayingMedia(), file("own/second.wav"));
}

void RealPlaybackOperationsTest::volumeAndMuteReachBothEngines()
{
    REQUIRE_SOUND_FONT();
    Rig rig(kSkinnedPlayback, {m_song, m_movie});
    rig.play(0);   // the song
    QVERIFY(rig.waitForStreams(1));
    const double fullGain = rig.mp.midiSynthGain();
    QVERIFY(fullGain > 0);
    rig.ops->VolumeDown();
    QCOMPARE(rig.mp.Volume(), -2000);
    QVERIFY(std::abs(rig.mp.midiSynthGain() / fullGain - 0.1) < 1e-4);
    rig.ops->ToggleMute();
    QCOMPARE(rig.mp.midiSynthGain(), 0.0);
    rig.ops->ToggleMute();
    QVERIFY(std::abs(rig.mp.midiSynthGain() / fullGain - 0.1) < 1e-4);

    // On to the movie, which libmpv plays with the same volume; then the bar and mute.
    rig.ops->PlayNext();
    QVERIFY(rig.waitForStreams(2));
    QCOMPARE(rig.view.volume, -2000);   // the new stream put the bar at the control's volume
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(rig.mp.engineVolume() - 46.416) < 0.001, kTimeout);
    rig.view.setVolumeBarValue(-1800);
    QCOMPARE(rig.mp.Volume(), -1800);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(rig.mp.engineVolume() - 50.119) < 0.001, kTimeout);
    rig.ops->VolumeUp();
    QTRY_COMPARE_WITH_TIMEOUT(rig.mp.engineVolume(), 100.0, kTimeout);
    rig.ops->ToggleMute();
    QVERIFY(rig.mp.Mute());
    QTRY_COMPARE_WITH_TIMEOUT(rig.mp.engineMute(), true, kTimeout);
    rig.ops->ToggleMute();
    QTRY_COMPARE_WITH_TIMEOUT(rig.mp.engineMute(), false, kTimeout);
    QCOMPARE(rig.view.status, QStringList({"재생", "볼륨 작게", "음소거", "음활성", "다음파일 재생", "볼륨 크게",
                                           "음소거", "음활성"}));
}

void RealPlaybackOperationsTest::entryThatCannotBePlayedIsPassedOver_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");   // null: the file does not exist
    QTest::addColumn<QString>("reason");        // what the user is told, after the path
    QTest::newRow("text named .avi") << "0-text.avi" << QByteArray("not a video\n")
                                     << "unrecognized file format";
    QTest::newRow("missing") << "0-gone.wmv" << QByteArray() << "No such file or directory";
    QTest::newRow("playlist of nothing playable")
        << "0-empty.asx" << QByteArray("<ASX><ENTRY><REF HREF=\"gone.wav\"/></ENTRY></ASX>")
        << "the playlist names no file that can be played";
    QTest::newRow("broken MIDI") << "0-broken.mid" << QByteArray("MThd\0\0\0\6", 8)
                                 << "not a MIDI file that can be played";
    // Files that open, and end at once with nothing played.
    QTest::newRow("WAV without samples") << "0-silence.wav" << QByteArray() << "no audio or video data played";
    QTest::newRow("MIDI without notes")
        << "0-silence.mid" << smf::header(0, 1, 96) + smf::track(smf::endOfTrack())
        << "no audio or video data played";
    // Texts that name other files or addresses for the engine to open: none is followed
    // (DIR is the fixtures' folder, PORT the listener's).
    QTest::newRow("EDL naming itself") << "0-self.avi" << QByteArray("# mpv EDL v0\nDIR/0-self.avi\n")
                                       << "unrecognized file format";
    QTest::newRow("M3U naming http") << "0-m3u.avi"
                                     << QByteArray("#EXTM3U\nhttp://127.0.0.1:PORT/a.avi\n")
                                     << "unrecognized file format";
    QTest::newRow("EDL naming http") << "0-edl.avi"
                                     << QByteArray("# mpv EDL v0\nhttp://127.0.0.1:PORT/a.avi\n")
                                     << "unrecognized file format";
    QTest::newRow("HLS naming http")
        << "0-hls.avi"
        << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nhttp://127.0.0.1:PORT/a.ts\n"
                      "#EXT-X-ENDLIST\n")
        << "unrecognized file format";
    QTest::newRow("PLS naming http") << "0-pls.avi"
                                     << QByteArray("[playlist]\nFile1=http://127.0.0.1:PORT/a.avi\n")
                                     << "unrecognized file format";
    QTest::newRow("EDL naming a FIFO") << "0-edlfifo.avi" << QByteArray("# mpv EDL v0\nDIR/fifo.avi\n")
                                       << "unrecognized file format";
    QTest::newRow("M3U naming a FIFO") << "0-m3ufifo.avi" << QByteArray("#EXTM3U\nDIR/fifo.avi\n")
                                       << "unrecognized file format";
}

void RealPlaybackOperationsTest::entryThatCannotBePlayedIsPassedOver()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    if (name.contains("silence.mid"))
        REQUIRE_SOUND_FONT();
    QString bad = file(name);
    if (name.endsWith("silence.wav"))
        QVERIFY(media::writeWav(bad, 0));
    else if (!contents.isNull())
        write(name, QByteArray(contents)
                        .replace("DIR", QFile::encodeName(m_dir.path()))
                        .replace("PORT", QByteArray::number(m_listener.serverPort())));
    m_connections = 0;
    const QString good = file("media/short.wav");
    Rig rig(kClassicPlayback, {good, bad});
    QCOMPARE(rig.list.entries(), QStringList({bad, good}));

    // The list goes on from the bad entry as from one that ended, and says why it could not
    // play it: on the view each time, in the error report once.
    rig.play(0);
    QVERIFY(QTest::qWaitFor([&] { return rig.streams.contains(good); }, kTimeout));
    QCOMPARE(m_connections, 0);
    const QString told = cannotPlayMessage(bad, koreanFailureReason(reason));
    QCOMPARE(rig.view.errors, QStringList{told});
    QTRY_COMPARE_WITH_TIMEOUT(m_reports, QStringList{told + u'\n' + bad}, kTimeout);
    QCOMPARE(rig.list.failureOf(0), koreanFailureReason(reason));

    // Round the list: past the bad entry again, told on the view only.
    QVERIFY(QTest::qWaitFor([&] { return rig.streams.count(good) == 2; }, 2 * kTimeout));
    QCOMPARE(rig.view.errors, QStringList({told, told}));
    QTest::qWait(100);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_connections, 0);
    m_reports.clear();
}

void RealPlaybackOperationsTest::listOfNothingPlayableStopsAfterOneRound()
{
    const QString text = write("1-text.avi", "not a video\n");
    const QString silence = file("1-silence.wav");
    QVERIFY(media::writeWav(silence, 0));
    const QString gone = file("1-gone.mp3");
    Rig rig(kClassicPlayback, {text, silence, gone});
    rig.play(1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.errors.size(), 3, kTimeout);
    QTest::qWait(1500);
    // Each tried once, from the one chosen round to the one before it, where the list stays.
    QCOMPARE(rig.view.errors.size(), 3);
    QCOMPARE(rig.list.entries(), QStringList({gone, silence, text}));
    // Told by file name.
    QVERIFY(rig.view.errors[0].startsWith(QFileInfo(silence).fileName()));
    QVERIFY(rig.view.errors[1].startsWith(QFileInfo(text).fileName()));
    QVERIFY(rig.view.errors[2].startsWith(QFileInfo(gone).fileName()));
    QCOMPARE(rig.list.currentIndex(), 0);
    QCOMPARE(rig.mp.PlayState(), 0);
    QVERIFY(rig.streams.size() <= 1);   // the empty WAV's stream, if it was announced
    QCOMPARE(m_reports.size(), 1);
    m_reports.clear();

    // The user's next command tries the list again.
    rig.ops->PlayNext();
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.errors.size(), 6, kTimeout);
    QTest::qWait(500);
    QCOMPARE(rig.view.errors.size(), 6);
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    RealPlaybackOperationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playbackoperations_real.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The media player control playing MIDI files (FluidSynth) and ASX playlists, with real files made
// at the start of the run: a MIDI song written here, a WAV, and a video made with ffmpeg.

#include "Application.h"
#include "GeneratedMedia.h"
#include "MidiEngine.h"
#include "SmfBytes.h"
#include "xMediaPlayer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

constexpr int kTimeout = 8000;   // ms; real decoding on a loaded machine
constexpr double kSongSeconds = 1.5;   // smf::twoTempoSong()
constexpr double kToneSeconds = 1.0;
constexpr double kClipSeconds = 2.0;

#define REQUIRE_SOUND_FONT()                                                                       \
    if (MidiEngine::soundFontPath().isEmpty())                                                     \
    QSKIP("no General MIDI sound font installed (timgm6mb-soundfont)")

// A control filling a magenta window, with its events counted.
struct Player {
    QWidget holder;
    xMediaPlayer mp;
    int newStreams = 0;
    int ends = 0;
    QStringList filesAtNewStream;
    QList<double> durationsAtNewStream;

    Player()
    {
        mp.resize(320, 240);
        mp.OnNewStream = [this] {
            ++newStreams;
            filesAtNewStream << mp.FileName();
            durationsAtNewStream << mp.Duration();
        };
        mp.OnEndOfStream = [this](int) { ++ends; };
        QPalette pal = holder.palette();
        pal.setColor(QPalette::Window, QColor(255, 0, 255));
        holder.setPalette(pal);
        holder.setAutoFillBackground(true);
        holder.resize(mp.size());
        mp.setParent(&holder);
        holder.show();
    }

    // Opens path and waits for its stream; false when it does not come.
    bool play(const QString &path)
    {
        const int before = newStreams;
        mp.setFileName(path);
        return QTest::qWaitFor([&] { return newStreams > before; }, kTimeout);
    }

    // Some of the picture is not black.
    bool showsAPicture()
    {
        const QImage image = holder.grab().toImage();
        for (const QPoint point : {QPoint(80, 60), QPoint(160, 120), QPoint(240, 180), QPoint(100, 200)}) {
            if (qGray(image.pixel(point)) > 40)
                return true;
        }
        return false;
    }
    bool showsBlack() { return showsEverywhere([](QRgb p) { return qGray(p) <= 16; }); }
    // A stream without a picture draws nothing: the window's own colour shows.
    bool showsNoPicture() { return showsEverywhere([](QRgb p) { return p == qRgb(255, 0, 255); }); }
    template <typename Test>
    bool showsEverywhere(Test test)
    {
        const QImage image = holder.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QPoint point : {QPoint(5, 5), QPoint(80, 60), QPoint(160, 120), QPoint(240, 180)}) {
            if (!test(image.pixel(point)))
                return false;
        }
        return true;
    }
};

bool near(double actual, double expected, double tolerance = 0.1)
{
    return std::abs(actual - expected) <= tolerance;
}

QByteArray riffWrapped(const QByteArray &smfBytes)
{
    auto le32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    return "RIFF" + le32(quint32(12 + smfBytes.size())) + "RMID" + "data" + le32(quint32(smfBytes.size()))
        + smfBytes;
}

} // namespace

class MidiAndAsxPlaybackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void midiPlaysBehindTheControlsMembers();
    void midiIsKnownByItsName_data();
    void midiIsKnownByItsName();
    void midiThatCannotOpenLeavesItStopped_data();
    void midiThatCannotOpenLeavesItStopped();
    void volumeAndMuteReachTheSynthesizer_data();
    void volumeAndMuteReachTheSynthesizer();
    void switchingBetweenMidiAndVideo();

    void asxPlaysItsReferencesInTurn();
    void asxWithNothingPlayableIsAFileThatCannotOpen_data();
    void asxWithNothingPlayableIsAFileThatCannotOpen();

private:
    QTemporaryDir m_dir;
    QString m_song, m_tone, m_clip, m_text;

    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes)
    {
        return media::writeFixture(file(name), bytes);
    }
};

void MidiAndAsxPlaybackTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_song = write("media/song.mid", smf::twoTempoSong());
    m_text = write("media/notes.avi", "This is a text file, not a video.\n");
    m_tone = file("media/tone.wav");
    m_clip = file("media/clip.mp4");
    QVERIFY(media::writeWav(m_tone, kToneSeconds));
    QVERIFY(media::makeVideo(m_clip, kClipSeconds));
}

void MidiAndAsxPlaybackTest::midiPlaysBehindTheControlsMembers()
{
    REQUIRE_SOUND_FONT();
    Player p;
    p.mp.setFileName(m_song);
    // The synthesizer takes the song at once, without waiting for libmpv to come up.
    QVERIFY(p.mp.midiOpen());
    QCOMPARE(p.mp.PlayState(), 2);
    QCOMPARE(p.newStreams, 0);   // announced from the event loop, not inside the write
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 1, kTimeout);
    QCOMPARE(p.filesAtNewStream, QStringList{m_song});
    QCOMPARE(p.durationsAtNewStream, QList<double>{kSongSeconds});
    QVERIFY(p.showsNoPicture());
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > 0.2, kTimeout);

    p.mp.Pause();
    QCOMPARE(p.mp.PlayState(), 1);
    const double held = p.mp.CurrentPosition();
    QTest::qWait(300);
    QCOMPARE(p.mp.CurrentPosition(), held);
    p.mp.Play();
    QCOMPARE(p.mp.PlayState(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > held + 0.1, kTimeout);

    p.mp.setCurrentPosition(1.2);
    QVERIFY2(p.mp.CurrentPosition() >= 1.2 && p.mp.CurrentPosition() < 1.3,
             qPrintable(QString::number(p.mp.CurrentPosition())));
    QCOMPARE(p.mp.PlayState(), 2);

    // Played once to its end: stopped there, one end, no rewind; seeks wait for the next open.
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 1, kTimeout);
    QCOMPARE(p.mp.PlayState(), 0);
    QCOMPARE(p.mp.CurrentPosition(), kSongSeconds);
    QCOMPARE(p.mp.Duration(), kSongSeconds);
    p.mp.setCurrentPosition(0.5);
    QCOMPARE(p.mp.CurrentPosition(), kSongSeconds);
    QTest::qWait(200);
    QCOMPARE(p.ends, 1);
    QCOMPARE(p.newStreams, 1);

    // Play starts it again from its start.
    p.mp.Play();
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 2, kTimeout);
    QVERIFY(p.mp.CurrentPosition() < 0.5);
}

void MidiAndAsxPlaybackTest::midiIsKnownByItsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow(".MID") << "SONG.MID" << smf::twoTempoSong();
    QTest::newRow(".midi") << "song.midi" << smf::twoTempoSong();
    QTest::newRow(".Rmi wrapped in RIFF") << "song.Rmi" << riffWrapped(smf::twoTempoSong());
}

void MidiAndAsxPlaybackTest::midiIsKnownByItsName()
{
    REQUIRE_SOUND_FONT();
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    Player p;
    QVERIFY(p.play(write(name, bytes)));   // libmpv has no MIDI decoder: only FluidSynth opens it
    QCOMPARE(p.durationsAtNewStream, QList<double>{kSongSeconds});
    QCOMPARE(p.mp.PlayState(), 2);
}

void MidiAndAsxPlaybackTest::midiThatCannotOpenLeavesItStopped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray song = smf::twoTempoSong();
    QTest::newRow("empty") << "empty.mid" << QByteArray();
    QTest::newRow("text named .mid") << "text.mid" << QByteArray("not a song\n");
    QTest::newRow("header only") << "header.mid" << smf::header(0, 1, 96);
    QTest::newRow("cut off in its track") << "cut.mid" << song.left(song.size() - 10);
    QFile clip(m_clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    QTest::newRow("a video named .mid") << "clip.mid" << clip.readAll();
}

void MidiAndAsxPlaybackTest::midiThatCannotOpenLeavesItStopped()
{
    REQUIRE_SOUND_FONT();
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = write(name, bytes);

    Player p;
    QVERIFY(p.play(m_clip));
    QTRY_VERIFY_WITH_TIMEOUT(p.showsAPicture(), kTimeout);
    // What played stops, nothing is announced, and the control stays stopped and black.
    p.mp.setFileName(path);
    QCOMPARE(p.mp.PlayState(), 0);
    QTest::qWait(300);
    QCOMPARE(p.mp.PlayState(), 0);
    QVERIFY(p.showsBlack());
    p.mp.Pause();
    p.mp.Play();   // opens it again, and fails again
    QTest::qWait(100);
    QCOMPARE(p.mp.PlayState(), 0);
    QCOMPARE(p.newStreams, 1);
    QCOMPARE(p.ends, 0);

    // The user goes on: a song and a WAV play.
    QVERIFY(p.play(m_song));
    QVERIFY(p.play(m_tone));
    QCOMPARE(p.filesAtNewStream, QStringList({m_clip, m_song, m_tone}));
}

void MidiAndAsxPlaybackTest::volumeAndMuteReachTheSynthesizer_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<double>("amplitude");   // against full loudness
    QTest::newRow("full loudness") << 0 << 1.0;
    QTest::newRow("-6 dB") << -600 << 0.50119;
    QTest::newRow("-20 dB (volume down)") << -2000 << 0.1;
    QTest::newRow("-30 dB (bar's lowest)") << -3000 << 0.031623;
    QTest::newRow("above full: no gain") << 400 << 1.0;
}

void MidiAndAsxPlaybackTest::volumeAndMuteReachTheSynthesizer()
{
    REQUIRE_SOUND_FONT();
    QFETCH(int, volume);
    QFETCH(double, amplitude);
    Player p;
    QCOMPARE(p.mp.midiSynthGain(), 0.0);   // no synthesizer before the first song

    // Written while libmpv plays, and handed to the synthesizer when the song opens.
    QVERIFY(p.play(m_tone));
    p.mp.setVolume(volume);
    QVERIFY(p.play(m_song));
    const double gain = p.mp.midiSynthGain();
    p.mp.setVolume(0);
    const double fullGain = p.mp.midiSynthGain();
    QVERIFY(fullGain > 0);
    QVERIFY2(near(gain / fullGain, amplitude, 1e-4), qPrintable(QString::number(gain / fullGain)));

    p.mp.setVolume(volume);
    p.mp.setMute(true);
    QCOMPARE(p.mp.midiSynthGain(), 0.0);
    p.mp.setMute(false);
    QVERIFY(near(p.mp.midiSynthGain(), gain, 1e-6));

    // Mute set on a song is kept for the next file, on libmpv.
    p.mp.setMute(true);
    QVERIFY(p.play(m_tone));
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.engineMute(), true, kTimeout);
    QCOMPARE(p.mp.Mute(), true);
}

void MidiAndAsxPlaybackTest::switchingBetweenMidiAndVideo()
{
    REQUIRE_SOUND_FONT();
    Player p;
    QVERIFY(p.play(m_clip));
    QTRY_VERIFY_WITH_TIMEOUT(p.showsAPicture(), kTimeout);
    QVERIFY(!p.mp.engineIdle());

    // A song from the middle of the video: libmpv lets the video go, no picture is drawn, and
    // the members are the song's.
    QVERIFY(p.play(m_song));
    QVERIFY(p.mp.midiOpen());
    QVERIFY(p.showsNoPicture());
    QCOMPARE(p.mp.Duration(), kSongSeconds);
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.engineIdle(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(p.mp.CurrentPosition() > 0.3, kTimeout);

    // The video from the middle of the song (the synthesizer gives up the song and the sound
    // device at once), and back to the song, which then plays to its end.
    p.mp.setFileName(m_clip);
    QVERIFY(!p.mp.midiOpen());
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 3, kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(p.showsAPicture() && p.mp.CurrentPosition() > 0.3, kTimeout);
    QVERIFY(near(p.mp.Duration(), kClipSeconds));
    QVERIFY(p.play(m_song));
    QVERIFY(p.mp.CurrentPosition() < 0.3);
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 1, kTimeout);
    QCOMPARE(p.mp.Duration(), kSongSeconds);
    QVERIFY(p.showsNoPicture());

    // And the video again, from a finished song, to its own end.
    QVERIFY(p.play(m_clip));
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 2, kTimeout);
    QVERIFY(near(p.mp.CurrentPosition(), kClipSeconds));
    QCOMPARE(p.newStreams, 5);
}

void MidiAndAsxPlaybackTest::asxPlaysItsReferencesInTurn()
{
    REQUIRE_SOUND_FONT();
    write("media/broken.mid", "MThd");
    // In another folder than its media; a missing file, a text file and a broken song among them.
    const QString list = write("lists/list.asx",
        "<ASX version=\"3.0\">\n"
        "<ENTRY><REF HREF=\"../media/tone.wav\"/></ENTRY>\n"
        "<ENTRY><REF HREF=\"../media/gone.wav\"/></ENTRY>\n"
        "<ENTRY><REF HREF=\"../media/notes.avi\"/></ENTRY>\n"
        "<ENTRY><REF HREF=\"..\\media\\song.mid\"/></ENTRY>\n"
        "<ENTRY><REF HREF=\"../media/broken.mid\"/></ENTRY>\n"
        "</ASX>\n");

    Player p;
    p.mp.setSAMIFileName(file("lists/list.smi"));
    p.mp.setFileName(list);
    QCOMPARE(p.mp.PlayState(), 2);

    // One stream per reference that plays, under the playlist's name; one end, after the last.
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 1, kTimeout);
    QCOMPARE(p.ends, 0);
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 2, kTimeout);
    QCOMPARE(p.ends, 0);
    QCOMPARE(p.mp.Duration(), kSongSeconds);
    QTRY_COMPARE_WITH_TIMEOUT(p.ends, 1, kTimeout);
    QCOMPARE(p.filesAtNewStream, QStringList({list, list}));
    QCOMPARE(p.durationsAtNewStream.size(), 2);
    QVERIFY(near(p.durationsAtNewStream[0], kToneSeconds));
    QCOMPARE(p.durationsAtNewStream[1], kSongSeconds);
    QCOMPARE(p.mp.FileName(), list);
    QCOMPARE(p.mp.SAMIFileName(), file("lists/list.smi"));
    QCOMPARE(p.mp.PlayState(), 0);
    QTest::qWait(300);
    QCOMPARE(p.newStreams, 2);
    QCOMPARE(p.ends, 1);

    // Play starts the playlist again from its first reference; Stop ends it there.
    p.mp.Play();
    QTRY_COMPARE_WITH_TIMEOUT(p.newStreams, 3, kTimeout);
    QVERIFY(near(p.mp.Duration(), kToneSeconds));
    p.mp.Stop();
    QCOMPARE(p.mp.PlayState(), 0);
    QTest::qWait(int(kToneSeconds * 1000) + 500);
    QCOMPARE(p.newStreams, 3);
    QCOMPARE(p.ends, 1);
    QCOMPARE(p.mp.PlayState(), 0);
}

void MidiAndAsxPlaybackTest::asxWithNothingPlayableIsAFileThatCannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");   // empty: the playlist does not exist
    QTest::newRow("empty file") << "empty.asx" << QByteArray(" ");
    QTest::newRow("no entries") << "bare.asx" << QByteArray("<ASX version=\"3.0\"><TITLE>x</TITLE></ASX>");
    QTest::newRow("only missing files")
        << "missing.asx" << QByteArray("<ASX><ENTRY><REF HREF=\"gone.wav\"/></ENTRY></ASX>");
    QTest::newRow("only a network stream")
        << "net.asx" << QByteArray("<ASX><ENTRY><REF HREF=\"mms://example.com/a.wmv\"/></ENTRY></ASX>");
    QTest::newRow("only files that are not media")
        << "text.asx" << QByteArray("<ASX><ENTRY><REF HREF=\"media/notes.avi\"/></ENTRY>"
                                    "<ENTRY><REF HREF=\"media/notes.avi\"/></ENTRY></ASX>");
    QTest::newRow("only a broken song")
        << "broken.asx" << QByteArray("<ASX><ENTRY><REF HREF=\"media/header.mid\"/></ENTRY></ASX>");
    QTest::newRow("binary garbage") << "garbage.ASX" << QByteArray("\x00\x01\xFF\xFE<ASX", 8);
    QTest::newRow("missing playlist") << "gone.asx" << QByteArray();
}

void MidiAndAsxPlaybackTest::asxWithNothingPlayableIsAFileThatCannotOpen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    write("media/header.mid", smf::header(0, 1, 96));
    const QString list = contents.isEmpty() ? file(name) : write(name, contents);

    Player p;
    QVERIFY(p.play(m_tone));
    p.mp.setFileName(list);
    QTRY_COMPARE_WITH_TIMEOUT(p.mp.PlayState(), 0, kTimeout);
    QTest::qWait(300);
    QCOMPARE(p.mp.PlayState(), 0);
    QCOMPARE(p.mp.FileName(), list);
    QCOMPARE(p.newStreams, 1);
    QCOMPARE(p.ends, 0);

    QVERIFY(p.play(m_tone));
    QCOMPARE(p.newStreams, 2);
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    MidiAndAsxPlaybackTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mediaplayer_midi_asx.moc"

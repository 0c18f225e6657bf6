// SPDX-License-Identifier: GPL-3.0-or-later
// Reading Standard MIDI Files: times from the tempo map, play order, and bad files.

#include "MidiFile.h"
#include "SmfBytes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include <sys/stat.h>

using namespace smf;

namespace {

// RIFF stores its sizes with the low byte first, the reverse of the order in a MIDI file's own
// chunks, so the wrapper rows need this beside be32. The last shift needs no mask: v is unsigned,
// so only eight bits are left.
QByteArray le32(quint32 v)
{
    return bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

// Without a tempo event a quarter lasts 0.5 s, so the note's two quarters make one second for any
// division in ticks a quarter. SMPTE divisions don't fit this sum.
QByteArray oneSecondNote(int division = 96)
{
    return header(0, 1, division) + track(at(0, {0x90, 60, 100}) + at(2 * division, {0x80, 60, 0}) + endOfTrack());
}

// A file the reader accepted must be one the engine can play without care.
void verifyConsistent(const MidiFile &song)
{
    // A NaN or infinite length would come from a bad tempo or division sum.
    QVERIFY(std::isfinite(song.duration()));
    QVERIFY(song.duration() >= 0);
    // Starting at 0 makes the first comparison reject negative times as well as events out of
    // order.
    double last = 0;
    for (const MidiEvent &e : song.events()) {
        QVERIFY(e.seconds >= last);
        QVERIFY(e.seconds <= song.duration());
        // Channel messages end at 0xEF and 0xF0 is system exclusive, so a meta event (0xFF) in the
        // list fails here.
        QVERIFY(e.status >= 0x80 && e.status <= 0xF0);
        QVERIFY(e.data1 < 0x80 && e.data2 < 0x80);
        if (e.status == 0xF0)
            QCOMPARE(song.sysex(e).size(), qsizetype(e.sysexLength));
        last = e.seconds;
    }
}

} // namespace

// Each test builds its file in memory from the SmfBytes helpers and hands it to MidiFile::parse;
// only the test of missing and special files goes through MidiFile::read. Accepted files are
// compared with times worked out by hand, refused ones must give no song.
class TestMidiFile : public QObject {
    Q_OBJECT

private slots:
    // The events column counts what can be played: tempo, end of track and other meta events shape
    // the times but are not in the list.
    void duration_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("events");

        QTest::newRow("format 0, tempo doubles half way") << twoTempoSong() << 1.5 << 5;
        // 96 ticks at 0.5 s a quarter and 96 at 1 s a quarter give 0.5 + 1.0 = 1.5 s. The tempo
        // track must govern the notes of the other track.
        QTest::newRow("format 1, tempo map in its own track")
            << header(1, 2, 96) + track(tempo(0, 500000) + tempo(96, 1000000) + endOfTrack())
                   + track(at(0, {0x90, 60, 100}) + at(192, {0x80, 60, 0}) + endOfTrack())
            << 1.5 << 2;
        QTest::newRow("no tempo event: 120 beats a minute") << oneSecondNote(480) << 1.0 << 2;
        // The end-of-track event's own delta counts: the note stops at tick 96, the track at 192,
        // which is 1.0 s.
        QTest::newRow("end of track after the last note")
            << header(0, 1, 96) + track(at(0, {0x90, 60, 100}) + at(96, {0x80, 60, 0}) + endOfTrack(96)) << 1.0 << 2;
        QTest::newRow("the longest track gives the length")
            << header(1, 2, 96) + track(at(0, {0x90, 60, 100}) + at(96, {0x80, 60, 0}) + endOfTrack())
                   + track(at(0, {0x91, 40, 100}) + at(288, {0x81, 40, 0}) + endOfTrack())
            << 1.5 << 4;
        // The second track starts where the first ended, so 0.5 s and 0.5 s add up; played
        // together they would last only 0.5 s.
        QTest::newRow("format 2 plays its tracks one after another")
            << header(2, 2, 96) + track(at(0, {0x90, 60, 100}) + at(96, {0x80, 60, 0}) + endOfTrack())
                   + track(at(0, {0x90, 62, 100}) + at(96, {0x80, 62, 0}) + endOfTrack())
            << 1.0 << 4;
        // 25 frames of 40 ticks: 1000 ticks a second, whatever the tempo says.
        QTest::newRow("SMPTE time base ignores tempo")
            << header(0, 1, 0xE728) + track(tempo(0, 1000000) + at(0, {0x90, 60, 100}) + at(1500, {0x80, 60, 0}) + endOfTrack())
            << 1.5 << 2;
        QTest::newRow("track without end-of-track event")
            << header(0, 1, 96) + track(at(0, {0x90, 60, 100}) + at(192, {0x80, 60, 0})) << 1.0 << 2;
        // A delta time with no event behind it adds nothing; counted, its 500 ticks would stretch
        // the song to about 3.6 s.
        QTest::newRow("stray delta time at the end of a track")
            << header(0, 1, 96) + track(at(0, {0x90, 60, 100}) + at(192, {0x80, 60, 0}) + vlq(500)) << 1.0 << 2;
        // The header's stated length of 8 has to be honoured to step over its two extra bytes, and
        // the unknown chunk is skipped by its length. What follows the last declared track is
        // ignored.
        QTest::newRow("longer header, unknown chunk, trailing bytes")
            << "MThd" + be32(8) + bytes({0, 0, 0, 1, 0, 96, 0x12, 0x34}) + chunk("XFIH", "abc")
                   + track(at(0, {0x90, 60, 100}) + at(192, {0x80, 60, 0}) + endOfTrack()) + "garbage"
            << 1.0 << 2;
        const QByteArray song = twoTempoSong();
        // The RIFF size covers what comes after it: "RMID", "data" and the data size, 4 bytes
        // each, hence 12 more than the song.
        QTest::newRow("RIFF RMID wrapper")
            << "RIFF" + le32(quint32(song.size() + 12)) + "RMID" + "data" + le32(quint32(song.size())) + song
            << 1.5 << 5;
        QTest::newRow("empty track") << header(0, 1, 96) + track(endOfTrack()) << 0.0 << 0;
    }

    void duration()
    {
        QFETCH(QByteArray, file);
        QFETCH(double, seconds);
        QFETCH(int, events);
        QString error;
        const std::optional<MidiFile> song = MidiFile::parse(file, &error);
        QVERIFY2(song, qPrintable(error));
        QCOMPARE(song->duration(), seconds);
        QCOMPARE(int(song->events().size()), events);
        verifyConsistent(*song);
    }

    // Format 1: the tempo track speeds up at tick 192; events from two tracks merge by time, and
    // at the same time the earlier track goes first.
    void eventTimesFollowTempoMapAcrossTracks()
    {
        // Tick 192 falls at 1.0 s; the last 96 ticks run at 0.25 s a quarter, so the song ends at
        // 1.25 s.
        const QByteArray file = header(1, 3, 96)
            + track(tempo(0, 500000) + tempo(192, 250000) + endOfTrack())
            + track(at(0, {0xC0, 1}) + at(0, {0x90, 60, 100}) + at(96, {0x80, 60, 0}) + at(96, {0x90, 62, 100})
                    + at(96, {0x80, 62, 0}) + endOfTrack())
            + track(at(192, {0xB1, 7, 90}) + endOfTrack());
        const std::optional<MidiFile> song = MidiFile::parse(file);
        QVERIFY(song);
        QCOMPARE(song->format(), 1);
        QCOMPARE(song->trackCount(), 3);
        QCOMPARE(song->ticksPerQuarter(), 96);

        const std::vector<std::pair<double, int>> expected = {
            {0.0, 0xC0}, {0.0, 0x90}, {0.5, 0x80}, {1.0, 0x90}, {1.0, 0xB1}, {1.25, 0x80}};
        QCOMPARE(song->events().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(song->events()[i].seconds, expected[i].first);
            QCOMPARE(int(song->events()[i].status), expected[i].second);
        }
        QCOMPARE(song->duration(), 1.25);
    }

    // Running status carries on across a meta event; system exclusive keeps its bytes.
    void runningStatusAndSysex()
    {
        // {62, 90} and, after the text event, {60, 0} both run on 0x90; {0x7F, 0x7F} runs on 0xE3.
        // {10} runs on 0xC2, which takes a single data byte.
        const QByteArray file = header(0, 1, 96)
            + track(at(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}) + at(0, {0x90, 60, 100}) + at(10, {62, 90})
                    + at(0, {0xFF, 0x01, 0x02, 'h', 'i'}) + at(10, {60, 0}) + at(0, {0xE3, 0x00, 0x40})
                    + at(5, {0x7F, 0x7F}) + at(5, {0xC2, 9}) + at(0, {10}) + endOfTrack());
        const std::optional<MidiFile> song = MidiFile::parse(file);
        QVERIFY(song);
        // A note-on with velocity 0 stays 0x90 and isn't turned into a note-off. Data bytes that a
        // message lacks read as 0.
        const std::vector<std::vector<int>> expected = {
            {0xF0, 0, 0}, {0x90, 60, 100}, {0x90, 62, 90}, {0x90, 60, 0},
            {0xE3, 0x00, 0x40}, {0xE3, 0x7F, 0x7F}, {0xC2, 9, 0}, {0xC2, 10, 0}};
        QCOMPARE(song->events().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const MidiEvent &e = song->events()[i];
            QCOMPARE((std::vector<int>{e.status, e.data1, e.data2}), expected[i]);
        }
        // The stored bytes leave out the 0xF0 and the length, but keep the closing 0xF7.
        QCOMPARE(song->sysex(song->events()[0]).toByteArray(), bytes({0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray note = at(0, {0x90, 60, 100}) + at(96, {0x80, 60, 0}) + endOfTrack();
        const QByteArray good = header(0, 1, 96) + track(note);

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("This is not a MIDI file at all.\n");
        QTest::newRow("header cut off") << good.left(10);
        QTest::newRow("header length below six") << "MThd" + be32(4) + bytes({0, 0, 0, 1});
        QTest::newRow("format 3") << header(3, 1, 96) + track(note);
        QTest::newRow("zero tracks") << header(0, 0, 96);
        QTest::newRow("zero ticks a quarter") << header(0, 1, 0) + track(note);
        // The high byte 0xE9 is -23 as a signed byte, and 23 is no SMPTE frame rate.
        QTest::newRow("SMPTE 23 frames") << header(0, 1, 0xE928) + track(note);
        QTest::newRow("SMPTE zero ticks a frame") << header(0, 1, 0xE700) + track(note);
        QTest::newRow("track cut off") << good.left(good.size() - 3);
        // So near the 32-bit limit that adding it to a position in 32 bits would wrap round and
        // seem to fit.
        QTest::newRow("huge chunk length") << header(0, 1, 96) + "MTrk" + be32(0xFFFFFFF0u) + note;
        QTest::newRow("fewer tracks than declared") << header(1, 3, 96) + track(note) + track(note);
        // The sizes are right (4 + 8 + 4 = 16), so the refusal rests on the absent "data" chunk
        // alone.
        QTest::newRow("RIFF without MIDI data") << "RIFF" + le32(16) + "RMID" + chunk("LIST", "abcd");
        QTest::newRow("data byte before any status") << header(0, 1, 96) + track(at(0, {60, 100}) + endOfTrack());
        QTest::newRow("note cut off at the end of its track") << header(0, 1, 96) + track(at(0, {0x90, 60}));
        QTest::newRow("status byte where data must be") << header(0, 1, 96) + track(at(0, {0x90, 60, 0x80, 0}) + endOfTrack());
        QTest::newRow("sysex longer than its track") << header(0, 1, 96) + track(at(0, {0xF0, 0x40, 1, 2}));
        QTest::newRow("meta longer than its track") << header(0, 1, 96) + track(at(0, {0xFF, 0x03, 0x7F, 'a'}));
        // Four bytes is the longest delta time the format allows; here the fourth still has its
        // continuation bit set.
        QTest::newRow("delta time of five bytes") << header(0, 1, 96) + track(bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1}));
        QTest::newRow("undefined status 0xF4") << header(0, 1, 96) + track(at(0, {0xF4}) + endOfTrack());
    }

    void refusesBadFiles()
    {
        QFETCH(QByteArray, file);
        QString error;
        QVERIFY(!MidiFile::parse(file, &error));
        QVERIFY(!error.isEmpty());
    }

    void missingFileAndWhatIsNoFileAreRefused()
    {
        QString error;
        QVERIFY(!MidiFile::read(QStringLiteral("/nonexistent/song.mid"), &error));
        QVERIFY(!error.isEmpty());
        // Opening a pipe for reading would wait for a writer; /dev/zero would never end.
        QTemporaryDir dir;
        const QString pipe = dir.filePath("pipe.mid");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.mid")));
        for (const QString &path : {pipe, dir.filePath("zero.mid")}) {
            QVERIFY(!MidiFile::read(path, &error));
            // The wording is checked because a refusal for some other reason, such as a failed
            // open, would prove nothing about the file's kind.
            QVERIFY2(error.contains("not a regular file"), qPrintable(error));
        }
    }

    // Every cut of a good file is refused (its last track runs past the end); every byte
    // overwritten with a few telling values gives a refusal or a file that is consistent.
    void damagedFilesNeverBreakTheReader()
    {
        const QByteArray files[] = {
            twoTempoSong(),
            header(1, 2, 96) + track(tempo(0, 500000) + at(0, {0xF0, 0x03, 0x41, 0x10, 0xF7}) + endOfTrack(50))
                + track(at(0, {0x90, 60, 100}) + at(20, {62, 100}) + at(0, {0xE0, 0, 64}) + at(96, {0x80, 60, 0}) + endOfTrack()),
        };
        for (const QByteArray &file : files) {
            // n stops short of the full size, since the whole file is good.
            for (qsizetype n = 0; n < file.size(); ++n)
                QVERIFY2(!MidiFile::parse(file.left(n)), qPrintable(QStringLiteral("cut at %1").arg(n)));
            for (qsizetype i = 0; i < file.size(); ++i) {
                for (int value : {0x00, 0x7F, 0x80, 0xF0, 0xFF}) {
                    QByteArray damaged = file;
                    damaged[i] = char(value);
                    if (const std::optional<MidiFile> song = MidiFile::parse(damaged)) {
                        verifyConsistent(*song);
                        // A failed QVERIFY returns only from verifyConsistent, so the loop has to
                        // ask for the failure itself, and can then name the byte and value.
                        if (QTest::currentTestFailed())
                            QFAIL(qPrintable(QStringLiteral("byte %1 set to %2").arg(i).arg(value)));
                    }
                }
            }
        }
    }
};

// The reader needs no window system, so the tests run under a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestMidiFile)
#include "tst_midi_file.moc"

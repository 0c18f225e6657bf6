// SPDX-License-Identifier: GPL-3.0-or-later
// Real MIDI playback through FluidSynth and the installed General MIDI sound font.

#include "MidiEngine.h"
#include "SmfBytes.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace smf;

namespace {

// One second: a chord held from 0 to 192 ticks at 120 beats a minute, 96 ticks a quarter.
QByteArray oneSecondChord()
{
    return header(0, 1, 96)
        + track(at(0, {0xC0, 0}) + at(0, {0x90, 60, 110}) + at(0, {64, 110}) + at(0, {67, 110})
                + at(192, {0x80, 60, 0}) + at(0, {64, 0}) + at(0, {67, 0}) + endOfTrack());
}

// One second, 96 ticks a half second. Channel 0: program 5 from 0, volume 30 from 0.25 s,
// program 20 from 0.5 s, volume 90 from 0.75 s, with notes throughout. Channel 1: modulation 40
// then 70 at 0.25 s, all controllers reset at 0.5 s, modulation 20 from 0.75 s.
QByteArray changingInstruments()
{
    return header(1, 2, 96)
        + track(at(0, {0xC0, 5}) + at(0, {0x90, 60, 100}) + at(48, {0xB0, 7, 30}) + at(48, {0xC0, 20})
                + at(0, {0x90, 62, 100}) + at(48, {0xB0, 7, 90}) + at(48, {0x80, 60, 0}) + at(0, {62, 0})
                + endOfTrack())
        + track(at(0, {0xB1, 1, 40}) + at(48, {0xB1, 1, 70}) + at(48, {0xB1, 121, 0}) + at(48, {0xB1, 1, 20})
                + endOfTrack());
}

} // namespace

class TestMidiEngine : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_chord, m_tempos, m_instruments;

    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        if (!smf::write(path, data))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        if (MidiEngine::soundFontPath().isEmpty())
            QSKIP("no General MIDI sound font installed (timgm6mb-soundfont)");
        QVERIFY(m_dir.isValid());
        m_chord = file("chord.mid", oneSecondChord());
        m_tempos = file("tempos.mid", twoTempoSong());
        m_instruments = file("instruments.mid", changingInstruments());
    }

    void opensAtZeroWithTheFilesOwnDuration()
    {
        MidiEngine engine;
        QVERIFY(!engine.isOpen());
        QVERIFY(engine.open(m_tempos));
        QVERIFY(engine.isOpen());
        QVERIFY(engine.isPlaying());
        QVERIFY(!engine.isPaused());
        QCOMPARE(engine.duration(), 1.5);
        QVERIFY(engine.position() < 0.1);
    }

    void refusesWhatItCannotPlay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("missing") << QString() << QByteArray();
        QTest::newRow("empty") << "empty.mid" << QByteArray();
        QTest::newRow("not MIDI") << "text.mid" << QByteArray("RIFF....WAVEfmt not a song");
        QTest::newRow("truncated") << "cut.mid" << oneSecondChord().chopped(5);
        QTest::newRow("zero tracks") << "none.mid" << header(1, 0, 96);
        QTest::newRow("huge chunk") << "huge.mid" << header(0, 1, 96) + "MTrk" + be32(0x7FFFFFFF) + endOfTrack();
    }

    // Whatever played before stops, and the engine stays usable.
    void refusesWhatItCannotPlay()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        const QString path = name.isEmpty() ? m_dir.filePath("missing.mid") : file(name, data);

        MidiEngine engine;
        QVERIFY(engine.open(m_chord));
        QVERIFY(!engine.open(path));
        QVERIFY(!engine.isOpen());
        QVERIFY(!engine.isPlaying());
        QCOMPARE(engine.duration(), 0.0);
        QCOMPARE(engine.position(), 0.0);
        engine.play();
        engine.seek(0.5);
        QVERIFY(!engine.isOpen());
        QVERIFY(engine.open(m_chord));
        QVERIFY(engine.isPlaying());
    }

    void positionRunsHoldsAndJumps()
    {
        MidiEngine engine;
        QElapsedTimer wall;
        wall.start();
        QVERIFY(engine.open(m_tempos));
        QTest::qWait(300);
        const double running = engine.position();
        QVERIFY(running > 0.2);
        QVERIFY(running <= wall.nsecsElapsed() / 1e9);

        engine.pause();
        QVERIFY(engine.isPaused());
        QVERIFY(!engine.isPlaying());
        const double held = engine.position();
        QTest::qWait(200);
        QCOMPARE(engine.position(), held);

        engine.play();
        QVERIFY(engine.isPlaying());
        QTest::qWait(200);
        QVERIFY(engine.position() > held + 0.1);

        engine.seek(1.2);
        QVERIFY(engine.position() >= 1.2);
        QVERIFY(engine.position() < 1.3);
        QVERIFY(engine.isPlaying());

        engine.pause();
        engine.seek(-3);
        QCOMPARE(engine.position(), 0.0);
        engine.seek(0.4);
        QCOMPARE(engine.position(), 0.4);
        QVERIFY(engine.isPaused());
    }

    // The stream ends at the file's last event, once, however long the notes ring on.
    void endsOnceAtTheFilesEnd()
    {
        MidiEngine engine;
        QSignalSpy ended(&engine, &MidiEngine::endOfStream);
        QElapsedTimer wall;
        wall.start();
        QVERIFY(engine.open(m_chord));
        QVERIFY(ended.wait(3000));
        const double at = wall.nsecsElapsed() / 1e9;
        QVERIFY(at >= engine.duration());
        QVERIFY2(at < engine.duration() + 0.5, qPrintable(QString::number(at)));
        QCOMPARE(engine.position(), engine.duration());
        QVERIFY(engine.isAtEnd());
        QVERIFY(engine.isOpen());
        QVERIFY(!engine.isPlaying() && !engine.isPaused());

        QTest::qWait(300);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(engine.position(), engine.duration());

        engine.play();   // from the start again
        QVERIFY(engine.isPlaying());
        QVERIFY(engine.position() < 0.1);
        engine.seek(engine.duration() - 0.1);
        engine.stop();   // just before the end: it must not come
        QVERIFY(!engine.isOpen());
        QCOMPARE(engine.duration(), 0.0);
        QCOMPARE(engine.position(), 0.0);
        QTest::qWait(300);
        QCOMPARE(ended.count(), 1);
    }

    void seekingToTheEndEndsTheStream()
    {
        MidiEngine engine;
        QSignalSpy ended(&engine, &MidiEngine::endOfStream);
        QVERIFY(engine.open(m_tempos));
        engine.seek(60);
        QVERIFY(ended.wait(1000));
        QCOMPARE(engine.position(), 1.5);

        engine.seek(0.5);   // back from the end: paused there
        QVERIFY(engine.isPaused());
        QCOMPARE(engine.position(), 0.5);
        QCOMPARE(ended.count(), 1);
    }

    // Landing anywhere, the instruments and controllers are those the file has set by then,
    // backwards as well as forwards.
    void seekingRestoresChannelState_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("modulation");   // channel 1
        QTest::newRow("before the first volume") << 0.0 << 0.1 << 5 << 100 << 40;
        QTest::newRow("after the first volume") << 0.0 << 0.3 << 5 << 30 << 70;
        QTest::newRow("after the program change and reset") << 0.0 << 0.6 << 20 << 30 << 0;
        QTest::newRow("near the end") << 0.0 << 0.9 << 20 << 90 << 20;
        QTest::newRow("back before the changes") << 0.9 << 0.1 << 5 << 100 << 40;
        QTest::newRow("back between them") << 0.9 << 0.4 << 5 << 30 << 70;
    }

    void seekingRestoresChannelState()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, program);
        QFETCH(int, volume);
        QFETCH(int, modulation);
        MidiEngine engine;
        QVERIFY(engine.open(m_instruments));
        engine.pause();
        engine.seek(from);
        engine.seek(to);
        QCOMPARE(engine.channelProgram(0), program);
        QCOMPARE(engine.channelController(0, 7), volume);
        QCOMPARE(engine.channelController(1, 1), modulation);
    }

    void playingAppliesTheFilesEventsInTime()
    {
        MidiEngine engine;
        QVERIFY(engine.open(m_instruments));
        QTRY_COMPARE_WITH_TIMEOUT(engine.channelProgram(0), 5, 500);
        QCOMPARE(engine.channelController(0, 7), 100);
        QTRY_COMPARE_WITH_TIMEOUT(engine.channelProgram(0), 20, 1500);
        QVERIFY(engine.position() >= 0.5);
    }

    // Notes by the hundred thousand at one instant: the synthesizer takes seconds for them, and
    // the event loop must run meanwhile. The volume set after the notes comes last.
    void manyNotesAtOnceLeaveTheEventLoopRunning()
    {
        QByteArray notes = at(0, {0x90, 0, 1});
        notes.reserve(600'100);
        for (int i = 1; i < 200'000; ++i)
            notes += at(0, {i % 128, 1});  // running status
        const QString path = file("crowd.mid", header(0, 1, 96)
                                      + track(notes + at(0, {0xB0, 7, 99}) + endOfTrack(96)));
        MidiEngine engine(MidiEngine::Output::Silent);
        QSignalSpy ended(&engine, &MidiEngine::endOfStream);
        QVERIFY(engine.open(path));
        QCoreApplication::processEvents();  // one turn: some of the notes went out
        QVERIFY(engine.channelController(0, 7) != 99);
        QTRY_COMPARE_WITH_TIMEOUT(engine.channelController(0, 7), 99, 120000);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    }

    void volumeAndMuteReachTheSynthesizer()
    {
        MidiEngine engine;
        QVERIFY(engine.open(m_chord));
        const double full = engine.synthGain();
        QVERIFY(full > 0);

        engine.setVolumeDb(-20);
        QVERIFY(qAbs(engine.synthGain() - full * 0.1) < 1e-6);
        engine.setMute(true);
        QCOMPARE(engine.synthGain(), 0.0);
        QVERIFY(engine.isMuted());
        engine.setMute(false);
        QVERIFY(qAbs(engine.synthGain() - full * 0.1) < 1e-6);

        QVERIFY(engine.open(m_tempos));   // kept for the next file
        QVERIFY(qAbs(engine.synthGain() - full * 0.1) < 1e-6);
        engine.setVolumeDb(6);            // nothing is louder than 0 dB
        QVERIFY(qAbs(engine.synthGain() - full) < 1e-6);
        QCOMPARE(engine.volumeDb(), 0.0);
    }

    // Without a sound device the synthesizer still renders: the notes make sound, and muted
    // they make none.
    void silentOutputRendersTheNotes()
    {
        MidiEngine engine(MidiEngine::Output::Silent);
        QVERIFY(engine.open(m_chord));
        QVERIFY(!engine.hasAudioDevice());
        QTest::qWait(400);
        QVERIFY(engine.takeRenderedPeak() > 0.01);

        MidiEngine muted(MidiEngine::Output::Silent);
        muted.setMute(true);
        QVERIFY(muted.open(m_chord));
        QTest::qWait(400);
        QVERIFY(muted.takeRenderedPeak() < 1e-5);   // below -100 dB: nothing to hear
    }
};

QTEST_GUILESS_MAIN(TestMidiEngine)
#include "tst_midi_engine.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiEngine.h"
#include "PlaybackEngine.h"

#include <QObject>

#include <cstdint>

// Plays Standard MIDI Files behind the media player control's members, with a MidiEngine
// (FluidSynth and the General MIDI sound font). There is no video: the picture is black.
//
// open() reads the file and starts it at once; newStream follows from the event loop, with the
// duration already known. A file that is not MIDI (or no sound font) leaves the engine stopped
// and raises openFailed from the event loop. At the song's end, endOfStream is raised once
// (after newStream, should the song be over before that came), playState() is 0 and the
// position stays at the end; seeks are then ignored until the next open().
//
// Volume in hundredths of a decibel becomes the synthesizer's gain that many decibels down;
// volume and mute are kept across files. The sound device is held from open() until stop(),
// the next open() or destruction.
//
// UI thread only; the callbacks are raised there, never from inside a call to the engine.
class MidiPlaybackEngine : public QObject, public PlaybackEngine {
    Q_OBJECT
public:
    explicit MidiPlaybackEngine(QObject *parent = nullptr);
    ~MidiPlaybackEngine() override;

    void open(const QString &path, double startSeconds) override;
    void stop() override;
    void setPaused(bool paused) override;
    void seek(double seconds) override;
    double position() const override { return m_midi.position(); }
    double duration() const override { return m_midi.duration(); }
    int playState() const override;
    void setVolume(int hundredthsDb) override;
    void setMute(bool on) override;

    // The synthesizer's gain now, volume and mute applied; 0 before the first file. For
    // diagnostics and tests.
    double synthGain() const { return m_midi.synthGain(); }
    // A song is loaded (playing, paused or at its end), and with it the sound device.
    bool isOpen() const { return m_midi.isOpen(); }

private:
    void announce();
    void onEndOfSong();

    MidiEngine m_midi;
    // Each open() and stop() starts a new generation; a queued call of an older one is dropped.
    uint32_t m_generation = 0;
    bool m_announced = false;
};

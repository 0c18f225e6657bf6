// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Plays Standard MIDI Files through FluidSynth with a General MIDI sound font.
//
// The file is read whole by MidiFile; this engine sends its messages to the synthesizer by its own
// clock, so that position and duration are the file's own times (its tempo map), exact to the
// clock, whether or not there is a sound device. The sound goes to PulseAudio or ALSA when one of
// them can be opened; otherwise the synthesizer renders into nothing at the pace of the clock and
// the song runs silently, with time and events as usual.
//
// Lives on the UI thread and is driven by a timer there; every member is called on that thread and
// endOfStream is emitted there. The sound device is held from open() until stop(), the next
// open() or destruction.
class MidiEngine : public QObject {
    Q_OBJECT
public:
    enum class Output {
        Automatic,   // a sound device when one opens, else silent
        Silent,      // never opens a sound device (renders into nothing)
    };

    explicit MidiEngine(QObject *parent = nullptr);
    explicit MidiEngine(Output output, QObject *parent = nullptr);
    ~MidiEngine() override;

    // Opens a Standard MIDI File and starts playing it from 0. Returns false (and leaves the
    // engine stopped) when the file is missing, not a MIDI file, corrupt, or no sound font can be
    // loaded; whatever played before is stopped either way.
    bool open(const QString &path);
    void play();    // resumes when paused; after the end, plays the file again from the start
    void pause();   // holds the position; sounding notes stop
    void stop();    // stops and unloads: duration and position 0

    bool isOpen() const;      // a file is loaded (playing, paused or at its end)
    bool isPaused() const;
    bool isPlaying() const;
    bool isAtEnd() const;     // played to its end; neither playing nor paused

    double duration() const;  // seconds, from the file's own tempo map; 0 when nothing is open
    double position() const;  // seconds, 0..duration

    // Jumps to `seconds` (clamped to 0..duration) and keeps playing or paused. Instruments,
    // controllers and pitch bends are as the file set them up to that time; notes held across
    // it are not restarted. Seeking to the end ends the stream; seeking back from the end pauses
    // there.
    void seek(double seconds);

    void setVolumeDb(double db);   // 0 loudest, negative = that many dB down; kept across files
    double volumeDb() const;
    void setMute(bool on);
    bool isMuted() const;

    // The synthesizer's gain now (volume and mute applied); 0 before the first open().
    double synthGain() const;
    // The program (instrument) and a controller value of a channel 0..15 as the synthesizer has
    // them now; -1 before the first open() or for a bad channel or controller.
    int channelProgram(int channel) const;
    int channelController(int channel, int controller) const;

    // True while the sound goes to a sound device; false when silent or stopped.
    bool hasAudioDevice() const;
    // While silent: the largest sample magnitude rendered since the last call (0 with a device).
    double takeRenderedPeak();

    // The General MIDI sound font found on this machine, or empty.
    static QString soundFontPath();

signals:
    // Once, when playback reaches the end of the file (its last event), however long the
    // synthesizer's notes still ring.
    void endOfStream();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

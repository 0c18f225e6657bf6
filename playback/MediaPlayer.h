// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// The members of the media player control that the playback operations and the caption engine
// use. Implemented by the control widget xMediaPlayer (libmpv, FluidSynth for MIDI) and by a
// scripted player in tests. Everything is called on the UI thread, and the events are raised there.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Writing FileName opens the file and starts playing it; OnNewStream follows once its
    // duration is known. A file that cannot be played (missing, not a regular file, corrupt, of
    // a kind nothing here decodes) raises OnError instead, and leaves the control stopped
    // (PlayState 0), ready for the next FileName. An empty path only stops.
    virtual QString FileName() const = 0;
    virtual void setFileName(const QString &path) = 0;
    // Writes FileName so that the file starts startSeconds into it (a film taken up where it was
    // left): its first picture and position are those there, with none from its start on the
    // way. 0 is setFileName. A play list file (ASX) starts its first entry from its start.
    virtual void setFileNameAt(const QString &path, double startSeconds) = 0;

    // The media file whose stream plays now: FileName, or while an ASX play list plays, the
    // reference it plays. Its captions are the stream's.
    virtual QString PlayingMedia() const { return FileName(); }

    // Kept for the caller; the control draws no subtitles of its own.
    virtual QString SAMIFileName() const = 0;
    virtual void setSAMIFileName(const QString &path) = 0;

    // Seconds. Writing seeks.
    virtual double CurrentPosition() const = 0;
    virtual void setCurrentPosition(double seconds) = 0;
    virtual double Duration() const = 0;

    // 0 stopped or nothing open, 1 paused, 2 playing.
    virtual int PlayState() const = 0;

    // Hundredths of a decibel below full loudness: 0 loudest, -3000 is 30 dB down.
    virtual int Volume() const = 0;
    virtual void setVolume(int hundredthsDb) = 0;
    virtual bool Mute() const = 0;
    virtual void setMute(bool on) = 0;

    virtual void Play() = 0;   // resumes a paused file
    virtual void Pause() = 0;
    virtual void Stop() = 0;

    // Why the file written last to FileName could not be played, in the words of whatever
    // refused it ("unrecognized file format", "No such file or directory"). Empty until an
    // OnError, and again once another file is written.
    virtual QString ErrorDescription() const = 0;

    std::function<void()> OnNewStream;
    std::function<void(int)> OnEndOfStream;
    // The file written to FileName cannot be played; ErrorDescription() says why.
    std::function<void()> OnError;
};

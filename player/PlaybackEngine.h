// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// One way of playing files behind the media player control's members: libmpv for audio and
// video (MpvEngine); a synthesizer for MIDI can be another. xMediaPlayer picks the engine for
// each file it opens and passes its members through.
//
// Everything is called on the UI thread. The callbacks are raised there too, from the event
// loop, never from inside a call to the engine; a callback may call the engine again (open the
// next file, for instance).
class PlaybackEngine {
public:
    virtual ~PlaybackEngine() = default;

    // Opens an existing local file and starts playing it. newStream follows once it is loaded
    // and its duration known. A file the engine cannot play raises no newStream, leaves it
    // stopped (playState() 0) and raises openFailed with the reason. Whatever played before is
    // stopped, without endOfStream. The file starts startSeconds into it (0: at its start),
    // and its position is then about that when newStream is raised.
    virtual void open(const QString &path, double startSeconds) = 0;
    // Stops and unloads: playState() 0, position and duration 0. No endOfStream.
    virtual void stop() = 0;
    // Pauses or resumes a file that is open or opening; nothing otherwise.
    virtual void setPaused(bool paused) = 0;
    // Exact seek to an absolute position, in seconds, in the loaded file; ignored when none is.
    virtual void seek(double seconds) = 0;

    virtual double position() const = 0;   // seconds
    virtual double duration() const = 0;   // seconds; 0 until known
    // 0 stopped or nothing open, 1 paused, 2 playing (also while a file is being opened).
    virtual int playState() const = 0;

    // Hundredths of a decibel below full loudness (0 loudest); kept across files.
    virtual void setVolume(int hundredthsDb) = 0;
    virtual void setMute(bool on) = 0;

    // Video: the size, in device pixels, to draw the picture at (fitted, aspect kept, black
    // bars) and the device pixel ratio to tag it with, and the picture drawn last. A null image
    // means nothing to show (black).
    virtual void setVideoSize(QSize, qreal) {}
    virtual QImage videoFrame() const { return {}; }
    // Whether the stream open now has a picture of its own (a video track, not an audio file's
    // cover art); known when newStream is raised, false before and after.
    virtual bool hasPicture() const { return false; }
    // Draws the picture videoFrame() gives, but at size (device pixels), straight into 32-bit
    // pixels laid out as QImage::Format_RGB32's, rows bytesPerLine apart: a window's back
    // buffer, with no image or copy between. False, and nothing drawn, when there is no picture.
    virtual bool drawVideo(uchar *, qsizetype, QSize) { return false; }
    // Whether videoFrame() would give a picture, without drawing one.
    virtual bool hasVideoFrame() const { return false; }
    // Whether the picture a file ended on is to stay where it was drawn (drawVideo has nothing
    // new) until the next file is loaded, so that the last frame is seen for its time too.
    virtual bool holdsLastPicture() const { return false; }

    std::function<void()> newStream;
    std::function<void()> endOfStream;   // played to its end
    // The file of the last open() cannot be played, for the reason given; raised once, after
    // open() has returned, and not for a file that was stopped or replaced before it failed.
    std::function<void(const QString &reason)> openFailed;
    std::function<void()> videoChanged;  // videoFrame() has a new picture, or none any more
};

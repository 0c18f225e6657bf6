// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mpv/client.h>

#include <QByteArray>
#include <QList>

// A video track as libmpv's demuxer describes it before decoding starts.
struct VideoTrackShape {
    QByteArray codec;   // libavcodec's name: "h264", "mpeg1video", "hevc" ...
    int width = 0;
    int height = 0;
    double fps = 0;     // 0: not known
};

// How many threads libavcodec is to decode a file's video with, given its video tracks.
//
// Decoding on several threads costs CPU time (each thread hands its work on and waits for the
// frames it refers to: a fifth more for 720p H.264) and memory (every thread holds frames of
// its own: about 14 MB at 720p). One thread decodes the common lighter codecs up to 1080p at
// 30 frames/s several times faster than they play, so those get one; bigger or faster video,
// the heavier codecs (HEVC, VP9, AV1 ...) and codecs not known here get kManyDecodingThreads.
// The most demanding of the tracks decides (any may be chosen); no tracks: kManyDecodingThreads.
constexpr int kManyDecodingThreads = 4;
int decodingThreadsFor(const QList<VideoTrackShape> &tracks);

// How many frames libmpv is to decode ahead of the picture shown, on a thread of its own (0:
// none, decoding runs in step with the showing), given a file's video tracks.
//
// A key frame of a film with grain takes longer to decode than a frame lasts: above 720p at 30
// frames/s, the frames shown just before it were dropped while it decoded (two to four a run of
// 1080p H.264 with key frames every 250 frames; none with kDecodeAheadFrames, also on a loaded
// machine). Smaller video decodes its key frames in time, and the frames held ahead would only
// cost memory (1.4 MB each at 720p, about 3 MB at 1080p). The most demanding track decides; no
// tracks or a size not known: kDecodeAheadFrames.
constexpr int kDecodeAheadFrames = 3;
int decodeAheadFramesFor(const QList<VideoTrackShape> &tracks);

// The video tracks in libmpv's "track-list" property, cover art left out (one picture,
// decoded once). Anything not shaped as libmpv describes tracks is passed over.
QList<VideoTrackShape> videoTracksOf(const mpv_node &trackList);

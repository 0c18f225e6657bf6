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

// The video tracks in libmpv's "track-list" property, cover art left out (one picture,
// decoded once). Anything not shaped as libmpv describes tracks is passed over.
QList<VideoTrackShape> videoTracksOf(const mpv_node &trackList);

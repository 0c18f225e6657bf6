// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodingThreads.h"

#include <algorithm>

namespace {

// 1080p (coded as 1088 lines) at 30 frames/s, a little over for 29.97 and rounding.
constexpr double kOneThreadPixelsPerSecond = 1920.0 * 1088.0 * 30.5;
// Up to 720p at 30 frames/s, a little over for rounding: key frames decode in time.
constexpr double kInStepPixelsPerSecond = 1280.0 * 720.0 * 30.5;
// A frame rate the demuxer does not know is taken as this.
constexpr double kAssumedFps = 30.0;

// The match is exact and case-sensitive against libavcodec's names. An empty name, left when the
// track list gave no codec, matches none of them and so counts as heavy.
bool decodesLightly(const QByteArray &codec)
{
    static const char *const light[] = {
        "h264", "mpeg1video", "mpeg2video", "mpeg4", "msmpeg4v1", "msmpeg4v2", "msmpeg4v3",
        "wmv1", "wmv2", "wmv3", "vc1", "h263", "flv1", "vp8", "theora", "mjpeg",
    };
    return std::any_of(std::begin(light), std::end(light),
                       [&](const char *name) { return codec == name; });
}

} // namespace

// Returns at the first track that needs several threads, so the single thread is reached only once
// every track has passed the codec, size and rate tests.
int decodingThreadsFor(const QList<VideoTrackShape> &tracks)
{
    if (tracks.isEmpty())
        return kManyDecodingThreads;
    for (const VideoTrackShape &track : tracks) {
        // A rate of zero, a negative one and NaN all fail this test and become 30.
        const double fps = track.fps > 0 ? track.fps : kAssumedFps;
        // Converted to double before multiplying: each side can be as large as 1048576, and their
        // product would overflow an int.
        const double pixelsPerSecond = double(track.width) * double(track.height) * fps;
        // For example, h264 at 1920x1088 and 30 frames/s gives 62,668,800 pixels/s, under the
        // limit of 63,713,280, and keeps one thread; 1920x1080 at 60 gives 124,416,000 and gets
        // several.
        if (!decodesLightly(track.codec) || track.width <= 0 || track.height <= 0
            || pixelsPerSecond > kOneThreadPixelsPerSecond)
            return kManyDecodingThreads;
    }
    return 1;
}

int decodeAheadFramesFor(const QList<VideoTrackShape> &tracks)
{
    if (tracks.isEmpty())
        return kDecodeAheadFrames;
    for (const VideoTrackShape &track : tracks) {
        const double fps = track.fps > 0 ? track.fps : kAssumedFps;
        // The codec plays no part here, only size and rate: 1280x720 at 30 gives 27,648,000,
        // within 28,108,800, and stays in step, while the same size at 50 gives 46,080,000 and
        // decodes ahead.
        if (track.width <= 0 || track.height <= 0
            || double(track.width) * double(track.height) * fps > kInStepPixelsPerSecond)
            return kDecodeAheadFrames;
    }
    return 0;
}

QList<VideoTrackShape> videoTracksOf(const mpv_node &trackList)
{
    QList<VideoTrackShape> videoTracks;
    // The format says which member of the node's union is valid, so it is tested before the list
    // pointer is read.
    if (trackList.format != MPV_FORMAT_NODE_ARRAY || !trackList.u.list)
        return videoTracks;
    for (int i = 0; i < trackList.u.list->num; ++i) {
        const mpv_node &track = trackList.u.list->values[i];
        if (track.format != MPV_FORMAT_NODE_MAP || !track.u.list)
            continue;
        VideoTrackShape shape;
        bool video = false;
        bool albumArt = false;
        // Keys may come in any order, so type and cover art are only noted here and judged after
        // the loop. A key that is absent or has another format leaves its default, which the
        // choosers above treat as unknown.
        for (int k = 0; k < track.u.list->num; ++k) {
            const char *key = track.u.list->keys[k];
            const mpv_node &value = track.u.list->values[k];
            if (value.format == MPV_FORMAT_STRING && qstrcmp(key, "type") == 0)
                video = qstrcmp(value.u.string, "video") == 0;
            else if (value.format == MPV_FORMAT_STRING && qstrcmp(key, "codec") == 0)
                shape.codec = value.u.string;
            else if (value.format == MPV_FORMAT_FLAG && qstrcmp(key, "albumart") == 0)
                albumArt = value.u.flag != 0;
            else if (value.format == MPV_FORMAT_INT64 && qstrcmp(key, "demux-w") == 0)
                shape.width = int(std::clamp<int64_t>(value.u.int64, 0, 1 << 20));
            else if (value.format == MPV_FORMAT_INT64 && qstrcmp(key, "demux-h") == 0)
                shape.height = int(std::clamp<int64_t>(value.u.int64, 0, 1 << 20));
            else if (value.format == MPV_FORMAT_DOUBLE && qstrcmp(key, "demux-fps") == 0)
                shape.fps = value.u.double_;
        }
        if (video && !albumArt)
            videoTracks.append(shape);
    }
    return videoTracks;
}

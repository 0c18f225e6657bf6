// SPDX-License-Identifier: GPL-3.0-or-later
// The number of decoding threads and of frames decoded ahead chosen for a file's video tracks,
// and those tracks as read from libmpv's track list.
#include "DecodingThreads.h"

#include <QTest>

#include <vector>

namespace {

// An mpv_node tree built by hand, as libmpv hands over "track-list".
struct NodeMap {
    // The two vectors run in parallel: keys[i] names values[i].
    std::vector<char *> keys;
    std::vector<mpv_node> values;
    mpv_node_list list{};
    // Stores the pointer, not a copy of the text, so a key must outlive the map; string literals
    // do. Returning the map itself lets calls be chained.
    NodeMap &add(const char *key, mpv_node value)
    {
        keys.push_back(const_cast<char *>(key));
        values.push_back(value);
        return *this;
    }
    // The node points into this object's list and vectors. The NodeMap must therefore outlive the
    // node, and a later add() may move the vectors and leave the node pointing at freed memory.
    mpv_node node()
    {
        list = {int(values.size()), values.data(), keys.data()};
        mpv_node n{};
        n.format = MPV_FORMAT_NODE_MAP;
        n.u.list = &list;
        return n;
    }
};

// These four helpers each set the format together with the union member that belongs to it; a
// reader must check the format before it touches the union. The text node borrows its string and
// must not be freed through libmpv.
mpv_node text(const char *s) { mpv_node n{}; n.format = MPV_FORMAT_STRING; n.u.string = const_cast<char *>(s); return n; }
mpv_node integer(int64_t i) { mpv_node n{}; n.format = MPV_FORMAT_INT64; n.u.int64 = i; return n; }
mpv_node real(double d) { mpv_node n{}; n.format = MPV_FORMAT_DOUBLE; n.u.double_ = d; return n; }
mpv_node flag(bool f) { mpv_node n{}; n.format = MPV_FORMAT_FLAG; n.u.flag = f; return n; }

} // namespace

// Test columns carry their values by meta-type, so the list type has to be known to Qt.
Q_DECLARE_METATYPE(QList<VideoTrackShape>)

class DecodingThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void threadsForTracks_data();
    void threadsForTracks();
    void framesAheadForTracks_data();
    void framesAheadForTracks();
    void videoTracksFromTrackList();
    void trackListOfAnotherShape();
};

void DecodingThreadsTest::threadsForTracks_data()
{
    QTest::addColumn<QList<VideoTrackShape>>("tracks");
    QTest::addColumn<int>("threads");
    const int many = kManyDecodingThreads;
    using T = VideoTrackShape;
    // A shape is given as codec, width, height and frames per second.
    QTest::newRow("720p H.264") << QList<T>{{"h264", 1280, 720, 30}} << 1;
    QTest::newRow("1080p H.264 at 29.97") << QList<T>{{"h264", 1920, 1080, 29.97}} << 1;
    // H.264 codes in blocks of 16 lines: 1080 / 16 is 67.5, rounded up to 68 rows, which is 1088
    // lines. The extra 8 lines must not push ordinary 1080p over to many threads.
    QTest::newRow("1080p coded as 1088 lines at 30") << QList<T>{{"h264", 1920, 1088, 30}} << 1;
    // The same picture at twice the rate: about 124 million pixels a second, against 62 million at
    // 30, where one thread is still chosen.
    QTest::newRow("1080p H.264 at 60") << QList<T>{{"h264", 1920, 1080, 60}} << many;
    QTest::newRow("2160p H.264") << QList<T>{{"h264", 3840, 2160, 24}} << many;
    QTest::newRow("video CD MPEG-1") << QList<T>{{"mpeg1video", 352, 288, 25}} << 1;
    QTest::newRow("WMV 9") << QList<T>{{"wmv3", 1280, 720, 30}} << 1;
    // Same size and rate as the first row, so here the codec alone changes the answer.
    QTest::newRow("720p HEVC") << QList<T>{{"hevc", 1280, 720, 30}} << many;
    QTest::newRow("480p AV1") << QList<T>{{"av1", 854, 480, 30}} << many;
    QTest::newRow("codec not named") << QList<T>{{"", 640, 480, 25}} << many;
    // A rate of 0 means not known, and the size then has to decide: 1080p keeps one thread, while
    // 1440p below gets many.
    QTest::newRow("frame rate not known, 1080p") << QList<T>{{"h264", 1920, 1080, 0}} << 1;
    QTest::newRow("frame rate not known, 1440p") << QList<T>{{"h264", 2560, 1440, 0}} << many;
    QTest::newRow("size not known") << QList<T>{{"h264", 0, 0, 30}} << many;
    QTest::newRow("the most demanding track decides")
        << QList<T>{{"h264", 640, 360, 30}, {"h264", 3840, 2160, 30}} << many;
    QTest::newRow("two light tracks") << QList<T>{{"h264", 640, 360, 30}, {"mpeg4", 720, 576, 25}} << 1;
    // An empty list gives many threads, the same side that an unknown codec or size falls on. A
    // loop that merely looks for a demanding track would get this row wrong.
    QTest::newRow("no video track") << QList<T>{} << many;
}

void DecodingThreadsTest::threadsForTracks()
{
    QFETCH(QList<VideoTrackShape>, tracks);
    QFETCH(int, threads);
    QCOMPARE(decodingThreadsFor(tracks), threads);
}

void DecodingThreadsTest::framesAheadForTracks_data()
{
    QTest::addColumn<QList<VideoTrackShape>>("tracks");
    QTest::addColumn<int>("frames");
    const int ahead = kDecodeAheadFrames;
    using T = VideoTrackShape;
    // 0 means that no frames are decoded ahead.
    QTest::newRow("720p at 30: in step") << QList<T>{{"h264", 1280, 720, 30}} << 0;
    QTest::newRow("720p at 29.97") << QList<T>{{"wmv2", 1280, 720, 29.97}} << 0;
    QTest::newRow("video CD") << QList<T>{{"mpeg1video", 640, 480, 25}} << 0;
    QTest::newRow("720p at 60") << QList<T>{{"h264", 1280, 720, 60}} << ahead;
    // The limit here is lower than for threads: 1080p at 25 is about 52 million pixels a second
    // and already decodes ahead, though 1080p at 29.97 needs just one thread. 720p at 30, about 28
    // million, stays in step.
    QTest::newRow("1080p at 25") << QList<T>{{"h264", 1920, 1080, 25}} << ahead;
    QTest::newRow("frame rate not known, 720p") << QList<T>{{"h264", 1280, 720, 0}} << 0;
    QTest::newRow("frame rate not known, 1080p") << QList<T>{{"h264", 1920, 1080, 0}} << ahead;
    QTest::newRow("size not known") << QList<T>{{"h264", 0, 0, 30}} << ahead;
    QTest::newRow("the most demanding track decides")
        << QList<T>{{"h264", 640, 360, 30}, {"h264", 1920, 1080, 30}} << ahead;
    QTest::newRow("no video track") << QList<T>{} << ahead;
}

void DecodingThreadsTest::framesAheadForTracks()
{
    QFETCH(QList<VideoTrackShape>, tracks);
    QFETCH(int, frames);
    QCOMPARE(decodeAheadFramesFor(tracks), frames);
}

void DecodingThreadsTest::videoTracksFromTrackList()
{
    // These must stay alive until videoTracksOf() has returned, since the nodes built below point
    // into them.
    NodeMap video, audio, cover, noSize;
    video.add("id", integer(1)).add("type", text("video")).add("codec", text("h264"))
        .add("demux-w", integer(1920)).add("demux-h", integer(1080)).add("demux-fps", real(29.97))
        .add("albumart", flag(false));
    audio.add("type", text("audio")).add("codec", text("aac"));
    // Cover art is listed as a video track too; the albumart flag is what keeps it out of the
    // result.
    cover.add("type", text("video")).add("codec", text("mjpeg")).add("albumart", flag(true))
        .add("demux-w", integer(600)).add("demux-h", integer(600));
    // Sizes out of range and values of the wrong kind are not taken.
    noSize.add("type", text("video")).add("codec", text("mpeg4"))
        .add("demux-w", integer(-5)).add("demux-h", text("480")).add("demux-fps", integer(25));
    // Copying a node copies only its pointer to the list, so the entries still refer to the four
    // maps above.
    std::vector<mpv_node> tracks{video.node(), audio.node(), cover.node(), noSize.node()};
    // An array has no keys, hence the null pointer.
    mpv_node_list list{int(tracks.size()), tracks.data(), nullptr};
    mpv_node trackList{};
    trackList.format = MPV_FORMAT_NODE_ARRAY;
    trackList.u.list = &list;

    const QList<VideoTrackShape> shapes = videoTracksOf(trackList);
    // Of four entries the audio and the cover are dropped, and the other two keep their order. The
    // last one has no albumart entry at all, which counts as not being a cover.
    QCOMPARE(shapes.size(), 2);
    QCOMPARE(shapes[0].codec, QByteArray("h264"));
    QCOMPARE(shapes[0].width, 1920);
    QCOMPARE(shapes[0].height, 1080);
    QCOMPARE(shapes[0].fps, 29.97);
    QCOMPARE(shapes[1].codec, QByteArray("mpeg4"));
    QCOMPARE(shapes[1].width, 0);
    QCOMPARE(shapes[1].height, 0);
    // The rate was given as the integer 25. It is not converted to a double but left as not known.
    QCOMPARE(shapes[1].fps, 0.0);
    // A track of unknown size is decoded with many threads.
    QCOMPARE(decodingThreadsFor(shapes), kManyDecodingThreads);
}

void DecodingThreadsTest::trackListOfAnotherShape()
{
    mpv_node none{};
    none.format = MPV_FORMAT_NONE;
    QVERIFY(videoTracksOf(none).isEmpty());
    mpv_node emptyArray{};
    emptyArray.format = MPV_FORMAT_NODE_ARRAY;   // no list at all
    // The format alone promises nothing: the list pointer has to be checked before its count is
    // read.
    QVERIFY(videoTracksOf(emptyArray).isEmpty());
    // Entries that are not maps are passed over.
    mpv_node entries[] = {text("video"), integer(3)};
    // The text entry holds a string pointer where a map would hold its list, so each entry's
    // format must be checked before it is followed.
    mpv_node_list list{2, entries, nullptr};
    mpv_node array{};
    array.format = MPV_FORMAT_NODE_ARRAY;
    array.u.list = &list;
    QVERIFY(videoTracksOf(array).isEmpty());
}

// No application object is made: the functions tested work on their arguments alone and need no
// event loop.
QTEST_APPLESS_MAIN(DecodingThreadsTest)
#include "tst_decodingthreads.moc"

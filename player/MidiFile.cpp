// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiFile.h"

#include "RegularFile.h"

#include <algorithm>

namespace {

// Turns the bytes of a Standard MIDI File into one list of messages with times in seconds. The
// input is first unwrapped if it is RIFF, then the header fixes the time base, and a single Parser
// reads the track chunks in turn, collecting events, tempo changes and system-exclusive bytes.
// Times stay in ticks until every track has been read, because a tempo change in one track also
// governs the events of the others. Both lists are then sorted by tick, the tempo changes become
// segments, and each event gets its seconds from the segment it falls in. Corruption found on the
// way ends parsing with a reason and no song.
constexpr uint32_t DefaultTempo = 500000;        // microseconds per quarter note: 120 beats a minute
constexpr size_t MaxEvents = 2'000'000;          // keeps memory bounded for absurd files

// Pairs a message with its tick, since its seconds cannot be known until the tempo changes of all
// tracks are collected and sorted.
struct TimedEvent {
    int64_t tick;
    MidiEvent event;
};

struct TempoChange {
    int64_t tick;
    uint32_t microsecondsPerQuarter;
};

// Big-endian reads that refuse to go past the end of their range.
class ByteReader {
public:
    ByteReader(const uint8_t *data, qsizetype size) : m_data(data), m_size(size) {}

    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }
    // Points into the caller's buffer, so it is valid only as long as that buffer; check
    // remaining() before reading through it.
    const uint8_t *here() const { return m_data + m_pos; }

    bool byte(uint8_t &out)
    {
        if (atEnd())
            return false;
        out = m_data[m_pos++];
        return true;
    }
    bool peek(uint8_t &out) const
    {
        if (atEnd())
            return false;
        out = m_data[m_pos];
        return true;
    }
    bool u16(uint32_t &out)
    {
        // A failed read leaves both the position and `out` unchanged.
        if (remaining() < 2)
            return false;
        out = uint32_t(m_data[m_pos]) << 8 | m_data[m_pos + 1];
        m_pos += 2;
        return true;
    }
    bool u32(uint32_t &out)
    {
        if (remaining() < 4)
            return false;
        out = uint32_t(m_data[m_pos]) << 24 | uint32_t(m_data[m_pos + 1]) << 16
            | uint32_t(m_data[m_pos + 2]) << 8 | m_data[m_pos + 3];
        m_pos += 4;
        return true;
    }
    // RIFF chunk sizes are little-endian, unlike every number in the MIDI data itself.
    bool u32le(uint32_t &out)
    {
        if (remaining() < 4)
            return false;
        out = uint32_t(m_data[m_pos + 3]) << 24 | uint32_t(m_data[m_pos + 2]) << 16
            | uint32_t(m_data[m_pos + 1]) << 8 | m_data[m_pos];
        m_pos += 4;
        return true;
    }
    // A variable-length quantity: at most four bytes, seven bits each.
    bool vlq(uint32_t &out)
    {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!byte(b))
                return false;
            // Each byte adds seven bits, high ones first: 0x81 0x48 gives 1 << 7 | 0x48 = 200.
            // Four bytes reach at most 0x0FFFFFFF, so the shift cannot overflow.
            out = out << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        // The fourth byte still had its continuation bit set. The bytes read so far stay consumed,
        // so a caller cannot retry from the same place.
        return false;
    }
    bool tag(const char (&id)[5]) const
    {
        // Compares without consuming, so callers skip the four bytes themselves. The array of five
        // is four characters and the terminator, which is not compared.
        return remaining() >= 4 && std::equal(id, id + 4, m_data + m_pos);
    }
    bool skip(qsizetype n)
    {
        if (n < 0 || n > remaining())
            return false;
        m_pos += n;
        return true;
    }

private:
    const uint8_t *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// Channel messages carry one data byte (program change, channel pressure) or two.
int dataBytesOf(uint8_t status)
{
    const int kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// Gathers the results of all tracks: one instance is used for the whole file, so events, tempos
// and sysex grow from track to track, and the MaxEvents limit applies to their total. The lists
// are in track order, not time order, until parse() sorts them.
class Parser {
public:
    QString error;
    std::vector<TimedEvent> events;
    std::vector<TempoChange> tempos;
    QByteArray sysex;

    // Reads one track chunk whose ticks start at `startTick`; returns the tick where it ends,
    // or -1 (with `error` set) when it is corrupt.
    int64_t readTrack(ByteReader track, int64_t startTick, int trackNumber)
    {
        int64_t tick = startTick;
        // Starts at 0 for each track, so a track cannot borrow a status from the one before it.
        uint8_t runningStatus = 0;
        while (!track.atEnd()) {
            uint32_t delta;
            if (!track.vlq(delta))
                return fail(trackNumber, "a delta time is cut off or longer than four bytes");
            tick += delta;

            uint8_t status;
            if (!track.peek(status))
                return tick - delta;   // a stray delta time at the very end: nothing follows it
            // The status is only peeked at, because a byte below 0x80 is already the first data
            // byte and must stay unread. After 90 3C 40, the bytes 3E 40 following the next delta
            // time are read as another 0x90 message.
            if (status & 0x80) {
                track.byte(status);
            } else {
                if (!runningStatus)
                    return fail(trackNumber, "a data byte stands where a status byte must be");
                status = runningStatus;
            }

            if (status < 0xF0) {
                // Only channel messages set the running status; system-exclusive and meta events
                // leave it as it was.
                runningStatus = status;
                MidiEvent event;
                event.status = status;
                uint8_t data[2] = {0, 0};
                for (int i = 0; i < dataBytesOf(status); ++i) {
                    if (!track.byte(data[i]))
                        return fail(trackNumber, "a channel message is cut off");
                    // Data bytes have the high bit clear, so a set one means that another status
                    // began before this message was complete.
                    if (data[i] & 0x80)
                        return fail(trackNumber, "a channel message is missing a data byte");
                }
                event.data1 = data[0];
                event.data2 = data[1];
                if (!add(tick, event))
                    return fail(trackNumber, "the file holds too many events");
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t length = 0;
                if (!track.vlq(length) || length > track.remaining())
                    return fail(trackNumber, "a system-exclusive message is cut off");
                // An 0xF7 packet continues a divided message or escapes raw bytes; neither is
                // a complete message the synthesizer understands on its own.
                if (status == 0xF0) {
                    MidiEvent event;
                    event.status = 0xF0;
                    // An offset is stored instead of a pointer because `sysex` may reallocate as
                    // later messages are appended.
                    event.sysexOffset = uint32_t(sysex.size());
                    event.sysexLength = length;
                    sysex.append(reinterpret_cast<const char *>(track.here()), length);
                    if (!add(tick, event))
                        return fail(trackNumber, "the file holds too many events");
                }
                track.skip(length);
            } else if (status == 0xFF) {
                uint8_t type;
                uint32_t length = 0;
                if (!track.byte(type) || !track.vlq(length) || length > track.remaining())
                    return fail(trackNumber, "a meta event is cut off");
                // Taken before the skip, which moves only the reader's position; the pointer goes
                // on marking the start of the payload.
                const uint8_t *data = track.here();
                track.skip(length);
                if (type == 0x2F)
                    return tick;   // end of track: anything after it in the chunk is ignored
                // The tempo is three big-endian bytes: 07 A1 20 is 500000 microseconds per quarter
                // note. A shorter payload is ignored, as reading three bytes from it would run
                // past its end.
                if (type == 0x51 && length >= 3)
                    tempos.push_back({tick, uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | data[2]});
            } else {
                return fail(trackNumber, QStringLiteral("status byte 0x%1 cannot stand in a MIDI file")
                                             .arg(status, 2, 16, QLatin1Char('0')));
            }
        }
        return tick;
    }

private:
    bool add(int64_t tick, const MidiEvent &event)
    {
        // Tested before the append, so the list never exceeds MaxEvents.
        if (events.size() >= MaxEvents)
            return false;
        events.push_back({tick, event});
        return true;
    }
    int64_t fail(int trackNumber, const QString &why)
    {
        // Track numbers are counted from 0 in the code and from 1 in the message.
        error = QStringLiteral("track %1: %2").arg(trackNumber + 1).arg(why);
        return -1;
    }
};

std::optional<MidiFile> failWith(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

// A RIFF "RMID" file wraps a Standard MIDI File in its "data" chunk.
bool unwrapRiff(QByteArrayView &bytes)
{
    // `bytes` is narrowed only when a data chunk is found; input that does not begin with RIFF
    // passes through unchanged and counts as success.
    ByteReader riff(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    if (!riff.tag("RIFF"))
        return true;
    uint32_t ignored;
    riff.skip(4);
    if (!riff.u32le(ignored) || !riff.tag("RMID"))
        return false;
    riff.skip(4);
    while (riff.remaining() >= 8) {
        const bool isData = riff.tag("data");
        riff.skip(4);
        uint32_t length = 0;
        riff.u32le(length);
        if (isData) {
            // A data chunk that claims more than is left is cut to what is there; the MIDI parser
            // then judges whether the content is complete.
            const qsizetype size = std::min<qsizetype>(length, riff.remaining());
            bytes = bytes.sliced(riff.pos(), size);
            return true;
        }
        // RIFF chunks are padded to an even size: a length of 5 skips 6 bytes.
        if (!riff.skip(qsizetype(length) + (length & 1)))
            return false;
    }
    return false;
}

} // namespace

std::optional<MidiFile> MidiFile::read(const QString &path, QString *error)
{
    const FileRead file = readRegularFile(path, MaxFileSize);
    if (!file.ok())
        return failWith(error, QStringLiteral("cannot read: %1").arg(file.reason));
    return parse(file.bytes, error);
}

std::optional<MidiFile> MidiFile::parse(QByteArrayView bytes, QString *error)
{
    if (!unwrapRiff(bytes))
        return failWith(error, QStringLiteral("a RIFF file without MIDI data"));

    ByteReader in(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    if (!in.tag("MThd"))
        return failWith(error, QStringLiteral("not a MIDI file"));
    in.skip(4);
    uint32_t headerLength = 0, format = 0, trackCount = 0, division = 0;
    // Once this check passes, the three 16-bit reads below cannot fail, which is why their results
    // are not tested.
    if (!in.u32(headerLength) || headerLength < 6 || headerLength > in.remaining())
        return failWith(error, QStringLiteral("the MIDI header is cut off"));
    in.u16(format);
    in.u16(trackCount);
    in.u16(division);
    // A header may be longer than the six bytes used here; the rest is passed over so that the
    // first chunk is found.
    in.skip(headerLength - 6);

    if (format > 2)
        return failWith(error, QStringLiteral("unknown MIDI file format %1").arg(format));
    if (trackCount == 0)
        return failWith(error, QStringLiteral("the file has no tracks"));

    double ticksPerSecond = 0;   // set for an SMPTE time base
    if (division & 0x8000) {
        // The high byte is the negated frame rate and the low byte the ticks per frame: 0xE728
        // gives 25 and 40, so 1000 ticks per second.
        const int framesPerSecond = -int(int8_t(division >> 8));
        const int ticksPerFrame = division & 0xFF;
        if ((framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29
             && framesPerSecond != 30) || ticksPerFrame == 0)
            return failWith(error, QStringLiteral("bad SMPTE time base"));
        // 29 stands for the 29.97 drop-frame rate, which is exactly 30000/1001.
        ticksPerSecond = (framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond) * ticksPerFrame;
    } else if (division == 0) {
        return failWith(error, QStringLiteral("zero ticks per quarter note"));
    }

    Parser parser;
    int64_t endTick = 0;
    int64_t nextTrackStart = 0;
    // Only MTrk chunks advance the count. The loop still ends, because every pass consumes at
    // least the eight bytes of a chunk header or fails.
    for (uint32_t track = 0; track < trackCount;) {
        if (in.remaining() < 8)
            return failWith(error, QStringLiteral("the file ends after %1 of %2 tracks").arg(track).arg(trackCount));
        const bool isTrack = in.tag("MTrk");
        in.skip(4);
        uint32_t length = 0;
        in.u32(length);
        if (length > in.remaining())
            return failWith(error, QStringLiteral("a chunk of %1 bytes runs past the end of the file").arg(length));
        if (isTrack) {
            // The reader is a copy limited to this chunk, so a track cannot read into the next
            // one, and `in` still has to be moved past the chunk below. In format 2 each track
            // starts at the tick where the previous one ended.
            const int64_t trackEnd = parser.readTrack(ByteReader(in.here(), length),
                                                      format == 2 ? nextTrackStart : 0, int(track));
            if (trackEnd < 0)
                return failWith(error, parser.error);
            endTick = std::max(endTick, trackEnd);
            nextTrackStart = trackEnd;
            ++track;
        }
        in.skip(length);
    }

    auto byTick = [](const auto &a, const auto &b) { return a.tick < b.tick; };
    // The sort must be stable: events on the same tick keep track order and their order within the
    // track, and of several tempo changes on one tick the last one read wins.
    std::stable_sort(parser.events.begin(), parser.events.end(), byTick);
    std::stable_sort(parser.tempos.begin(), parser.tempos.end(), byTick);

    // Times are computed from the start of each tempo segment, so that they do not drift.
    struct Segment {
        int64_t tick;
        double seconds;
        double secondsPerTick;
    };
    std::vector<Segment> segments;
    if (ticksPerSecond > 0) {
        segments.push_back({0, 0.0, 1.0 / ticksPerSecond});   // SMPTE time ignores tempo
    } else {
        // With 480 ticks per quarter note and the default tempo, a tick lasts 500000 / (1e6 * 480)
        // s, so 960 ticks make 1 second.
        auto secondsPerTick = [division](uint32_t tempo) { return tempo / (1e6 * division); };
        segments.push_back({0, 0.0, secondsPerTick(DefaultTempo)});
        for (const TempoChange &change : parser.tempos) {
            const Segment &last = segments.back();
            // Continues from the time the previous segment has reached. If the tempo becomes
            // 1000000 at tick 960 in that example, the new segment starts at 1.0 s and tick 1440
            // falls at 1.0 + 480 / 480 = 2.0 s.
            const Segment next{change.tick, last.seconds + double(change.tick - last.tick) * last.secondsPerTick,
                               secondsPerTick(change.microsecondsPerQuarter)};
            // A change on the tick where the last segment starts replaces it, as that segment has
            // no length; a tempo at tick 0 thus displaces the default.
            if (next.tick == last.tick)
                segments.back() = next;
            else
                segments.push_back(next);
        }
    }
    size_t segment = 0;
    auto secondsAt = [&](int64_t tick) {
        // `segment` only moves forward, so secondsAt() must be called with ticks that never
        // decrease. The sorted events satisfy this, and endTick comes last because no event lies
        // after the end of its track.
        while (segment + 1 < segments.size() && segments[segment + 1].tick <= tick)
            ++segment;
        const Segment &s = segments[segment];
        return s.seconds + double(tick - s.tick) * s.secondsPerTick;
    };

    MidiFile song;
    song.m_format = int(format);
    song.m_trackCount = int(trackCount);
    song.m_ticksPerQuarter = ticksPerSecond > 0 ? 0 : int(division);
    song.m_events.reserve(parser.events.size());
    for (TimedEvent &timed : parser.events) {
        timed.event.seconds = secondsAt(timed.tick);
        song.m_events.push_back(timed.event);
    }
    song.m_duration = secondsAt(endTick);
    song.m_sysex = std::move(parser.sysex);
    return song;
}

QByteArrayView MidiFile::sysex(const MidiEvent &event) const
{
    // The sum is made in qsizetype so that two 32-bit values do not wrap on 64-bit platforms, and
    // it keeps sliced() within its required range. The view returned points into this object's
    // m_sysex and must not outlive it.
    if (event.status != 0xF0 || qsizetype(event.sysexOffset) + event.sysexLength > m_sysex.size())
        return {};
    return QByteArrayView(m_sysex).sliced(event.sysexOffset, event.sysexLength);
}

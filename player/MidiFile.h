// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One message of a MIDI song for the synthesizer, at its time from the start of the song.
struct MidiEvent {
    double seconds = 0;
    uint8_t status = 0;      // 0x80..0xEF: a channel message; 0xF0: a system-exclusive message
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint32_t sysexOffset = 0;  // status 0xF0: where its bytes start in MidiFile::sysexBytes()
    uint32_t sysexLength = 0;  // without the leading 0xF0, with the closing 0xF7 when the file has it

    int channel() const { return status & 0x0F; }
    int kind() const { return status & 0xF0; }   // 0x80 note off … 0xE0 pitch bend, 0xF0 sysex
};

// A Standard MIDI File (formats 0, 1 and 2; also inside a RIFF "RMID" wrapper) read into one
// time-ordered list of the messages to play, with their times in seconds from the file's own tempo
// map (or its SMPTE time base). Meta events are not in the list; tempo changes are applied to the
// times and the ends of the tracks give the length.
//
// Reading is bounded and never trusts the file: a missing or unreadable file, another kind of
// file, a header that is not a MIDI header, no tracks, a chunk that runs past the end of the file,
// a message cut off inside its track, a bad time base or a status byte that cannot stand in a
// MIDI file all make read() fail with a reason (for logs, not for users). Unknown chunks are
// skipped, a track without an end-of-track event ends at its last byte, running status is
// honoured, and bytes after the last track are ignored.
// Format 2 tracks are independent sequences: they are played one after the other.
// Plain data; reentrant.
class MidiFile {
public:
    // Reads a regular file only, never blocking (RegularFile.h); larger than MaxFileSize fails.
    static std::optional<MidiFile> read(const QString &path, QString *error = nullptr);
    static std::optional<MidiFile> parse(QByteArrayView bytes, QString *error = nullptr);

    int format() const { return m_format; }
    int trackCount() const { return m_trackCount; }
    // Ticks per quarter note, or 0 with an SMPTE time base.
    int ticksPerQuarter() const { return m_ticksPerQuarter; }

    // Seconds from the start to the last event of the file (the latest end of a track).
    double duration() const { return m_duration; }

    // In play order: by time, then by track, then as they stand in their track.
    const std::vector<MidiEvent> &events() const { return m_events; }
    QByteArrayView sysex(const MidiEvent &event) const;
    const QByteArray &sysexBytes() const { return m_sysex; }

    // Files larger than this are not read: no real song comes close.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

private:
    int m_format = 0;
    int m_trackCount = 0;
    int m_ticksPerQuarter = 0;
    double m_duration = 0;
    std::vector<MidiEvent> m_events;
    QByteArray m_sysex;
};

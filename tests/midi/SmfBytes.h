// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds Standard MIDI File bytes for the tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>

namespace smf {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

inline QByteArray be32(quint32 v)
{
    return bytes({int(v >> 24), int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)});
}

inline QByteArray vlq(quint32 v)
{
    QByteArray out(1, char(v & 0x7F));
    while (v >>= 7)
        out.prepend(char(0x80 | (v & 0x7F)));
    return out;
}

inline QByteArray header(int format, int tracks, int division)
{
    return "MThd" + be32(6) + bytes({format >> 8, format & 0xFF, tracks >> 8, tracks & 0xFF,
                                     division >> 8 & 0xFF, division & 0xFF});
}

inline QByteArray chunk(const char *id, const QByteArray &body)
{
    return QByteArray(id, 4) + be32(quint32(body.size())) + body;
}

inline QByteArray track(const QByteArray &events) { return chunk("MTrk", events); }

// Events, each with its delta time in front.
inline QByteArray at(quint32 delta, std::initializer_list<int> message) { return vlq(delta) + bytes(message); }
inline QByteArray tempo(quint32 delta, quint32 microsecondsPerQuarter)
{
    return at(delta, {0xFF, 0x51, 0x03, int(microsecondsPerQuarter >> 16), int(microsecondsPerQuarter >> 8 & 0xFF),
                      int(microsecondsPerQuarter & 0xFF)});
}
inline QByteArray endOfTrack(quint32 delta = 0) { return at(delta, {0xFF, 0x2F, 0x00}); }

// Format 0, 96 ticks a quarter: one note for 192 ticks at 120 bpm (1 s), then the tempo doubles
// and a second note lasts 192 ticks (0.5 s). 1.5 s long.
inline QByteArray twoTempoSong()
{
    return header(0, 1, 96)
        + track(tempo(0, 500000) + at(0, {0xC0, 5}) + at(0, {0x90, 60, 100}) + at(192, {0x80, 60, 0})
                + tempo(0, 250000) + at(0, {0x90, 64, 100}) + at(192, {0x80, 64, 0}) + endOfTrack());
}

inline bool write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace smf

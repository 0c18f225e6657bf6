// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI file reader: any bytes give a refusal or a song whose events are in time order,
// within its length, with system-exclusive bytes inside the song's buffer.
#include "FuzzCheck.h"
#include "MidiFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const std::optional<MidiFile> song =
        MidiFile::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (!song) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(std::isfinite(song->duration()) && song->duration() >= 0);
    double previous = 0;
    for (const MidiEvent &event : song->events()) {
        FUZZ_CHECK(std::isfinite(event.seconds) && event.seconds >= previous);
        FUZZ_CHECK(event.seconds <= song->duration() + 1e-9);
        FUZZ_CHECK(event.status >= 0x80);
        if (event.kind() == 0xF0)
            FUZZ_CHECK(qsizetype(event.sysexOffset) + qsizetype(event.sysexLength) <= song->sysexBytes().size());
        previous = event.seconds;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Prints MIDI reading, opening, seeking and silent rendering costs. Figures only; see README.

#include "MidiEngine.h"
#include "MidiFile.h"
#include "SmfBytes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace smf;

namespace {

// 16 tracks of eighth notes with a controller and a pitch bend on every note, 480 ticks a
// quarter, a tempo change every bar: about `notesPerTrack` * 16 * 4 events.
QByteArray largeSong(int notesPerTrack)
{
    QByteArray tempoTrack;
    // A bar is 1920 ticks (4 x 480) and holds eight eighth notes, so 16000 notes give 2000 tempo
    // events. The values cycle through seven steps, 400000 to 580000.
    for (int bar = 0; bar < notesPerTrack / 8; ++bar)
        tempoTrack += tempo(bar ? 1920 : 0, 400000 + (bar % 7) * 30000);
    // 17 tracks: the tempo track and one for each of the 16 channels. The count must follow the
    // loop below.
    QByteArray out = header(1, 17, 480) + track(tempoTrack + endOfTrack());
    for (int ch = 0; ch < 16; ++ch) {
        QByteArray t = at(0, {0xC0 | ch, ch * 7});
        for (int i = 0; i < notesPerTrack; ++i) {
            // Keys stay within 36 to 95: for i = 13 and ch = 2, 71 % 60 = 11 gives key 47.
            const int key = 36 + (i * 5 + ch * 3) % 60;
            // Only the note-off carries a delta, 240 ticks or an eighth; the other three events
            // fall on the tick where the previous note ended.
            t += at(0, {0xB0 | ch, 11, i % 128}) + at(0, {0xE0 | ch, 0, 64 + i % 16})
               + at(0, {0x90 | ch, key, 80}) + at(240, {0x80 | ch, key, 0});
        }
        out += track(t + endOfTrack());
    }
    return out;
}

// Four-note chords on eight channels, changing every quarter, for `seconds`.
QByteArray denseSong(int seconds)
{
    // No tempo event is written, so the MIDI default of 120 quarters a minute applies: two beats a
    // second, hence `seconds * 2` below.
    QByteArray out = header(1, 8, 96);
    for (int ch = 0; ch < 8; ++ch) {
        QByteArray t = at(0, {0xC0 | ch, ch * 8});
        for (int beat = 0; beat < seconds * 2; ++beat) {
            const int root = 48 + (beat * 7 + ch * 2) % 24;
            // The second to fourth notes of each chord leave out the status byte and rely on
            // running status, so their order after the full event matters.
            t += at(0, {0x90 | ch, root, 90}) + at(0, {root + 4, 90}) + at(0, {root + 7, 90}) + at(0, {root + 12, 90})
               + at(96, {0x80 | ch, root, 0}) + at(0, {root + 4, 0}) + at(0, {root + 7, 0}) + at(0, {root + 12, 0});
        }
        out += track(t + endOfTrack());
    }
    return out;
}

// Counts user and system time of all the process's threads, so work done off the main thread is
// included; only differences between two calls are meaningful.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    const QByteArray large = largeSong(16000);
    double best = 1e300;
    size_t events = 0;
    // The fastest of five runs is kept, to shed noise from the rest of the system.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const std::optional<MidiFile> song = MidiFile::parse(large);
        best = std::min(best, t.nsecsElapsed() / 1e9);
        events = song ? song->events().size() : 0;
    }
    std::printf("read:   %.1f MB, %zu events in %.1f ms: %.0f MB/s, %.1f M events/s\n", large.size() / 1048576.0,
                events, best * 1e3, large.size() / 1048576.0 / best, events / best / 1e6);

    if (MidiEngine::soundFontPath().isEmpty()) {
        std::printf("no General MIDI sound font: playback figures skipped\n");
        return 0;
    }
    const QString largePath = dir.filePath("large.mid");
    const QString densePath = dir.filePath("dense.mid");
    write(largePath, large);
    // Four seconds of music outlast the three-second measurement below.
    write(densePath, denseSong(4));

    MidiEngine engine(MidiEngine::Output::Silent);
    QElapsedTimer t;
    t.start();
    engine.open(densePath);
    const double firstOpen = t.nsecsElapsed() / 1e6;
    engine.stop();
    t.restart();
    engine.open(densePath);
    const double nextOpen = t.nsecsElapsed() / 1e6;
    std::printf("open:   first %.1f ms (synthesizer, sound font %s), then %.1f ms\n", firstOpen,
                qPrintable(MidiEngine::soundFontPath()), nextOpen);

    const double cpu0 = cpuSeconds();
    t.restart();
    runEventLoop(3000);
    const double cpu = cpuSeconds() - cpu0;
    const double wall = t.nsecsElapsed() / 1e9;
    std::printf("silent: %.1f%% of one core while playing 32 voices (%.2f CPU-s in %.2f s)\n", 100 * cpu / wall, cpu,
                wall);

    engine.open(largePath);
    engine.pause();
    t.restart();
    // One second before the end, so nearly all of the file's million or so events lie ahead of the
    // target.
    engine.seek(engine.duration() - 1);
    std::printf("seek:   to the end of the large file (%.0f s long) in %.1f ms\n", engine.duration(),
                t.nsecsElapsed() / 1e6);
    return 0;
}

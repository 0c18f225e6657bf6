// SPDX-License-Identifier: GPL-3.0-or-later
// player_open_bench [--opens N] FILE...: how long the media player control takes from a write of
// FileName to its OnNewStream, for each FILE, in a 1280x720 control. Each file is opened N times
// (default 9) from a stopped control and N times while it is playing (a new write of FileName
// replaces it, as choosing the entry again does); the table on standard output gives the median,
// lowest and highest of each, in milliseconds, after a first open of the file on its own (which
// loads what the file needs the first time: libmpv's decoders, FluidSynth's sound font).
// Asserts nothing.
// Exit status: 0; 1 when a file did not open; 64 wrong usage.

#include "Application.h"
#include "xMediaPlayer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kOpenTimeoutMs = 20000;

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Writes FileName and returns the milliseconds until OnNewStream, or nothing on a time-out.
std::optional<double> timeOneOpen(xMediaPlayer &player, const QString &path)
{
    QEventLoop loop;
    QElapsedTimer clock;
    std::optional<double> took;
    player.OnNewStream = [&] {
        took = double(clock.nsecsElapsed()) / 1e6;
        loop.quit();
    };
    QTimer::singleShot(kOpenTimeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    player.setFileName(path);
    if (!took)
        loop.exec();
    player.OnNewStream = nullptr;
    return took;
}

struct Figures {
    double median = 0, lowest = 0, highest = 0;
};

Figures summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return {median, times.front(), times.back()};
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int opens = 9;
    if (arguments.size() >= 2 && arguments.first() == "--opens") {
        opens = arguments.at(1).toInt();
        arguments = arguments.mid(2);
    }
    if (arguments.isEmpty() || opens < 1) {
        std::fprintf(stderr, "usage: player_open_bench [--opens N] FILE...\n");
        return 64;
    }

    xMediaPlayer player;
    player.setWindowTitle("player_open_bench");
    player.resize(1280, 720);
    player.show();
    waitMs(200);

    std::printf("FileName to OnNewStream, ms, in a 1280x720 control (%d opens each)\n", opens);
    std::printf("%-28s %8s   %26s   %26s\n", "file", "first", "from stopped: med min max",
                "while playing: med min max");
    for (const QString &path : arguments) {
        const QString name = QFileInfo(path).fileName();
        std::optional<double> firstOpen;
        std::vector<double> fromStopped, whilePlaying;
        bool failed = false;
        player.Stop();
        waitMs(150);
        firstOpen = timeOneOpen(player, path);   // kept out of the medians
        failed = !firstOpen;
        for (int i = 0; i < opens && !failed; ++i) {
            player.Stop();
            waitMs(150);   // libmpv finishes stopping
            const std::optional<double> took = timeOneOpen(player, path);
            waitMs(150);   // playing for a moment
            const std::optional<double> again = took ? timeOneOpen(player, path) : std::nullopt;
            failed = !again;
            if (!failed) {
                fromStopped.push_back(*took);
                whilePlaying.push_back(*again);
            }
        }
        if (failed) {
            std::fprintf(stderr, "player_open_bench: %s did not open\n", qPrintable(path));
            return 1;
        }
        const Figures stopped = summarise(fromStopped), playing = summarise(whilePlaying);
        std::printf("%-28s %8.1f   %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f\n", qPrintable(name.left(28)),
                    *firstOpen, stopped.median, stopped.lowest, stopped.highest, playing.median,
                    playing.lowest, playing.highest);
    }
    player.Stop();
    return 0;
}

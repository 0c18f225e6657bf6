// SPDX-License-Identifier: GPL-3.0-or-later
// autosync_ui_bench MEDIA CAPTION: runs the players' automatic sync (AutoSyncRunner, as the
// playback operations run it) on MEDIA with CAPTION, while a 5 ms timer on the UI thread
// measures how long the event loop is kept from it. Prints the offset found, the run's wall
// time and the longest and the 99th percentile wait of the UI thread between two timer turns.

#include "AutoSyncRunner.h"
#include "SamiReader.h"
#include "SpeechActivity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: autosync_ui_bench MEDIA CAPTION\n");
        return 64;
    }
    quietDecoderWarnings();
    const CaptionReadResult captions = readCaptionFile(QString::fromLocal8Bit(argv[2]));
    AutoSyncRunner runner;
    QElapsedTimer clock;
    std::vector<double> gaps;
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps.push_back((now - last) / 1e6 - 5.0);
        last = now;
    });
    QObject::connect(&runner, &AutoSyncRunner::finished, [&](const AutoSyncResult &result) {
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::sort(gaps.begin(), gaps.end());
        const double worst = gaps.empty() ? 0 : gaps.back();
        const double p99 = gaps.empty() ? 0 : gaps[size_t(double(gaps.size() - 1) * 0.99)];
        std::printf("outcome %d offset %.0f ms confidence %.2f in %.1f s; UI thread waited at most %.1f ms "
                    "beyond its 5 ms timer (99th percentile %.1f ms, %zu turns)\n",
                    int(result.outcome), result.estimate.offsetMs, result.estimate.confidence, seconds,
                    worst, p99, gaps.size());
        app.quit();
    });
    clock.start();
    tick.start();
    runner.start(QString::fromLocal8Bit(argv[1]), captions.table);
    return app.exec();
}

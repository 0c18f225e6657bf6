// SPDX-License-Identifier: GPL-3.0-or-later
// settings_bench [COUNT ...]
//
// Loads settings files of COUNT play-list entries each (default 10,000 and 100,000) into the
// sorted play list and saves them again, printing the file's size and the time of each step
// (the median of several runs).

#include "ClassicSettings.h"
#include "PlayList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Paths as a media collection has them, in no particular order.
QStringList makeEntries(int count)
{
    // The count is the seed, so the same COUNT gives the same entries in every run of the program
    // and timings can be compared.
    QRandomGenerator random(count);
    QStringList entries;
    entries.reserve(count);
    // The index goes into each path, so no two entries are equal even when the random numbers
    // repeat.
    for (int i = 0; i < count; ++i)
        entries.append(QStringLiteral("/home/user/Videos/Series %1/Episode %2 - Part %3.avi")
                           .arg(random.bounded(500))
                           .arg(random.bounded(100000))
                           .arg(i));
    return entries;
}

// Works on its own copy, so the caller's order stays. Needs at least one value; of five it returns
// the third smallest, of an even number the upper of the middle two.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The folder and the files in it are removed when this goes out of scope, on the error returns
    // too.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    std::vector<int> counts;
    for (const QString &argument : app.arguments().sliced(1)) {
        bool ok = false;
        const int count = argument.toInt(&ok);
        // toInt also fails on a number too large for int. Zero is refused because the file size is
        // divided by the count below.
        if (!ok || count < 1) {
            std::fprintf(stderr, "usage: settings_bench [COUNT ...]\n");
            return 64;
        }
        counts.push_back(count);
    }
    if (counts.empty())
        counts = {10000, 100000};
    constexpr int kRuns = 5;
    std::printf("%-9s %9s %10s %12s %12s %12s %12s\n", "entries", "file MB", "bytes/entry",
                "read ms", "fill ms", "load ms", "save ms");
    for (const int count : counts) {
        const QString path = dir.filePath(QStringLiteral("bench%1.INI").arg(count));
        ClassicSettings written;
        written.List = makeEntries(count);
        QString error;
        if (!written.INISave(path, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::vector<double> read, fill, load, save;
        // The first run reads the entries as generated; each later one reads the file the run
        // before it saved, in the order list.entries() gave.
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            ClassicSettings settings = ClassicSettings::LoadSettings(path);
            const double readMs = timer.nsecsElapsed() / 1e6;
            PlayList list;
            list.addEntries(settings.List);
            // The timer has not been restarted, so this spans reading and filling: 12 ms at readMs
            // and 30 ms here make a fill of 18 ms.
            const double loadMs = timer.nsecsElapsed() / 1e6;

            // Restarted here so that the save time covers taking the entries out of the list and
            // writing them, but not the load.
            timer.restart();
            settings.List = list.entries();
            if (!settings.INISave(path, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            save.push_back(timer.nsecsElapsed() / 1e6);
            read.push_back(readMs);
            fill.push_back(loadMs - readMs);
            // Load is read plus fill within one run. The medians are taken column by column, so
            // the printed ones need not add up exactly.
            load.push_back(loadMs);
            if (list.count() != count) {
                std::fprintf(stderr, "lost entries: %d of %d\n", list.count(), count);
                return 1;
            }
        }
        const qint64 fileBytes = QFileInfo(path).size();
        std::printf("%-9d %9.1f %10.1f %12.1f %12.1f %12.1f %12.1f\n", count,
                    double(fileBytes) / (1 << 20), double(fileBytes) / count, median(read),
                    median(fill), median(load), median(save));
    }
    std::printf("read: settings file into values; fill: into the sorted play list; "
                "load = read + fill; save: whole file written back\n");
    return 0;
}

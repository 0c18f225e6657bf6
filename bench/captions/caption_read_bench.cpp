// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how fast the caption reader reads generated caption files of 1, 10 and 60 MB.
// Figures only; nothing is asserted. See README beside this file.

#include "SamiReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A caption file of about `bytes` bytes: header, then pairs of Korean and English captions,
// every other one blanked with &nbsp;, in CP949 with CRLF line ends.
QByteArray captionFile(qsizetype bytes)
{
    // "안녕하세요" "반갑습니다" "자막" in CP949
    const QByteArray hello = "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4";
    const QByteArray glad = "\xB9\xDD\xB0\xA9\xBD\xC0\xB4\xCF\xB4\xD9";
    const QByteArray caption = "\xC0\xDA\xB8\xB7";
    QByteArray out = "<SAMI>\r\n<HEAD>\r\n<TITLE>bench</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
                     "P { margin-left:8pt; margin-right:8pt; font-size:14pt; }\r\n"
                     ".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }\r\n"
                     ".ENCC { Name:English; lang:en-US; SAMIType:CC; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
    out.reserve(bytes + 512);
    qint64 ms = 1000;
    for (int i = 0; out.size() < bytes; ++i, ms += 1700) {
        const QByteArray number = QByteArray::number(i);
        out += "<SYNC Start=" + QByteArray::number(ms) + "><P Class=KRCC>\r\n<font color=\"#ffff00\">" + hello
             + "</font> " + number + "<br>\r\n" + glad + " " + caption + "\r\n";
        out += "<SYNC Start=" + QByteArray::number(ms) + "><P Class=ENCC>\r\nHello there, number " + number
             + "<br>\r\nNice to <i>meet</i> you.\r\n";
        out += "<SYNC Start=" + QByteArray::number(ms + 1500) + "><P Class=KRCC>&nbsp;\r\n";
    }
    out += "</BODY>\r\n</SAMI>\r\n";
    return out;
}

// CPU time of this thread (user and system): steadier than the wall clock on a busy machine.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// CPU seconds of one read, and the number of entries it found.
double readOnce(const QString &path, int *entries)
{
    const double before = cpuSeconds();
    const CaptionReadResult result = readCaptionFile(path);
    const double seconds = cpuSeconds() - before;
    *entries = result.table.count();
    return seconds;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "caption_read_bench: no temporary folder\n");
        return 1;
    }
    // 1, 10 and 60 MB (the largest a caption file may be is 64 MB); how many reads of each
    // make one round's median.
    struct Size {
        qsizetype megabytes;
        int readsPerRound;
        QString path;
        std::vector<double> times;
        int entries = 0;
    };
    std::vector<Size> sizes = {{1, 9, {}, {}}, {10, 3, {}, {}}, {60, 1, {}, {}}};
    for (Size &size : sizes) {
        size.path = dir.filePath(QStringLiteral("%1MB.smi").arg(size.megabytes));
        QFile file(size.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(captionFile(size.megabytes << 20)) < 0) {
            std::fprintf(stderr, "caption_read_bench: cannot write %s\n", qPrintable(size.path));
            return 1;
        }
    }

    std::printf("caption_read_bench (bench/captions/README): reading generated caption files.\n"
                "CPU seconds of one read, opening and reading the file included; medians.\n");
    for (int warm = 0; warm < 3; ++warm)
        readOnce(sizes.front().path, &sizes.front().entries);
    // Rounds go through every size in turn, so that all see the same machine load.
    std::vector<std::vector<double>> perMegabyteRatios(sizes.size());
    for (int round = 0; round < 7; ++round) {
        std::vector<double> roundTimes;
        for (Size &size : sizes) {
            std::vector<double> reads;
            for (int run = 0; run < size.readsPerRound; ++run)
                reads.push_back(readOnce(size.path, &size.entries));
            roundTimes.push_back(median(reads));
            size.times.push_back(roundTimes.back());
        }
        // The cost of a megabyte in each size against the 1 MB file's: 1.0 when the cost grows
        // linearly with the size.
        for (size_t i = 0; i < sizes.size(); ++i)
            perMegabyteRatios[i].push_back(roundTimes[i] / roundTimes[0]
                                           * double(QFile(sizes[0].path).size())
                                           / double(QFile(sizes[i].path).size()));
    }
    std::printf("%8s  %9s  %10s  %9s  %s\n", "size", "seconds", "MB/s", "entries",
                "cost of a MB against the 1 MB file's");
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double mb = double(QFile(sizes[i].path).size()) / (1 << 20);
        const double seconds = median(sizes[i].times);
        std::printf("%5.1f MB  %9.4f  %10.1f  %9d  %.2f\n", mb, seconds, mb / seconds,
                    sizes[i].entries, median(perMegabyteRatios[i]));
    }
    std::printf("(medians of 7 rounds; targets: at least 250 MB/s at every size, and a megabyte\n"
                "costing at most 1.1 times the 1 MB file's)\n");
    return 0;
}

// Prints how fast the caption reader reads a generated 1 MB and 50 MB caption file.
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
    const QString small = dir.filePath("small.smi");
    const QString large = dir.filePath("large.smi");
    for (const auto &[path, size] : {std::pair{small, qsizetype(1) << 20}, std::pair{large, qsizetype(50) << 20}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(captionFile(size)) < 0) {
            std::fprintf(stderr, "caption_read_bench: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    std::printf("caption_read_bench (bench/captions/README): reading generated caption files.\n"
                "CPU seconds of one read, opening and reading the file included; medians.\n");
    // Rounds alternate between the two files, so that both see the same machine load.
    int smallEntries = 0, largeEntries = 0;
    for (int warm = 0; warm < 3; ++warm)
        readOnce(small, &smallEntries);
    std::vector<double> smallTimes, largeTimes, ratios;
    for (int round = 0; round < 7; ++round) {
        std::vector<double> roundSmall;
        for (int run = 0; run < 9; ++run)
            roundSmall.push_back(readOnce(small, &smallEntries));
        const double one = median(roundSmall);
        const double fifty = readOnce(large, &largeEntries);
        smallTimes.push_back(one);
        largeTimes.push_back(fifty);
        ratios.push_back(fifty / one);
    }
    const double smallMb = double(QFile(small).size()) / (1 << 20);
    const double largeMb = double(QFile(large).size()) / (1 << 20);
    const double one = median(smallTimes), fifty = median(largeTimes);
    std::printf("%6.1f MB  %8.4f s  %8.1f MB/s  %8d entries\n", smallMb, one, smallMb / one, smallEntries);
    std::printf("%6.1f MB  %8.4f s  %8.1f MB/s  %8d entries\n", largeMb, fifty, largeMb / fifty, largeEntries);
    std::printf("50 MB costs %.1f times the 1 MB file (median of %zu rounds; target: at most 55;\n"
                "at least 100 MB/s)\n",
                median(ratios), ratios.size());
    return 0;
}

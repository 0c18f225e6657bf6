// SPDX-License-Identifier: GPL-3.0-or-later
// hostile_bench [--skip-unbounded]
//
// Times what hostile input costs the program, each case once (they are slow when they are
// wrong, not noisy):
//   asx fan-out      a list of 1,000 references to a list of 1,000 references to an empty list
//   asx missing      10,000 references to missing files in a folder of 2,000 files
//   settings 1 GB    loading a sparse 1 GB settings file
//   settings lines   loading a settings file just under the size limit, all of it short lines
//   settings written writing a key into that file's one section and putting the file together
//   captions 1 GB    reading the captions of a film beside a sparse 1 GB caption file
//   captions link    reading the captions of a film whose caption file links to /dev/zero
//                    (with --skip-unbounded this case is left out: a reader that follows the
//                    link never ends)
//   midi crowd       the longest the event loop waits while a MIDI file of 1,000,000 notes at
//                    one instant starts playing (silently), and how long until all are sent
// and the peak resident memory after each case.
#include "AsxPlaylist.h"
#include "IniFile.h"
#include "MidiEngine.h"
#include "SamiReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

long peakMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void report(const char *name, double seconds, const QString &result)
{
    std::printf("%-16s %9.3f s   peak %5ld MB   %s\n", name, seconds, peakMb(), qPrintable(result));
    std::fflush(stdout);
}

template <typename F>
double timed(F &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

QByteArray vlq(quint32 v)
{
    QByteArray out(1, char(v & 0x7F));
    while (v >>= 7)
        out.prepend(char(0x80 | (v & 0x7F)));
    return out;
}

QByteArray be32(quint32 v)
{
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool skipUnbounded = app.arguments().contains(QStringLiteral("--skip-unbounded"));
    QTemporaryDir dir;

    {
        write(dir.filePath("k3.asx"), "<ASX></ASX>");
        for (int level : {2, 1}) {
            QByteArray list = "<ASX>";
            for (int i = 0; i < 1000; ++i)
                list += "<ENTRYREF HREF=\"k" + QByteArray::number(level + 1) + ".asx\"/>";
            write(dir.filePath(QStringLiteral("k%1.asx").arg(level)), list + "</ASX>");
        }
        QStringList media;
        const double s = timed([&] { media = readAsxPlaylist(dir.filePath("k1.asx")); });
        report("asx fan-out", s, QStringLiteral("%1 media").arg(media.size()));
    }
    {
        QDir().mkpath(dir.filePath("many"));
        for (int i = 0; i < 2000; ++i)
            write(dir.filePath(QStringLiteral("many/clip%1.mp3").arg(i)), "x");
        QByteArray list = "<ASX>";
        for (int i = 0; i < 10000; ++i)
            list += "<ENTRY><REF HREF=\"gone" + QByteArray::number(i) + ".mp3\"/></ENTRY>";
        write(dir.filePath("many/list.asx"), list + "</ASX>");
        QStringList media;
        const double s = timed([&] { media = readAsxPlaylist(dir.filePath("many/list.asx")); });
        report("asx missing", s, QStringLiteral("%1 media").arg(media.size()));
    }
    {
        const QString path = dir.filePath("orba.INI");
        write(path, "[List]\nListCount=1\nList0=/m/a.avi\n");
        QFile::resize(path, qint64(1) << 30);
        IniFile ini;
        QString error;
        bool loaded = false;
        const double s = timed([&] { loaded = ini.load(path, &error); });
        report("settings 1 GB", s, loaded ? QStringLiteral("read") : QStringLiteral("refused: ") + error);
    }
    {
        // Just under the limit, as many lines as it can hold: the most a settings file can cost.
        const QString path = dir.filePath("lines.INI");
        QByteArray lines = "[List]\n";
        while (lines.size() + 2 <= IniFile::kMaxFileBytes)
            lines += "a\n";
        write(path, lines);
        IniFile ini;
        bool loaded = false;
        const double s = timed([&] { loaded = ini.load(path); });
        report("settings lines", s, loaded ? QStringLiteral("read, %1 million lines").arg(lines.count('\n') / 1000000)
                                           : QStringLiteral("refused"));
        // Writing a key reads the whole section; the file is then put together as it is saved.
        qsizetype bytes = 0;
        const double w = timed([&] {
            ini.writeInteger(QStringLiteral("List"), QStringLiteral("ListCount"), 0);
            bytes = ini.toBytes().size();
        });
        report("settings written", w, QStringLiteral("%1 MB").arg(bytes >> 20));
    }
    {
        const QString path = dir.filePath("big.smi");
        write(path, "<SYNC Start=1000><P>first\n");
        QFile::resize(path, qint64(1) << 30);
        CaptionReadResult result;
        const double s = timed([&] { result = readCaptions(dir.filePath("big.avi")); });
        report("captions 1 GB", s, result.read ? QStringLiteral("read, %1 captions").arg(result.table.count())
                                              : QStringLiteral("not read"));
    }
    if (!skipUnbounded) {
        QFile::link("/dev/zero", dir.filePath("Zero.SMI"));
        CaptionReadResult result;
        const double s = timed([&] { result = readCaptions(dir.filePath("zero.avi")); });
        report("captions link", s, result.read ? QStringLiteral("read") : QStringLiteral("not read"));
    }
    {
        QByteArray notes = vlq(0) + QByteArray("\x90\x00\x01", 3);
        for (int i = 1; i < 1'000'000; ++i)
            notes += vlq(0) + char(i % 128) + char(1);
        notes += vlq(0) + QByteArray("\xB0\x07\x63", 3) + vlq(96) + QByteArray("\xFF\x2F\x00", 3);
        const QByteArray header = QByteArray("MThd", 4) + be32(6) + QByteArray("\x00\x00\x00\x01\x00\x60", 6);
        write(dir.filePath("crowd.mid"), header + "MTrk" + be32(quint32(notes.size())) + notes);

        MidiEngine engine(MidiEngine::Output::Silent);
        QElapsedTimer sinceTick;
        qint64 longestWaitNs = 0;
        int over8ms = 0, ticks = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestWaitNs = std::max(longestWaitNs, sinceTick.nsecsElapsed());
            over8ms += sinceTick.nsecsElapsed() > 8'000'000;
            ++ticks;
            sinceTick.start();
        });
        QElapsedTimer all;
        all.start();
        if (!engine.open(dir.filePath("crowd.mid"))) {
            report("midi crowd", 0, QStringLiteral("cannot open (no sound font?)"));
            return 0;
        }
        const double opened = all.nsecsElapsed() / 1e9;
        sinceTick.start();
        ticker.start();
        while (engine.channelController(0, 7) != 99 && all.elapsed() < 300000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longestWaitNs = std::max(longestWaitNs, sinceTick.nsecsElapsed());  // the wait at the end
        report("midi crowd", all.nsecsElapsed() / 1e9,
               QStringLiteral("open %1 s, longest event-loop wait %2 ms, %3 of %4 waits over 8 ms")
                   .arg(opened, 0, 'f', 3).arg(longestWaitNs / 1e6, 0, 'f', 1).arg(over8ms).arg(ticks));
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// smidump [--utf8] [--play] PATH
//
// Shows how the player reads the caption file of PATH (a media file, or a caption file itself):
// the caption path, the number of entries, and one line per entry with its start time and text.
// In texts a backslash is written \\, a line feed \n, a tab \t, other bytes below 0x20 and 0x7F
// as \xHH; all other bytes as the table holds them, or with --utf8 decoded to UTF-8.
//
// With --play it then reads timeline commands from standard input, one a line, and answers each:
//   tick P                  ->  "tick P: <slot> <text>" or "tick P: -"   (the caption in effect at
//                                                                        P seconds; "-" before the
//                                                                        first entry is due)
//   seek V                  ->  "seek V: <slot> <text>" or "seek V: -"   (V > 0: the same, after a
//                                                                        seek to V)
//   earlier | later | reset ->  "offset: <sync offset in whole ms>"
// The players show the same caption at the same position: they put the caption in effect on
// screen as it falls due.
// P and V are echoed as given. Anything else is reported on standard error and not answered.
//
// smidump --sync MEDIA [CAPTION] finds the offset that lines the captions (CAPTION, or those the
// players take for MEDIA) up with the speech in MEDIA's sound, as the players' automatic sync
// does, and prints "offset: <ms> ms" and "confidence: <0..1>", or "offset: none (<why>)" and
// the confidence when there is one. Exit status 0 found; 3 not found (no speech, not sure, no
// sound); 2 no caption file; 64 wrong usage.
//
// Exit status: 0 read; 1 read, but some start times did not convert; 2 no caption file, or one
// that cannot be read (the reason on standard error: too large, not a regular file …), or not
// enough memory; 64 wrong usage.
// --help and --version answer on standard output.

#include "CaptionPath.h"
#include "CaptionTimeline.h"
#include "FileNames.h"
#include "AutoSync.h"
#include "SpeechActivity.h"
#include "SamiReader.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

namespace {

constexpr int kExitRead = 0;
constexpr int kExitBadStartTimes = 1;
constexpr int kExitNoCaptionFile = 2;
constexpr int kExitUsage = 64;

void write(std::FILE *stream, QByteArrayView bytes)
{
    std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Caption bytes as one line of output: backslash, line feed and tab as \\ \n \t, other control
// bytes and 0x7F as \xHH, everything else as it is.
QByteArray escaped(QByteArrayView bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\') {
            out.append("\\\\");
        } else if (c == '\n') {
            out.append("\\n");
        } else if (c == '\t') {
            out.append("\\t");
        } else if (b < 0x20 || b == 0x7F) {
            out.append("\\x");
            out.append(kHex[b >> 4]);
            out.append(kHex[b & 0xF]);
        } else {
            out.append(c);
        }
    }
    return out;
}

class Printer {
public:
    Printer(bool utf8, CaptionEncoding encoding) : m_utf8(utf8), m_encoding(encoding) {}

    // Caption bytes, decoded to UTF-8 when asked, then escaped.
    QByteArray text(QByteArrayView bytes) const
    {
        return escaped(m_utf8 ? decodeCaptionText(bytes, m_encoding).toUtf8() : bytes.toByteArray());
    }

private:
    bool m_utf8;
    CaptionEncoding m_encoding;
};

std::optional<double> number(const QByteArray &word)
{
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QByteArray inEffect(const CaptionTimeline &timeline, double position, const Printer &printer)
{
    const int slot = timeline.slotAt(position);
    if (slot == 0)
        return "-";
    return QByteArray::number(slot) + ' ' + printer.text(timeline.table().text(slot));
}

// Answers timeline commands from standard input, one a line, until its end.
void play(CaptionTimeline &timeline, const Printer &printer)
{
    char *buffer = nullptr;
    size_t capacity = 0;
    qint64 lineNumber = 0;
    ssize_t length;
    while ((length = getline(&buffer, &capacity, stdin)) >= 0) {
        ++lineNumber;
        const QByteArray line = QByteArray(buffer, length).trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        const QByteArray &command = words[0];
        QByteArray answer;
        if (words.size() == 1 && (command == "earlier" || command == "later" || command == "reset")) {
            if (command == "earlier")
                timeline.CaptionSyncEarlier();
            else if (command == "later")
                timeline.CaptionSyncLater();
            else
                timeline.CaptionSyncReset();
            answer = "offset: " + QByteArray::number(std::llround(timeline.syncOffset()));
        } else if (words.size() == 2 && command == "tick" && number(words[1])) {
            answer = "tick " + words[1] + ": " + inEffect(timeline, *number(words[1]), printer);
        } else if (words.size() == 2 && command == "seek" && number(words[1]) && *number(words[1]) > 0) {
            answer = "seek " + words[1] + ": " + inEffect(timeline, *number(words[1]), printer);
        } else {
            std::fprintf(stderr, "smidump: stdin:%lld: not a command: ", static_cast<long long>(lineNumber));
            write(stderr, escaped(line));
            write(stderr, "\n");
            continue;
        }
        write(stdout, answer + '\n');
        std::fflush(stdout);
    }
    std::free(buffer);
}

int usage()
{
    std::fputs("usage: smidump [--utf8] [--play] PATH\n       smidump --sync MEDIA [CAPTION]\n", stderr);
    return kExitUsage;
}

int help()
{
    std::fputs("Usage: smidump [--utf8] [--play] PATH\n"
               "Shows how the players read the caption file of PATH (a media file, or a caption\n"
               "file itself).\n\n"
               "  --utf8     decode the caption texts to UTF-8\n"
               "  --play     then answer timeline commands from standard input: tick SECONDS,\n"
               "             seek SECONDS, earlier, later, reset\n"
               "  --sync MEDIA [CAPTION]\n"
               "             find the offset that lines the captions up with MEDIA's speech\n"
               "  --help     show this help and exit\n"
               "  --version  show the version and exit\n",
               stdout);
    return kExitRead;
}

constexpr int kExitNotSynced = 3;

int sync(const QByteArray &media, const std::optional<QByteArray> &captionFile)
{
    const QString mediaPath = decodeFileName(media);
    const CaptionReadResult captions =
        captionFile ? readCaptionFile(decodeFileName(*captionFile)) : readCaptions(mediaPath);
    if (!captions.read) {
        std::fprintf(stderr, "smidump: no caption file (%s)\n",
                     captions.failure.isEmpty() ? encodeFileName(captions.path).constData()
                                                : captions.failure.toUtf8().constData());
        return kExitNoCaptionFile;
    }
    const std::atomic<bool> stop{false};
    quietDecoderWarnings();
    const AutoSyncResult result = runAutoSync(mediaPath, captions.table, stop);
    using Outcome = AutoSyncResult::Outcome;
    QByteArray out;
    switch (result.outcome) {
    case Outcome::Found:
        out = "offset: " + QByteArray::number(std::llround(result.estimate.offsetMs)) + " ms\n";
        break;
    case Outcome::NotSure: out = "offset: none (not sure)\n"; break;
    case Outcome::NoSpeech: out = "offset: none (no speech)\n"; break;
    case Outcome::NoCaptions: out = "offset: none (no captions)\n"; break;
    case Outcome::NoSound: out = "offset: none (" + result.reason.toUtf8() + ")\n"; break;
    case Outcome::Stopped: break;
    }
    if (result.outcome == Outcome::Found || result.outcome == Outcome::NotSure)
        out += "confidence: " + QByteArray::number(result.estimate.confidence, 'f', 2) + '\n';
    write(stdout, out);
    std::fflush(stdout);
    return result.outcome == Outcome::Found ? kExitRead : kExitNotSynced;
}

int dump(int argc, char **argv)
{
    bool utf8 = false;
    bool playing = false;
    bool syncing = false;
    bool optionsEnded = false;
    std::optional<QByteArray> secondArgument;
    std::optional<QByteArray> pathArgument;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg == "--utf8")
            utf8 = true;
        else if (!optionsEnded && arg == "--play")
            playing = true;
        else if (!optionsEnded && arg == "--sync")
            syncing = true;
        else if (!optionsEnded && arg == "--help")
            return help();
        else if (!optionsEnded && arg == "--version")
            return std::printf("smidump %s\n", ORB_VERSION) < 0 ? kExitUsage : kExitRead;
        else if (!optionsEnded && arg.startsWith('-') && arg != "-")
            return usage();
        else if (arg.isEmpty() || secondArgument || (pathArgument && !syncing))
            return usage();
        else if (pathArgument)
            secondArgument = arg;
        else
            pathArgument = arg;
    }
    if (!pathArgument || (syncing && (playing || utf8)) || (secondArgument && !syncing))
        return usage();
    if (syncing)
        return sync(*pathArgument, secondArgument);

    const CaptionReadResult result = readCaptions(decodeFileName(*pathArgument));
    const CaptionTable &table = result.table;
    const Printer printer(utf8, table.encoding());

    QByteArray out = "caption: ";
    if (result.read)
        out += encodeFileName(result.path);
    else
        out += "none (" + encodeFileName(result.path) + ')';
    out += "\nentries: " + QByteArray::number(table.count()) + '\n';
    write(stdout, out);
    if (!result.failure.isEmpty())
        write(stderr, encodeFileName(result.failure) + '\n');
    for (int slot = 1; slot <= table.count(); ++slot) {
        out = QByteArray::number(slot) + '\t' + QByteArray::number(table.start(slot)) + '\t'
            + printer.text(table.text(slot)) + '\n';
        write(stdout, out);
    }
    std::fflush(stdout);

    for (const CaptionStartError &error : result.errors) {
        write(stderr, encodeFileName(error.file) + ':' + QByteArray::number(error.line) + ": '"
                          + printer.text(error.span) + "' is not a valid integer value\n");
    }

    if (playing) {
        CaptionTimeline timeline;
        timeline.load(table);
        play(timeline, printer);
    }

    if (!result.read)
        return kExitNoCaptionFile;
    return result.errors.empty() ? kExitRead : kExitBadStartTimes;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return dump(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fflush(stdout);
        std::fputs("smidump: there is not enough memory\n", stderr);
        return kExitNoCaptionFile;
    }
}

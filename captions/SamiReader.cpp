// SPDX-License-Identifier: GPL-3.0-or-later
#include "SamiReader.h"

#include "CaptionPath.h"
#include "ShortRunScan.h"
#include "TextModeReader.h"

#include "RegularFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace {

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper-cases the ASCII letters a to z only.
QByteArray upperCopy(QByteArrayView bytes)
{
    QByteArray out(bytes.data(), bytes.size());
    for (char &c : out)
        c = upper(c);
    return out;
}

bool matchesNoCase(const char *at, QByteArrayView upperPattern)
{
    for (qsizetype k = 0; k < upperPattern.size(); ++k) {
        if (upper(at[k]) != upperPattern[k])
            return false;
    }
    return true;
}

// Where `upperPattern` (upper-case ASCII) first occurs in the upper-cased copy of `text`,
// from `from` on; -1 when it does not.
qsizetype findNoCase(QByteArrayView text, QByteArrayView upperPattern, qsizetype from = 0)
{
    const char *data = text.data();
    const char first = upperPattern[0];
    const QByteArrayView rest = upperPattern.sliced(1);
    for (qsizetype i = from, last = text.size() - upperPattern.size(); i <= last; ++i) {
        if (upper(data[i]) == first && matchesNoCase(data + i + 1, rest))
            return i;
    }
    return -1;
}

// Eight bytes from `at`, as a number in the machine's byte order.
quint64 loadWord(const char *at)
{
    quint64 word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The word with its bytes a to z upper-cased, eight at a time.
quint64 upperWord(quint64 word)
{
    constexpr quint64 kOnes = 0x0101010101010101;
    const quint64 low7 = word & (0x7F * kOnes);
    const quint64 fromA = low7 + (0x80 - 'a') * kOnes;      // top bit set from 'a' on
    const quint64 pastZ = low7 + (0x80 - 'z' - 1) * kOnes;  // top bit set after 'z'
    const quint64 lower = fromA & ~pastZ & ~word & (0x80 * kOnes);
    return word ^ (lower >> 2);  // 0x80 >> 2 is the case bit 0x20
}

// A pattern of at most eight bytes, matched against words made by loadWord.
struct WordPattern {
    quint64 bytes = 0, mask = 0;

    template <std::size_t N>
    constexpr explicit WordPattern(const char (&pattern)[N])
    {
        static_assert(N - 1 <= 8);
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const int shift = std::endian::native == std::endian::little ? 8 * int(i) : 56 - 8 * int(i);
            bytes |= quint64(static_cast<unsigned char>(pattern[i])) << shift;
            mask |= quint64(0xFF) << shift;
        }
    }
    bool matches(quint64 word) const { return (word & mask) == bytes; }
};

// The length of the line-break tag that begins at `at` ("<BR>", "</BR>", "<BR/>" or "<BR />" in
// any letter case), given the word loaded there and how many bytes are left; 0 when none does.
qsizetype lineBreakTagLength(quint64 word, qsizetype left)
{
    static constexpr WordPattern breakTag("<BR>"), endBreak("</BR>"), closedBreak("<BR/>"),
        spacedBreak("<BR />");
    const quint64 upperCased = upperWord(word);
    if (left >= 4 && breakTag.matches(upperCased))
        return 4;
    if (left >= 5 && (endBreak.matches(upperCased) || closedBreak.matches(upperCased)))
        return 5;
    if (left >= 6 && spacedBreak.matches(upperCased))
        return 6;
    return 0;
}

bool isCp949LeadByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

// Where a piece holds the bytes that caption syntax turns on.
struct PieceMarks {
    PositionBits equals, opens, closes, ampersands;  // '=', '<', '>', '&'
};

PieceMarks marksOf(const LinePiece &piece)
{
    const ShortRun &run = piece.run;
    return {run.whereByte('='), run.whereByte('<'), run.whereByte('>'), run.whereByte('&')};
}

// Where the first "START=" (in any letter case) begins in the piece; -1 when there is none.
qsizetype findStartBytes(const LinePiece &piece, const PieceMarks &marks)
{
    static constexpr WordPattern kStart("START");
    // An "=" is at most the piece's last byte, so eight bytes from five before it are readable.
    static_assert(kPieceBytes - 1 - 5 + 8 <= ShortRun::kReadableBytes);
    for (PositionBits equals = marks.equals & ~positionsBelow(5); equals; equals &= equals - 1) {
        const qsizetype at = firstPosition(equals) - 5;
        if (kStart.matches(upperWord(loadWord(piece.run.data() + at))))
            return at;
    }
    return -1;
}

bool isCaptionLine(const LinePiece &piece, const PieceMarks &marks, CaptionEncoding encoding)
{
    const qsizetype first = findStartBytes(piece, marks);
    if (first < 0)
        return false;
    // With no byte of 0x80 or above before it, every byte up to it is a character of its own.
    if (encoding != CaptionEncoding::Cp949 || !(piece.run.whereHigh() & positionsBelow(first)))
        return true;
    // Only a match that begins on a character boundary counts.
    static constexpr QByteArrayView kStart("START=");
    const QByteArrayView bytes = piece.bytes;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i + kStart.size() <= n;) {
        if (isCp949LeadByte(bytes[i]) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (matchesNoCase(bytes.data() + i, kStart))
            return true;
        ++i;
    }
    return false;
}

// The start time span of a caption line, as the piece has it (not yet upper-cased).
QByteArrayView startSpan(QByteArrayView piece, const PieceMarks &marks)
{
    const qsizetype from = firstPosition(marks.equals) + 1;
    qsizetype end = piece.size();
    if (const qsizetype close = firstPositionFrom(marks.closes, from); close >= 0) {
        end = close;
        if (const qsizetype ms = findNoCase(piece.first(close), "MS", from); ms >= 0)
            end = ms;
    }
    return piece.sliced(from, end - from);
}

// Blanks are spaces; a sign may follow them; then one digit or more and nothing else.
// The number goes to *result; a bool return stays in a register on this once-a-line path.
bool toInteger(QByteArrayView s, qint32 *result)
{
    const char *at = s.data();
    const char *const end = at + s.size();
    while (at < end && *at == ' ')
        ++at;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-'))
        negative = *at++ == '-';
    if (at == end)
        return false;
    qint64 value = 0;
    for (; at < end; ++at) {
        const unsigned digit = static_cast<unsigned char>(*at) - unsigned('0');
        if (digit > 9)
            return false;
        value = value * 10 + digit;
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return false;
    *result = static_cast<qint32>(value);
    return true;
}

bool parseStartTime(QByteArrayView span, qint32 *start)
{
    qsizetype i = 0;
    while (i < span.size() && span[i] == ' ')
        ++i;
    if (span.size() - i >= 2 && span[i] == '"' && span.back() == '"')
        return toInteger(span.sliced(i + 1, span.size() - i - 2), start);
    return toInteger(span, start);
}

// Where the caption text of a caption line begins: after its second ">", after its only ">",
// or at its start when it has none.
qsizetype captionTextStart(const PieceMarks &marks)
{
    if (!marks.closes)
        return 0;
    const qsizetype first = firstPosition(marks.closes);
    const qsizetype second = firstPositionFrom(marks.closes, first + 1);
    return (second >= 0 ? second : first) + 1;
}

// Copies `count` bytes 16 at a time; may read and write up to 15 bytes past them.
void copyInBlocks(char *to, const char *from, qsizetype count)
{
    for (qsizetype at = 0; at < count; at += 16) {
        char block[16];
        std::memcpy(block, from + at, sizeof block);
        std::memcpy(to + at, block, sizeof block);
    }
}

// The text a piece keeps, cleaned. A text that needs no cleaning is kept where it stands;
// any other is cleaned in a buffer of its own, as cleaning never makes a text longer. Where the
// text holds '<', '>' and '&' comes from the piece's marks, and after a pass from one look at
// the cleaned bytes, so that no pass searches the text for each pattern again.
//
// text() may be read 15 bytes past its end (see copyInBlocks).
class PieceCleaner {
public:
    enum Kind { CaptionLine, Continuation };

    // Cleans the piece's bytes from `from` on.
    PieceCleaner(const LinePiece &piece, qsizetype from, const PieceMarks &marks, Kind kind)
        : m_text(piece.run.data() + from, piece.bytes.size() - from),
          m_textStart(~positionsBelow(from)), m_opens(marks.opens & m_textStart),
          m_closes(marks.closes & m_textStart), m_ampersands(marks.ampersands & m_textStart),
          m_length(piece.bytes.size())
    {
        static_assert(kPieceBytes + 15 <= ShortRun::kReadableBytes);
        if (!needsPass(piece.run.data()))
            return;
        const char lineBreak = kind == CaptionLine ? '\n' : ' ';
        if (cleanWholeTags(piece.run.data(), from, lineBreak) || cleanSpacesOnly(piece.run.data(), from))
            return;
        // The whole piece, so that positions stay those of the marks.
        std::memcpy(m_buffer, piece.run.data(), kMaxShortRun);
        std::memset(m_buffer + kMaxShortRun, 0, sizeof m_buffer - kMaxShortRun);
        // The passes make every line break a line feed, which no tag spans; in a continuation
        // they become spaces once the passes are done. A piece's own line feed ends it.
        for (int pass = 0; pass < 5 && cleanOnce() && needsPass(m_buffer); ++pass) {
        }
        if (lineBreak != '\n') {
            const qsizetype end = m_length - (m_length > from && m_buffer[m_length - 1] == '\n' ? 1 : 0);
            std::replace(m_buffer + from, m_buffer + end, '\n', lineBreak);
        }
        m_text = QByteArrayView(m_buffer + from, m_length - from);
    }
    PieceCleaner(const PieceCleaner &) = delete;
    PieceCleaner &operator=(const PieceCleaner &) = delete;

    // Valid as long as the piece and this cleaner.
    QByteArrayView text() const { return m_text; }

private:
    // While the text holds "<", ">" or "&nbsp" (this one in lower case only).
    bool needsPass(const char *bytes) const
    {
        if (m_opens | m_closes)
            return true;
        for (PositionBits ampersands = m_ampersands; ampersands; ampersands &= ampersands - 1) {
            const qsizetype at = firstPosition(ampersands);
            if (m_length - at >= 5 && std::memcmp(bytes + at, "&nbsp", 5) == 0)
                return true;
        }
        return false;
    }

    // A text without "&" whose "<" and ">" take turns, "<" first and ">" last, is a row of tags
    // with text between them, and the passes work on whole tags: every line-break tag becomes
    // `lineBreak`, taking a tag out makes no new one, and the first "<" with the first ">" after
    // it is the first tag left. So the passes are made on the list of tags, and the text is
    // put together once. False, with nothing done, for any other text.
    bool cleanWholeTags(const char *bytes, qsizetype from, char lineBreak)
    {
        if (m_ampersands)
            return false;
        enum Fate : char { Kept, Replaced, TakenOut };
        struct Tag {
            qsizetype open, close;
            Fate fate;
        };
        Tag tags[kPieceBytes / 2];
        int count = 0, left = 0;
        for (PositionBits opens = m_opens, closes = m_closes; opens | closes;) {
            if (!opens || !closes)
                return false;
            const qsizetype open = firstPosition(opens), close = firstPosition(closes);
            opens &= opens - 1;
            closes &= closes - 1;
            if (close < open || (opens && firstPosition(opens) < close))
                return false;
            const qsizetype length = close - open + 1;
            const bool isBreak = lineBreakTagLength(loadWord(bytes + open), m_length - open) == length;
            tags[count++] = {open, close, isBreak ? Replaced : Kept};
            left += isBreak ? 0 : 1;
        }
        // Five passes, each taking out the first tag left.
        for (int pass = 0, i = 0; pass < 5 && left > 0; ++pass, --left) {
            while (tags[i].fate != Kept)
                ++i;
            tags[i].fate = TakenOut;
        }

        qsizetype written = 0, read = from;
        const auto copyTo = [&](qsizetype end) {
            copyInBlocks(m_cleaned + written, bytes + read, end - read);
            written += end - read;
        };
        for (int i = 0; i < count; ++i) {
            const Tag &tag = tags[i];
            copyTo(tag.open);
            read = tag.open;
            if (tag.fate == Kept)
                copyTo(tag.close + 1);
            else if (tag.fate == Replaced)
                m_cleaned[written++] = lineBreak;
            read = tag.close + 1;
        }
        copyTo(m_length);
        m_text = QByteArrayView(m_cleaned, written);
        return true;
    }

    // A text with "&" but neither "<" nor ">": each pass replaces the first "&NBSP;" left (in any
    // letter case) by a space, and passes go on while an "&nbsp" is left. A space neither makes
    // nor breaks a match, so the matches are those the text comes with, and the text is put
    // together once. False, with nothing done, for any other text.
    bool cleanSpacesOnly(const char *bytes, qsizetype from)
    {
        if (m_opens | m_closes)
            return false;
        static constexpr WordPattern space("&NBSP;"), lowerSpace("&nbsp");
        qsizetype matches[kPieceBytes / 6];
        int count = 0;
        PositionBits lowerLeft = 0;  // where an "&nbsp" is left
        for (PositionBits ampersands = m_ampersands; ampersands; ampersands &= ampersands - 1) {
            const qsizetype at = firstPosition(ampersands);
            const quint64 word = loadWord(bytes + at);
            if (m_length - at >= 5 && lowerSpace.matches(word))
                lowerLeft |= positionBit(at);
            if (m_length - at >= 6 && space.matches(upperWord(word)))
                matches[count++] = at;
        }
        int replaced = 0;
        for (int pass = 0; pass < 5 && lowerLeft && replaced < count; ++pass)
            lowerLeft &= ~positionBit(matches[replaced++]);

        qsizetype written = 0, read = from;
        for (int i = 0; i < replaced; ++i) {
            copyInBlocks(m_cleaned + written, bytes + read, matches[i] - read);
            written += matches[i] - read;
            m_cleaned[written++] = ' ';
            read = matches[i] + 6;
        }
        copyInBlocks(m_cleaned + written, bytes + read, m_length - read);
        written += m_length - read;
        m_text = QByteArrayView(m_cleaned, written);
        return true;
    }

    // One pass: every line-break tag ("<BR>", "</BR>", "<BR/>", "<BR />") becomes a line feed,
    // the first "&NBSP;" a space (all in any letter case), then the first other tag, from the
    // first "<" to the first ">" after it with no line feed between them, goes. False when nothing changed, as no later pass
    // would change anything.
    //
    // All is found in the text as the pass finds it, and the edits are made from the last to
    // the first. That is the same as making them one after the other: no two of the patterns
    // can overlap, what replaces a match ('\n', ' ') is in none of them, a replaced "<" or ">"
    // no longer counts for the tag, and a replacement lies wholly inside or outside the tag.
    bool cleanOnce()
    {
        constexpr char lineBreak = '\n';
        static constexpr WordPattern space("&NBSP;");
        struct Edit {
            qsizetype at = -1, length = 0;  // the bytes replaced or taken out
            char by = 0;                    // what replaces them; 0 for nothing
        };
        Edit edits[kPieceBytes / 4 + 2];
        int count = 0;
        PositionBits opens = m_opens, closes = m_closes;
        for (PositionBits candidates = m_opens; candidates; candidates &= candidates - 1) {
            const qsizetype at = firstPosition(candidates);
            if (const qsizetype length = lineBreakTagLength(loadWord(m_buffer + at), m_length - at)) {
                edits[count++] = {at, length, lineBreak};
                // A replaced "<" or ">" no longer counts for the tag.
                opens &= ~positionBit(at);
                closes &= ~positionBit(at + length - 1);
            }
        }
        const int breaks = count;
        for (PositionBits ampersands = m_ampersands; ampersands; ampersands &= ampersands - 1) {
            const qsizetype at = firstPosition(ampersands);
            if (m_length - at < 6)
                break;
            if (space.matches(upperWord(loadWord(m_buffer + at)))) {
                edits[count++] = {at, 6, ' '};
                break;
            }
        }
        // The tag, as the text stands after the replacements: the first "<" with the first ">"
        // after it, unless a line break lies between them (a lone "<" in the text): the tag
        // would take it with it.
        Edit tag;
        for (; opens; opens &= opens - 1) {
            const qsizetype open = firstPosition(opens);
            const qsizetype close = firstPositionFrom(closes, open + 1);
            if (close < 0)
                break;
            const bool spansBreak =
                std::memchr(m_buffer + open, '\n', size_t(close - open)) != nullptr
                || std::any_of(edits, edits + breaks, [&](const Edit &e) { return e.at > open && e.at < close; });
            if (!spansBreak) {
                tag = {open, close - open + 1, 0};
                edits[count++] = tag;
                break;
            }
        }

        std::sort(edits, edits + count, [](const Edit &a, const Edit &b) { return a.at > b.at; });
        bool changed = false;
        for (int i = 0; i < count; ++i) {
            const Edit &edit = edits[i];
            if (edit.by && tag.at >= 0 && edit.at > tag.at && edit.at < tag.at + tag.length)
                continue;  // taken out with the tag
            if (edit.by) {
                m_buffer[edit.at] = edit.by;
                erase(edit.at + 1, edit.length - 1);
            } else {
                erase(edit.at, edit.length);
            }
            changed = true;
        }
        if (changed)
            findMarks();
        return changed;
    }

    void erase(qsizetype at, qsizetype count)
    {
        copyInBlocks(m_buffer + at, m_buffer + at + count, m_length - at - count);
        m_length -= count;
    }

    void findMarks()
    {
        ShortRun run;
        run.assign(QByteArrayView(m_buffer, m_length), ShortRun::kReadableBytes);
        m_opens = run.whereByte('<') & m_textStart;
        m_closes = run.whereByte('>') & m_textStart;
        m_ampersands = run.whereByte('&') & m_textStart;
    }

    QByteArrayView m_text;
    const PositionBits m_textStart;  // the positions of the text to clean
    PositionBits m_opens, m_closes, m_ampersands;
    qsizetype m_length;
    // The piece as cleanOnce cleans it, with room behind it for moves in blocks and for
    // reading it as a short run.
    char m_buffer[ShortRun::kReadableBytes];
    // The text as cleanWholeTags puts it together, with room behind it for moves in blocks.
    char m_cleaned[kPieceBytes + 16];
};

} // namespace

QString CaptionStartError::text() const
{
    return QStringLiteral("'%1' is not a valid integer value").arg(decodeCaptionText(span, encoding));
}

QString CaptionStartError::message() const
{
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text());
}

CaptionReadResult parseCaptions(QByteArray fileBytes, const QString &path)
{
    CaptionReadResult result;
    result.read = true;
    result.path = path;

    CaptionFileText file = toCaptionFileText(std::move(fileBytes));
    // Cleaned texts are written over the bytes already read: a cleaned piece is never longer
    // than the piece, so the write position never passes the start of the piece being read.
    // A text is moved in blocks of 16 bytes when the overshoot stays clear of the bytes not
    // yet read, which begin behind the piece.
    char *const texts = file.bytes.data();
    qsizetype written = 0;
    const auto keep = [&](QByteArrayView cleaned, const LinePiece &piece) {
        char *const to = texts + written;
        if (to + cleaned.size() + 15 < piece.bytes.data() + piece.bytes.size())
            copyInBlocks(to, cleaned.data(), cleaned.size());
        else
            std::memmove(to, cleaned.data(), static_cast<size_t>(cleaned.size()));
        written += cleaned.size();
    };
    QList<CaptionTable::Entry> entries;

    // A line-break tag that the 78-byte cut split between two pieces of one line, both halves
    // kept as they were, becomes the line's separator like any other.
    const auto mendCutBreak = [&](qsizetype junction, qsizetype entryBegin, char lineBreak) {
        for (qsizetype at = std::max(entryBegin, junction - 5); at < junction; ++at) {
            if (texts[at] != '<')
                continue;
            quint64 word = 0;
            std::memcpy(&word, texts + at, size_t(std::min<qsizetype>(8, written - at)));
            const qsizetype length = lineBreakTagLength(word, written - at);
            if (length == 0 || at + length <= junction)
                continue;
            texts[at] = lineBreak;
            std::memmove(texts + at + 1, texts + at + length, size_t(written - at - length));
            written -= length - 1;
            return;
        }
    };

    PieceReader reader(file.bytes);
    LinePiece piece;
    bool inCaption = false;  // false before the first caption line and after a failed one
    qsizetype lastLine = 0;
    bool lineIsCaption = false;  // the line the piece belongs to began as a caption line
    while (reader.next(piece)) {
        const bool restOfLine = piece.line == lastLine;
        lastLine = piece.line;
        const PieceMarks marks = marksOf(piece);
        if (isCaptionLine(piece, marks, file.encoding)) {
            lineIsCaption = true;
            const QByteArrayView span = startSpan(piece.bytes, marks);
            qint32 start = 0;
            inCaption = parseStartTime(span, &start);
            if (!inCaption) {
                result.errors.push_back({path, piece.line, upperCopy(span), file.encoding});
                continue;
            }
            entries.append({start, written});
            keep(PieceCleaner(piece, captionTextStart(marks), marks, PieceCleaner::CaptionLine).text(),
                 piece);
        } else {
            if (!restOfLine)
                lineIsCaption = false;
            if (!inCaption)
                continue;
            // The rest of a long line is cleaned as the line it belongs to.
            const auto kind = lineIsCaption ? PieceCleaner::CaptionLine : PieceCleaner::Continuation;
            const qsizetype junction = written;
            keep(PieceCleaner(piece, 0, marks, kind).text(), piece);
            if (restOfLine)
                mendCutBreak(junction, entries.back().begin, kind == PieceCleaner::CaptionLine ? '\n' : ' ');
        }
    }
    file.bytes.truncate(written);
    file.bytes.squeeze();
    result.table = CaptionTable(std::move(file.bytes), std::move(entries), file.encoding);
    return result;
}

CaptionReadResult readCaptionFile(const QString &captionPath)
{
    CaptionReadResult result;
    result.path = captionPath;
    FileRead file = readRegularFile(captionPath, kMaxCaptionFileBytes);
    QString reason = file.reason;
    if (file.ok()) {
        try {
            return parseCaptions(std::move(file.bytes), captionPath);
        } catch (const std::bad_alloc &) {
            reason = QStringLiteral("there is not enough memory to read it");
        }
    }
    if (file.status != FileRead::Status::Missing)
        result.failure =
            QStringLiteral("Cannot read the caption file \"%1\": %2").arg(captionPath, reason);
    return result;
}

CaptionReadResult readCaptions(const QString &mediaPath)
{
    const QString wanted = captionPathOf(mediaPath);
    const QString found = findCaptionFile(wanted);
    if (found.isEmpty()) {
        CaptionReadResult none;
        none.path = wanted;
        return none;
    }
    CaptionReadResult result = readCaptionFile(found);
    if (!result.read)
        result.path = wanted;
    return result;
}

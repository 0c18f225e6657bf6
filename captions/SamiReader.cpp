#include "SamiReader.h"

#include "CaptionPath.h"
#include "TextModeReader.h"

#include "RegularFile.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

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
    const qsizetype last = text.size() - upperPattern.size();
    const char first = upperPattern[0];
    const QByteArrayView rest = upperPattern.sliced(1);
    if (first >= 'A' && first <= 'Z') {
        for (qsizetype i = from; i <= last; ++i) {
            if (upper(data[i]) == first && matchesNoCase(data + i + 1, rest))
                return i;
        }
        return -1;
    }
    for (qsizetype i = from; i <= last; ++i) {
        const void *hit = std::memchr(data + i, first, static_cast<size_t>(last - i + 1));
        if (!hit)
            return -1;
        i = static_cast<const char *>(hit) - data;
        if (matchesNoCase(data + i + 1, rest))
            return i;
    }
    return -1;
}

bool isCp949LeadByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

// "START=" anywhere in the bytes, in any letter case.
bool holdsStartBytes(QByteArrayView piece)
{
    const char *data = piece.data();
    const qsizetype n = piece.size();
    for (qsizetype i = 5; i < n; ++i) {
        const void *hit = std::memchr(data + i, '=', static_cast<size_t>(n - i));
        if (!hit)
            return false;
        i = static_cast<const char *>(hit) - data;
        if (matchesNoCase(data + i - 5, "START"))
            return true;
    }
    return false;
}

bool isCaptionLine(QByteArrayView piece, CaptionEncoding encoding)
{
    if (!holdsStartBytes(piece))
        return false;
    if (encoding != CaptionEncoding::Cp949)
        return true;
    // Only a match that begins on a character boundary counts.
    static constexpr QByteArrayView kStart("START=");
    const qsizetype n = piece.size();
    for (qsizetype i = 0; i + kStart.size() <= n;) {
        if (isCp949LeadByte(piece[i]) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (matchesNoCase(piece.data() + i, kStart))
            return true;
        ++i;
    }
    return false;
}

// The start time span of a caption line, as the piece has it (not yet upper-cased).
QByteArrayView startSpan(QByteArrayView piece)
{
    const qsizetype from = piece.indexOf('=') + 1;
    qsizetype end = piece.size();
    if (const qsizetype close = piece.indexOf('>', from); close >= 0) {
        end = close;
        if (const qsizetype ms = findNoCase(piece.first(close), "MS", from); ms >= 0)
            end = ms;
    }
    return piece.sliced(from, end - from);
}

// Blanks are spaces; a sign may follow them; then one digit or more and nothing else.
std::optional<qint32> toInteger(QByteArrayView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        value = value * 10 + (s[i] - '0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

std::optional<qint32> parseStartTime(QByteArrayView span)
{
    qsizetype i = 0;
    while (i < span.size() && span[i] == ' ')
        ++i;
    if (span.size() - i >= 2 && span[i] == '"' && span.back() == '"')
        return toInteger(span.sliced(i + 1, span.size() - i - 2));
    return toInteger(span);
}

QByteArrayView captionText(QByteArrayView piece)
{
    const qsizetype first = piece.indexOf('>');
    if (first < 0)
        return piece;
    const qsizetype second = piece.indexOf('>', first + 1);
    return piece.sliced((second >= 0 ? second : first) + 1);
}

// Cleans one piece's text in a buffer of its own; cleaning never makes a text longer.
class PieceCleaner {
public:
    enum Kind { CaptionLine, Continuation };

    PieceCleaner(QByteArrayView text, Kind kind) : m_length(text.size())
    {
        Q_ASSERT(m_length <= kPieceBytes);
        std::memcpy(m_buffer, text.data(), static_cast<size_t>(m_length));
        for (int pass = 0; pass < 5 && needsPass(); ++pass) {
            if (kind == CaptionLine) {
                replaceFirst("</BR>", '\n');
                replaceFirst("<BR>", '\n');
                replaceFirst("&NBSP;", ' ');
            } else {
                replaceFirst("&NBSP;", ' ');
                replaceFirst("</BR>", ' ');
                replaceFirst("<BR>", ' ');
            }
            removeFirstTag();
        }
    }

    QByteArrayView text() const { return QByteArrayView(m_buffer, m_length); }

private:
    bool needsPass() const
    {
        const size_t n = static_cast<size_t>(m_length);
        if (std::memchr(m_buffer, '<', n) || std::memchr(m_buffer, '>', n))
            return true;
        for (const char *at = m_buffer, *end = m_buffer + m_length;
             (at = static_cast<const char *>(std::memchr(at, '&', static_cast<size_t>(end - at))));
             ++at) {
            if (end - at >= 5 && std::memcmp(at, "&nbsp", 5) == 0)
                return true;
        }
        return false;
    }

    void erase(qsizetype at, qsizetype count)
    {
        std::memmove(m_buffer + at, m_buffer + at + count,
                     static_cast<size_t>(m_length - at - count));
        m_length -= count;
    }

    void replaceFirst(QByteArrayView upperPattern, char by)
    {
        const qsizetype at = findNoCase(text(), upperPattern);
        if (at < 0)
            return;
        m_buffer[at] = by;
        erase(at + 1, upperPattern.size() - 1);
    }

    void removeFirstTag()
    {
        const qsizetype open = text().indexOf('<');
        if (open < 0)
            return;
        const qsizetype close = text().indexOf('>', open + 1);
        if (close < 0)
            return;
        erase(open, close - open + 1);
    }

    char m_buffer[kPieceBytes];
    qsizetype m_length;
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
    // than the piece, so the write position never passes the start of the piece being read,
    // and each piece is copied into the cleaner before anything is written.
    char *const texts = file.bytes.data();
    qsizetype written = 0;
    const auto keep = [&](QByteArrayView cleaned) {
        std::memmove(texts + written, cleaned.data(), static_cast<size_t>(cleaned.size()));
        written += cleaned.size();
    };
    QList<CaptionTable::Entry> entries;

    PieceReader reader(file.bytes);
    LinePiece piece;
    bool inCaption = false;  // false before the first caption line and after a failed one
    while (reader.next(piece)) {
        if (isCaptionLine(piece.bytes, file.encoding)) {
            const QByteArrayView span = startSpan(piece.bytes);
            const std::optional<qint32> start = parseStartTime(span);
            inCaption = start.has_value();
            if (!start) {
                result.errors.push_back({path, piece.line, upperCopy(span), file.encoding});
                continue;
            }
            entries.append({*start, written});
            keep(PieceCleaner(captionText(piece.bytes), PieceCleaner::CaptionLine).text());
        } else if (inCaption) {
            keep(PieceCleaner(piece.bytes, PieceCleaner::Continuation).text());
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

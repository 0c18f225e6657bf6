// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextModeReader.h"

#include "ShortRunScan.h"

#include <algorithm>
#include <cstring>

namespace {

bool startsWith(const QByteArray &bytes, const char *prefix, qsizetype length)
{
    return bytes.size() >= length && std::memcmp(bytes.constData(), prefix, length) == 0;
}

// Ends the text at byte 26 and drops carriage returns, in place, in one pass.
void applyTextMode(QByteArray &bytes)
{
    char *const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype in = 0, out = 0;
#if defined(__SSE2__)
    // 16 bytes at a time. Nothing is written at or after the reading position, so every block
    // is read as the file has it.
    const __m128i cr = _mm_set1_epi8('\r'), eof = _mm_set1_epi8('\x1A');
    const auto load = [data](qsizetype at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
    };
    const auto store = [data](qsizetype at, __m128i block) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(data + at), block);
    };
    for (; in + 16 <= n;) {
        const __m128i block = load(in);
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        const unsigned eofs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, eof)));
        const unsigned laterCrs = crs & (crs - 1);
        if (!eofs && !(laterCrs & (laterCrs - 1)) && out + 16 <= in && in + 48 <= n) {
            // At most two carriage returns, and writing trails reading by 16 bytes or more (16
            // carriage returns lie behind). Then the three runs around them move as 16 bytes
            // each from where they start, whether they are empty or not, without a branch that
            // depends on the bytes; blocks go at a fixed stride.
            const unsigned end = 1u << 16;
            const qsizetype first = __builtin_ctz(crs | end);
            const qsizetype second = __builtin_ctz(laterCrs | end);
            store(out, block);
            out += first;
            store(out, load(in + first + 1));
            out += std::max<qsizetype>(second - first - 1, 0);
            store(out, load(in + second + 1));
            out += std::max<qsizetype>(15 - second, 0);
            in += 16;
            continue;
        }
        // Otherwise a block moves up to its first byte 13 or 26, and the next block starts
        // right after it.
        const unsigned stops = crs | eofs;
        const qsizetype kept = stops ? __builtin_ctz(stops) : 16;
        if (out + 16 <= in)
            store(out, block);
        else if (out != in)
            std::memmove(data + out, data + in, static_cast<size_t>(kept));
        out += kept;
        if (stops & eofs & (1u << kept)) {
            bytes.truncate(out);
            return;
        }
        in += stops ? kept + 1 : 16;
    }
#endif
    for (; in < n; ++in) {
        const char c = data[in];
        if (c == '\x1A')
            break;
        data[out] = c;
        out += c != '\r';
    }
    bytes.truncate(out);
}

static_assert(kPieceBytes <= kMaxShortRun);

} // namespace

CaptionFileText toCaptionFileText(QByteArray fileBytes)
{
    CaptionFileText result;
    bool declared = true;
    if (startsWith(fileBytes, "\xFF\xFE", 2)) {
        result.bytes = utf16ToUtf8(QByteArrayView(fileBytes).sliced(2), false);
    } else if (startsWith(fileBytes, "\xFE\xFF", 2)) {
        result.bytes = utf16ToUtf8(QByteArrayView(fileBytes).sliced(2), true);
    } else if (startsWith(fileBytes, "\xEF\xBB\xBF", 3)) {
        fileBytes.remove(0, 3);
        result.bytes = std::move(fileBytes);
    } else {
        result.bytes = std::move(fileBytes);
        declared = false;
    }
    applyTextMode(result.bytes);
    if (!declared)
        result.encoding = isValidUtf8(result.bytes) ? CaptionEncoding::Utf8 : CaptionEncoding::Cp949;
    return result;
}

bool PieceReader::next(LinePiece &piece)
{
    const qsizetype left = m_text.size() - m_pos;
    if (left <= 0)
        return false;
    const char *start = m_text.data() + m_pos;
    const qsizetype window = left < kPieceBytes ? left : kPieceBytes;
    piece.run.assign(QByteArrayView(start, window), left);
    const PositionBits lfs = piece.run.whereByte('\n');
    const qsizetype lf = lfs ? firstPosition(lfs) : -1;
    const qsizetype length = lf >= 0 ? lf + 1 : window;
    piece.run.shorten(length);
    piece.bytes = QByteArrayView(start, length);
    piece.line = m_line;
    m_pos += length;
    if (lf >= 0)
        ++m_line;
    return true;
}

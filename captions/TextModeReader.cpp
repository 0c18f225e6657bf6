#include "TextModeReader.h"

#include <cstring>

namespace {

bool startsWith(const QByteArray &bytes, const char *prefix, qsizetype length)
{
    return bytes.size() >= length && std::memcmp(bytes.constData(), prefix, length) == 0;
}

// Ends the text at byte 26 and drops carriage returns, in place.
void applyTextMode(QByteArray &bytes)
{
    if (const qsizetype eof = bytes.indexOf('\x1A'); eof >= 0)
        bytes.truncate(eof);
    const qsizetype firstCr = bytes.indexOf('\r');
    if (firstCr < 0)
        return;
    char *data = bytes.data();
    char *const end = data + bytes.size();
    char *out = data + firstCr;
    for (const char *in = out + 1; in < end;) {
        const void *cr = std::memchr(in, '\r', static_cast<size_t>(end - in));
        const char *stop = cr ? static_cast<const char *>(cr) : end;
        std::memmove(out, in, static_cast<size_t>(stop - in));
        out += stop - in;
        in = stop + 1;
    }
    bytes.truncate(out - data);
}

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
    const void *lf = std::memchr(start, '\n', static_cast<size_t>(window));
    const qsizetype length = lf ? static_cast<const char *>(lf) - start + 1 : window;
    piece.bytes = QByteArrayView(start, length);
    piece.line = m_line;
    m_pos += length;
    if (lf)
        ++m_line;
    return true;
}

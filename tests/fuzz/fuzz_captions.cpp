// SPDX-License-Identifier: GPL-3.0-or-later
// The caption reader on raw bytes: the text-mode reader, the SAMI reader and the decoder.
#include "FuzzCheck.h"
#include "SamiReader.h"
#include "TextModeReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const CaptionFileText text = toCaptionFileText(bytes);
    PieceReader pieces(text.bytes);
    LinePiece piece;
    qsizetype covered = 0, line = 1;
    while (pieces.next(piece)) {
        FUZZ_CHECK(piece.bytes.size() >= 1 && piece.bytes.size() <= kPieceBytes);
        FUZZ_CHECK(piece.line == line || piece.line == line + 1);
        line = piece.line;
        covered += piece.bytes.size();
    }
    FUZZ_CHECK(covered == text.bytes.size());

    const CaptionReadResult result = parseCaptions(bytes, QStringLiteral("fuzz.smi"));
    FUZZ_CHECK(result.read);
    const CaptionTable &table = result.table;
    qsizetype textBytes = 0;
    for (int slot = 0; slot <= table.count() + 1; ++slot) {
        textBytes += table.text(slot).size();
        (void)table.displayText(slot);
    }
    // Cleaning never makes a text longer.
    FUZZ_CHECK(textBytes <= text.bytes.size());
    // In file order (two pieces of one long line may both fail).
    qsizetype previousLine = 0;
    for (const CaptionStartError &error : result.errors) {
        FUZZ_CHECK(error.line >= previousLine && error.line >= 1);
        previousLine = error.line;
        (void)error.message();
    }
    return 0;
}

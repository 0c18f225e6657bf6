// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: any bytes parse; a file of LF lines comes back byte for byte; values,
// keys and sections taken from the input are written, and every write that is accepted reads
// back exactly, also after the file is written out and parsed again; a refused write changes
// nothing.
#include "FuzzCheck.h"
#include "IniFile.h"
#include "LosslessUtf8.h"

#include <cstddef>
#include <cstdint>

namespace {

// Texts of the input: after a 0xFF separator, the bytes are read as UTF-16 units (to reach lone
// surrogates and other texts no file holds), else as lossless UTF-8.
QString textOf(QByteArrayView bytes)
{
    if (!bytes.startsWith('\xFF'))
        return decodeLossless(bytes);
    QString text;
    for (qsizetype i = 1; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // The file, then after a NUL NUL separator triples of section, key and value split by NUL.
    const qsizetype split = input.indexOf(QByteArrayView("\0\0", 2));
    const QByteArray file = split < 0 ? input : input.first(split);
    const QList<QByteArray> writes = split < 0 ? QList<QByteArray>() : input.sliced(split + 2).split('\0');

    IniFile ini;
    ini.parse(file);
    const qsizetype firstBreak = file.indexOf('\n');
    if (!file.startsWith("\xEF\xBB\xBF") && (firstBreak <= 0 || file[firstBreak - 1] != '\r')
        && (file.isEmpty() || file.endsWith('\n')))
        FUZZ_CHECK(ini.toBytes() == file);

    for (qsizetype i = 0; i + 2 < writes.size(); i += 3) {
        const QString section = textOf(writes[i]), key = textOf(writes[i + 1]), value = textOf(writes[i + 2]);
        const QByteArray before = ini.toBytes();
        if (!ini.writeString(section, key, value)) {
            FUZZ_CHECK(ini.toBytes() == before);
            continue;
        }
        FUZZ_CHECK(ini.readString(section, key, QStringLiteral("<none>")) == value);
        IniFile again;
        again.parse(ini.toBytes());
        FUZZ_CHECK(again.readString(section, key, QStringLiteral("<none>")) == value);
        // A file whose only line ends in a lone CR is read back with CR LF line ends: from
        // then on it stays as it is.
        IniFile third;
        third.parse(again.toBytes());
        FUZZ_CHECK(third.toBytes() == again.toBytes());
    }
    for (const auto &[key, value] : ini.readSection(QStringLiteral("List")))
        (void)ini.readInteger(QStringLiteral("List"), key, 0);
    return 0;
}

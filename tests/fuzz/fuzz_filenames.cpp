// SPDX-License-Identifier: GPL-3.0-or-later
// File names and URLs on any bytes: a name's bytes survive decoding and encoding; a name
// survives its file: URL and the play list of the settings file (line breaks and all); a URL
// never gives a name holding a NUL; a cleaned absolute name has no "//" or "." part and stays
// as it is.
#include "FileNames.h"
#include "FormAndListSettings.h"
#include "FuzzCheck.h"
#include "IniFile.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = decodeFileName(bytes);
    FUZZ_CHECK(encodeFileName(name) == bytes);

    // Whatever a URL says, a name the program takes from it holds no NUL.
    const QString fromUrl = localFileOfUrl(QUrl::fromEncoded(bytes));
    FUZZ_CHECK(!fromUrl.contains(QChar(0)));
    const QString decoded = percentDecodedFileName(bytes);
    FUZZ_CHECK(!decoded.contains(QChar(0)));

    if (bytes.contains('\0'))
        return 0;
    const QString path = u'/' + name;
    const QString url = fileUrlText(path);
    FUZZ_CHECK(url.startsWith(QLatin1String("file:///")));
    for (const QChar c : url)
        FUZZ_CHECK(c.unicode() > 0x20 && c.unicode() < 0x7f);
    FUZZ_CHECK(percentDecodedFileName(encodeFileName(url.sliced(7))) == path);

    // The play list keeps the name exactly, through the file's bytes.
    IniFile ini;
    writePlayListEntries(ini, {path, QStringLiteral("/after.avi")});
    IniFile back;
    back.parse(ini.toBytes());
    FUZZ_CHECK(readPlayListEntries(back) == QStringList({path, QStringLiteral("/after.avi")}));

    const QString clean = absoluteFileName(path);
    // ".." right under the root stays, as QDir::cleanPath keeps it ("/../a" is "/a" anyway).
    FUZZ_CHECK(clean.startsWith(u'/') && !clean.contains(QLatin1String("//"))
               && !clean.contains(QLatin1String("/./")) && !clean.endsWith(QLatin1String("/.")));
    FUZZ_CHECK(absoluteFileName(clean) == clean);
    return 0;
}

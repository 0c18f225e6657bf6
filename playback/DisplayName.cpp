// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayName.h"

#include "CaptionEncoding.h"
#include "LosslessUtf8.h"

#include <QList>

namespace {

bool holdsEscapedBytes(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            return true;
    return false;
}

} // namespace

QString displayName(const QString &path)
{
    if (!holdsEscapedBytes(path))
        return path;
    // Decoded part by part: a CP949 name may hold byte pairs that read as UTF-8 characters too
    // ("한글" is C7 D1 B1 DB, and D1 B1 is "ѱ"), so the whole part is taken from its bytes; the
    // parts of the path that are UTF-8 stay as they are.
    QString shown;
    bool first = true;
    for (const QStringView part : QStringView(path).split(u'/')) {
        if (!first)
            shown += u'/';
        first = false;
        const std::optional<QByteArray> bytes = encodeLossless(part);
        shown += holdsEscapedBytes(part) && bytes ? decodeCaptionText(*bytes, CaptionEncoding::Cp949)
                                                  : part.toString();
    }
    return shown;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "KoreanFonts.h"

#include <QFont>
#include <QStringList>

void installKoreanFontSubstitutes()
{
    // 굴림체 is a fixed-pitch gothic face; the coding variant of Nanum Gothic is its nearest.
    QFont::insertSubstitutions(QStringLiteral("굴림체"),
                               {QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic"),
                                QStringLiteral("NanumBarunGothic")});
}

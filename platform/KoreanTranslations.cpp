// SPDX-License-Identifier: GPL-3.0-or-later
#include "KoreanTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtKoreanTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qtbase" holds the widgets' texts (the "qt" catalogue only names the others).
    if (!translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

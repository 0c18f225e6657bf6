// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialogs.h"

#include <QList>

// Answers the dialogs with prepared results, in order, and records what they were shown.
class ScriptedDialogs : public Dialogs {
public:
    QList<QStringList> fileAnswers; // an empty list is a cancel
    QList<FontChoice> fontAnswers;
    QList<QStringList> shownFilters;
    QList<QFont> shownFonts;
    QStringList startFolders;

    QStringList openFiles(const QStringList &nameFilters) override
    {
        shownFilters.append(nameFilters);
        return fileAnswers.isEmpty() ? QStringList() : fileAnswers.takeFirst();
    }

    void setStartFolder(const QString &folder) override { startFolders.append(folder); }

    FontChoice chooseFont(const QFont &initial, const QColor &initialColour) override
    {
        shownFonts.append(initial);
        return fontAnswers.isEmpty() ? FontChoice{initial, false, initialColour} : fontAnswers.takeFirst();
    }
};

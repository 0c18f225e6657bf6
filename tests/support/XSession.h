// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving a real program on the test's X server from outside, as a user does: tools run to
// their end, the pointer and keys through xdotool, the places of its windows as the server has
// them.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// Runs program to its end (10 s at most); its standard output. *exitCode: its exit status, -1
// when it did not end normally.
inline QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(10000);
    if (exitCode)
        *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool xdotool(const QStringList &arguments)
{
    int rc = 0;
    run(QStringLiteral("xdotool"), arguments, &rc);
    return rc == 0;
}

// xdotool's words for a pointer move to a point of the screen; more words may follow.
inline QStringList at(const QPoint &global)
{
    return {"mousemove", QString::number(global.x()), QString::number(global.y())};
}

// The place of a window, as the X server has it.
inline QRect windowPlace(const QString &id)
{
    QRect place;
    const QString shell = run(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", id});
    for (const QString &line : shell.split(u'\n', Qt::SkipEmptyParts)) {
        const QString key = line.section(u'=', 0, 0);
        const int value = line.section(u'=', 1).toInt();
        if (key == "X")
            place.moveLeft(value);
        else if (key == "Y")
            place.moveTop(value);
        else if (key == "WIDTH")
            place.setWidth(value);
        else if (key == "HEIGHT")
            place.setHeight(value);
    }
    return place;
}

// The shown windows whose names match the pattern.
inline QStringList shownWindows(const QString &namePattern)
{
    return run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", namePattern})
        .split(u'\n', Qt::SkipEmptyParts);
}

// The place of the first shown window whose name matches the pattern.
inline std::optional<QRect> shownWindow(const QString &namePattern)
{
    const QStringList ids = shownWindows(namePattern);
    if (ids.isEmpty())
        return std::nullopt;
    return windowPlace(ids.first());
}

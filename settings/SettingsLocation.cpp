// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString settingsFilePath(const QString &program, const QString &programFolder,
                         const QString &configFolder)
{
    const QString fileName = program + QStringLiteral(".INI");
    const QString inConfig = QDir(configFolder).filePath(program + u'/' + fileName);
    // Decided before the folder is tested, because the checks below would accept a writable bin
    // folder.
    if (isInstalledProgram(program, programFolder))
        return inConfig;
    const QString beside = QDir(programFolder).filePath(fileName);
    // A file already there wins even when the folder is read-only; writability matters only while
    // there is none.
    if (QFileInfo::exists(beside) || QFileInfo(programFolder).isWritable())
        return beside;
    return inConfig;
}

bool isInstalledProgram(const QString &program, const QString &programFolder)
{
    // For "orbik" in "/usr/bin" the cleaned path is "/usr/share/applications/orbik.desktop". The
    // ".." is resolved as text, without following links.
    const QString entry = QStringLiteral("/../share/applications/") + program
        + QStringLiteral(".desktop");
    return QFileInfo(QDir::cleanPath(programFolder + entry)).isFile();
}

QString settingsFilePath(const QString &program)
{
    return settingsFilePath(program, QCoreApplication::applicationDirPath(), userConfigFolder());
}

QString resumePositionsPath(const QString &settingsPath, const QString &configFolder,
                            const QString &stateFolder)
{
    const QFileInfo settings(settingsPath);
    // Cuts at the last dot only, so "my.player.INI" gives "my.player".
    const QString program = settings.completeBaseName();
    // "/home/u/.config/orbik/orbik.INI" lies in configFolder + "/orbik", so its positions go to
    // the state folder. The folders are compared as text: a linked path to the same place does not
    // match.
    if (QDir::cleanPath(settings.absolutePath()) == QDir(configFolder).filePath(program))
        return QDir(stateFolder).filePath(program + QStringLiteral("/positions"));
    return settings.dir().filePath(program + QStringLiteral(".positions"));
}

QString resumePositionsPath(const QString &settingsPath)
{
    return resumePositionsPath(settingsPath, userConfigFolder(), userStateFolder());
}

QString userStateFolder()
{
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (!stateHome.isEmpty() && QDir::isAbsolutePath(stateHome))
        return QDir::cleanPath(stateHome);
    return QDir::homePath() + QStringLiteral("/.local/state");
}

QString userConfigFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path would change with the working directory. Cleaning drops a trailing slash,
    // which resumePositionsPath needs for its comparison.
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome);
    return QDir::homePath() + QStringLiteral("/.config");
}

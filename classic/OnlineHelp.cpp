/*
 * Finds the help page by trying the configured address first and the shipped pages after it.
 */
#include "OnlineHelp.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

QUrl onlineHelpUrl(const QString &configured, const QString &programDir)
{
    const QString address = configured.trimmed();
    if (!address.isEmpty()) {
        // Tested before URL parsing, because a path such as /doc/help.html has no scheme and would
        // be turned down below.
        if (QDir::isAbsolutePath(address))
            return QUrl::fromLocalFile(address);
        const QUrl url(address, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == "http" || scheme == "https" || scheme == "file"))
            return url;
    }
    const QDir dir(programDir);
    for (const QString &candidate : {dir.filePath("help.html"), dir.filePath("../share/orba/help.html")}) {
        const QFileInfo page(candidate);
        // The canonical path removes the "..": /opt/bin/../share/orba/help.html becomes
        // /opt/share/orba/help.html.
        if (page.isFile())
            return QUrl::fromLocalFile(page.canonicalFilePath());
    }
    return {};
}

QUrl onlineHelpUrl(const IniFile &settings, const QString &programDir)
{
    return onlineHelpUrl(settings.readString(QStringLiteral("Help"), QStringLiteral("URL")), programDir);
}

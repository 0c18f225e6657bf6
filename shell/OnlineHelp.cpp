// SPDX-License-Identifier: GPL-3.0-or-later
#include "OnlineHelp.h"

#include "IniFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

// Chooses the address of the help page and opens it. The overload for a settings file only reads
// the configured value and passes it here, where it is tried before the two shipped pages.
// openOnlineHelp accepts the result as it is, empty included.
QUrl onlineHelpUrl(const QString &configured, const QString &programDir, const QString &helpFolder)
{
    const QString address = configured.trimmed();
    if (!address.isEmpty()) {
        if (QDir::isAbsolutePath(address))
            return QUrl::fromLocalFile(address);
        // A relative name such as "help.html" has no scheme and so falls through to the shipped
        // pages.
        const QUrl url(address, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == "http" || scheme == "https" || scheme == "file"))
            return url;
    }
    const QDir dir(programDir);
    for (const QString &candidate :
         {dir.filePath("help.html"), dir.filePath("../share/" + helpFolder + "/help.html")}) {
        const QFileInfo page(candidate);
        // The canonical path resolves the ".." of the second candidate and any symbolic links.
        if (page.isFile())
            return QUrl::fromLocalFile(page.canonicalFilePath());
    }
    return {};
}

QUrl onlineHelpUrl(const IniFile &settings, const QString &programDir, const QString &helpFolder)
{
    return onlineHelpUrl(settings.readString(QStringLiteral("Help"), QStringLiteral("URL")),
                         programDir, helpFolder);
}

void openOnlineHelp(const QUrl &url)
{
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

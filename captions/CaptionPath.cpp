#include "CaptionPath.h"

#include <QDir>
#include <QFileInfo>

QString captionPathOf(const QString &mediaPath)
{
    const qsizetype nameStart = mediaPath.lastIndexOf(u'/') + 1;
    const qsizetype dot = mediaPath.indexOf(u'.', nameStart);
    return (dot < 0 ? mediaPath : mediaPath.left(dot)) + QStringLiteral(".smi");
}

QString findCaptionFile(const QString &captionPath)
{
    if (captionPath.isEmpty())
        return {};
    if (QFileInfo(captionPath).isFile())
        return captionPath;

    const qsizetype nameStart = captionPath.lastIndexOf(u'/') + 1;
    const QString folderPart = captionPath.left(nameStart);
    const QString name = captionPath.mid(nameStart);
    if (name.isEmpty())
        return {};

    const QDir folder(folderPart.isEmpty() ? QStringLiteral(".") : folderPart);
    QString best;
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (best.isEmpty() || entry < best)
            best = entry;
    }
    return best.isEmpty() ? QString() : folderPart + best;
}

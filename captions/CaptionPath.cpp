// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionPath.h"

#include "FileNames.h"

// Derives the caption path that belongs to a media path, then finds the file on disk to read for
// it. The first step only cuts and joins strings; the second takes such a path and lists the
// folder only when the path as written is no regular file.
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
    if (fileKind(captionPath) == FileKind::Regular)
        return captionPath;

    const qsizetype nameStart = captionPath.lastIndexOf(u'/') + 1;
    const QString folderPart = captionPath.left(nameStart);
    const QString name = captionPath.mid(nameStart);
    if (name.isEmpty())
        return {};

    QString best;
    const QStringList entries = folderEntries(folderPart.isEmpty() ? QStringLiteral(".") : folderPart);
    for (const QString &entry : entries) {
        // Skipping names that sort at or after the best so far leaves the smallest match, whatever
        // order the folder is listed in.
        if (entry.compare(name, Qt::CaseInsensitive) != 0 || (!best.isEmpty() && entry >= best))
            continue;
        // Only a regular file is a caption file: a link to /dev/zero or to a pipe is not.
        if (fileKind(folderPart + entry) == FileKind::Regular)
            best = entry;
    }
    return best.isEmpty() ? QString() : folderPart + best;
}

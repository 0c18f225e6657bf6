// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileNames.h"

#include "LosslessUtf8.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

// Converts paths between QString and the system's bytes, and asks the system about files by those
// bytes. encodeFileName() and decodeFileName() are the pair the other functions use around calls
// such as getcwd, realpath, stat and readdir; no state is kept between calls. When
// encodeLossless() has no bytes for a string, Qt's own encoding is used instead.
QByteArray encodeFileName(const QString &path)
{
    if (std::optional<QByteArray> bytes = encodeLossless(path))
        return *std::move(bytes);
    return QFile::encodeName(path);
}

QString decodeFileName(QByteArrayView bytes)
{
    return decodeLossless(bytes);
}

QString absoluteFileName(const QString &path)
{
    if (path.startsWith(u'/'))
        return QDir::cleanPath(path);
    QByteArray folder(4096, Qt::Uninitialized);
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        // ERANGE means that the buffer is too small, and the loop tries again with twice the size,
        // 8192 after 4096. For another error Qt's idea of the current folder has to do.
        if (errno != ERANGE)
            return QDir::cleanPath(QDir::currentPath() + u'/' + path);
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(qstrlen(folder.constData())));
    return QDir::cleanPath(decodeFileName(folder) + u'/' + path);
}

QString canonicalFileName(const QString &path)
{
    // Given a null buffer, realpath allocates the result with malloc, so it is released with free.
    const std::unique_ptr<char, void (*)(void *)> resolved(
        ::realpath(encodeFileName(path).constData(), nullptr), &std::free);
    return resolved ? decodeFileName(resolved.get()) : QString();
}

QString percentDecodedFileName(QByteArrayView encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded.toByteArray());
    if (bytes.contains('\0'))
        return {};
    return decodeFileName(bytes);
}

QString fileUrlText(const QString &path)
{
    return QStringLiteral("file://") + QString::fromLatin1(encodeFileName(path).toPercentEncoding("/"));
}

QString localFileOfUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
        // A share on another machine, "//host/path".
        const QString share = url.toLocalFile();
        return share.contains(QChar(0)) ? QString() : share;
    }
    // The path is taken still encoded, because decoding inside QUrl could lose bytes that are not
    // UTF-8.
    return percentDecodedFileName(url.path(QUrl::FullyEncoded).toLatin1());
}

FileKind fileKind(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(encodeFileName(path).constData(), &info) != 0)
        return FileKind::Missing;
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(info.st_mode))
        return FileKind::Folder;
    return FileKind::Other;
}

QStringList folderEntries(const QString &folder)
{
    QStringList names;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(encodeFileName(folder).constData()),
                                                   &::closedir);
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..")
            names.append(decodeFileName(name));
    }
    return names;
}

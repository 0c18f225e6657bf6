// SPDX-License-Identifier: GPL-3.0-or-later
// The ASX playlist reader on any text, in a folder of a few media files and nested playlists
// (made once, in a temporary folder), so that references resolve.
#include "AsxPlaylist.h"
#include "FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString fixtureFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        return write(dir.filePath("a.mp3"), "media") && write(dir.filePath("Song.WAV"), "media")
            && write(dir.filePath("sub/b.avi"), "media")
            && write(dir.filePath("sub/inner.asx"), "<asx><entry><ref href=\"b.avi\"/></entry></asx>")
            && write(dir.filePath("loop.asx"), "<asx><entryref href=\"loop.asx\"/><ref href=\"a.mp3\"/></asx>");
    }();
    (void)made;
    return dir.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fixtureFolder();
    const QStringList media = parseAsxPlaylist(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), folder + "/list.asx");
    for (const QString &path : media)
        FUZZ_CHECK(QDir::isAbsolutePath(path) && QFileInfo(path).isFile());
    return 0;
}

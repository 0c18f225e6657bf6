// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinPictures.h"

#include "RegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// A skin picture file larger than this is refused before it is read: the default skin's
// pictures are a few KB, and a JPEG this large would decode past Qt's image size limit anyway.
constexpr qint64 kMaxSkinPictureBytes = 64 * 1024 * 1024;

// The decoded picture, or a null image with the reason. Only a regular file is read, so a pipe
// or a device in the skin folder can never block the program.
QImage readJpeg(const QString &path, QString *reason)
{
    const FileRead read = readRegularFile(path, kMaxSkinPictureBytes);
    if (!read.ok()) {
        *reason = read.reason;
        return {};
    }
    QBuffer buffer;
    buffer.setData(read.bytes);
    buffer.open(QIODevice::ReadOnly);
    // The name says JPEG, so the picture is decoded as one, whatever its bytes look like.
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        *reason = QStringLiteral("it is no JPEG picture that can be decoded (%1)").arg(reader.errorString());
        return {};
    }
    // Grey and CMYK JPEGs come in other formats; the windows paint and mask one.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QString skinFileName(SkinPicture picture)
{
    switch (picture) {
    case SkinPicture::Control:
        return QStringLiteral("orbik_control.jpg");
    case SkinPicture::Title:
        return QStringLiteral("orbik_title.jpg");
    case SkinPicture::ListTop:
        return QStringLiteral("orbik_list1.jpg");
    case SkinPicture::ListBottom:
        return QStringLiteral("orbik_list2.jpg");
    }
    return {};
}

QString skinPicturePath(const QString &folder, SkinPicture picture)
{
    return folder + u'/' + skinFileName(picture);
}

SkinRead readSkin(const QString &folder, std::span<const SkinPicture> order)
{
    SkinRead read;
    for (const SkinPicture picture : order) {
        const QString path = skinPicturePath(folder, picture);
        QString reason;
        read.images[picture] = readJpeg(path, &reason);
        if (read.images[picture].isNull())
            read.errors.append(QStringLiteral("Cannot read the skin picture \"%1\": %2.").arg(path, reason));
    }
    return read;
}

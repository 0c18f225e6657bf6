// SPDX-License-Identifier: GPL-3.0-or-later
// The skin reader on any bytes as a skin's title picture, and the see-through region the bar
// windows would take from the picture: the reader gives a picture or a reason, never both; the
// region lies inside the picture, and each of its rectangles starts at a non-black pixel that
// follows a black one (or the picture's edge).
#include "FuzzCheck.h"
#include "NonBlackRegion.h"
#include "SkinPictures.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

bool isBlack(const QImage &image, int x, int y)
{
    return (image.pixel(x, y) & 0x00ffffff) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    QFile title(skinPicturePath(folder.path(), SkinPicture::Title));
    FUZZ_CHECK(title.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(title.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    title.close();

    constexpr SkinPicture kTitleOnly[] = {SkinPicture::Title};
    const SkinRead read = readSkin(folder.path(), kTitleOnly);
    const QImage &picture = read.images[SkinPicture::Title];
    FUZZ_CHECK(picture.isNull() != read.errors.isEmpty());
    if (picture.isNull())
        return 0;
    FUZZ_CHECK(picture.format() == QImage::Format_RGB32);

    const QRegion shown = nonBlackRegion(picture);
    FUZZ_CHECK(picture.rect().contains(shown.boundingRect()) || shown.isEmpty());
    for (const QRect &rect : shown) {
        FUZZ_CHECK(!isBlack(picture, rect.left(), rect.top()) && !isBlack(picture, rect.right(), rect.bottom()));
        FUZZ_CHECK(rect.left() == 0 || isBlack(picture, rect.left() - 1, rect.top()));
        FUZZ_CHECK(rect.right() == picture.width() - 1 || isBlack(picture, rect.right() + 1, rect.bottom()));
    }
    return 0;
}

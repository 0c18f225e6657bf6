// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

// A skin is a folder of four JPEG pictures, one for each place in the bar windows. Each is
// drawn unstretched from its place; pure black in it is see-through, as the bar windows' own
// black is.
enum class SkinPicture {
    Control,    // "orbik_control.jpg": the control bar, at its top-left corner
    Title,      // "orbik_title.jpg": the title bar, at its top-left corner
    ListTop,    // "orbik_list1.jpg": along the play list window's top edge
    ListBottom, // "orbik_list2.jpg": along the play list window's bottom edge
};

QString skinFileName(SkinPicture picture);

// The picture's path in folder: the folder text, "/" and the file name. The separator is added
// also when the folder already ends in one (a chosen folder does); the doubled "/" reads the same.
QString skinPicturePath(const QString &folder, SkinPicture picture);

// The order the pictures are read in: at start-up the windows' order of making (control bar,
// title bar, play list window), on choosing a skin the title picture first.
inline constexpr std::array<SkinPicture, 4> kStartUpOrder{
    SkinPicture::Control, SkinPicture::Title, SkinPicture::ListTop, SkinPicture::ListBottom};
inline constexpr std::array<SkinPicture, 4> kChooseSkinOrder{
    SkinPicture::Title, SkinPicture::Control, SkinPicture::ListTop, SkinPicture::ListBottom};

// One picture for each place; a null image where there is none (that window then shows only its
// controls there).
class SkinImages {
public:
    QImage &operator[](SkinPicture picture) { return m_pictures[std::size_t(picture)]; }
    const QImage &operator[](SkinPicture picture) const { return m_pictures[std::size_t(picture)]; }

private:
    std::array<QImage, 4> m_pictures;
};

struct SkinRead {
    SkinImages images;  // every picture that was read and decoded (RGB32)
    QStringList errors; // one line for each that was not, in reading order, naming its file
};

// Reads and decodes the named pictures of folder. A picture is read only from a regular file
// (never from a folder, a pipe or a device, so nothing can block) and decoded as JPEG; a missing,
// unreadable or undecodable one, or one too large for Qt's image allocation limit, gives its
// error line and a null image. Never throws. UI thread or any other.
SkinRead readSkin(const QString &folder, std::span<const SkinPicture> order);

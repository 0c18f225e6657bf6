// SPDX-License-Identifier: GPL-3.0-or-later
#include "Skins.h"

#include "Application.h"
#include "Dialogs.h"

#include <utility>

// Holds the skin folder and its pictures, which change in two ways: start-up keeps what could be
// read, while choosing a skin takes all or nothing. Both store the new images before emitting
// skinChanged, because the receivers read them back through images().
Skins::Skins(const QString &folder, Dialogs &dialogs, StatusSink status)
    : m_folder(folder), m_dialogs(dialogs), m_status(std::move(status))
{
}

void Skins::loadAtStartUp()
{
    SkinRead read = readSkin(m_folder, kStartUpOrder);
    if (read.images[SkinPicture::ListTop].isNull())
        read.images[SkinPicture::ListBottom] = QImage();
    m_images = read.images;
    if (!read.errors.isEmpty())
        reportError(read.errors.join(u'\n'));
    emit skinChanged();
}

QString Skins::chooseSkinFilter()
{
    return QStringLiteral("ORBIK skin (orbik_title.jpg)");
}

void Skins::ChooseSkin()
{
    const QStringList chosen = m_dialogs.openFilesApart({chooseSkinFilter()});
    if (chosen.isEmpty())
        return;
    const QString &file = chosen.constFirst();
    // Keeps the slash: "/skins/blue/orbik_title.jpg" gives "/skins/blue/".
    const QString folder = file.left(file.lastIndexOf(u'/') + 1);
    const SkinRead read = readSkin(folder, kChooseSkinOrder);
    if (!read.errors.isEmpty()) {
        reportError(read.errors.join(u'\n') + QStringLiteral("\nThe skin stays as it was."));
        return;
    }
    // Reached only when the read gave no errors, so folder and images change together.
    m_folder = folder;
    m_images = read.images;
    emit skinChanged();
    if (m_status)
        m_status(QStringLiteral("스킨이미지 변경"));
}

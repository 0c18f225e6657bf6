// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedSettings.h"

#include "IniFile.h"
#include "SettingsSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

using S = SkinnedSettings;
using C = CaptionSettings;

// Every key of the file, in the order a fresh file has them.
const SettingKey<S> kKeys[] = {
    settingKey<S, &S::Form, &FormSettings::Top>("Form", "Top"),
    settingKey<S, &S::Form, &FormSettings::Left>("Form", "Left"),
    settingKey<S, &S::Form, &FormSettings::Width>("Form", "Width"),
    settingKey<S, &S::Form, &FormSettings::Height>("Form", "Height"),
    settingKey<S, &S::Form, &FormSettings::InitMax>("Form", "InitMax"),
    settingKey<S, &S::ListVisible>("List", "ListVisible"),
    settingKey<S, &S::List>("List", "ListCount"),
    settingKey<S, &S::Caption, &C::CaptionVisible>("Caption", "CaptionVisible"),
    settingKey<S, &S::Caption, &C::CaptionHeight>("Caption", "CaptionHeight"),
    settingKey<S, &S::Caption, &C::CaptionBottom>("Caption", "CaptionBottom"),
    settingKey<S, &S::Caption, &C::FontName>("Caption", "FontName"),
    settingKey<S, &S::Caption, &C::FontSize>("Caption", "FontSize"),
    settingKey<S, &S::Caption, &C::CaptionColor>("Caption", "CaptionColor"),
    settingKey<S, &S::Caption, &C::CaptionOutline>("Caption", "CaptionOutline"),
    settingKey<S, &S::SkinPath>("Skin", "SkinPath"),
};

SkinnedSettings read(const IniFile &ini, const QString &defaultSkinPath, bool withList)
{
    SkinnedSettings settings;
    // Set before the keys are read, since the struct itself has no default folder; a stored
    // SkinPath then replaces it.
    settings.SkinPath = defaultSkinPath;
    readSettings<S>(ini, kKeys, settings, withList);
    return settings;
}

} // namespace

QColor CaptionSettings::toColor(int bgr)
{
    // Red sits in the lowest byte, the reverse of the usual 0xRRGGBB: 33023 is 0x0080FF, which
    // gives red 255, green 128, blue 0.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int CaptionSettings::fromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Alpha is dropped. Red 255, green 128, blue 0 gives 255 + 32768 + 0 = 33023, which toColor
    // turns back into the same colour.
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

SkinnedSettings SkinnedSettings::LoadSettings(const QString &path, const QString &defaultSkinPath)
{
    IniFile ini;
    ini.load(path);
    return read(ini, defaultSkinPath, true);
}

SkinnedSettings SkinnedSettings::readAllButList(const IniFile &ini, const QString &defaultSkinPath)
{
    return read(ini, defaultSkinPath, false);
}

// Writes from the same key table that reading uses, so a key added there is both loaded and saved.
// List is written too: settings from readAllButList need their list filled in first, or an empty
// one is stored.
bool SkinnedSettings::INISave(const QString &path, QString *error) const
{
    return saveSettings<S>(path, kKeys, *this, error);
}

QString defaultSkinFolder(const QString &programFolder)
{
    const QString beside = QDir(programFolder).filePath(QStringLiteral("orbik_skins"));
    // A plain file of that name does not count; a folder does, even an empty one.
    if (QFileInfo(beside).isDir())
        return beside;
    // Cleaned as text, without checking that the folder exists: /usr/bin gives
    // /usr/share/orbik/orbik_skins.
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/orbik/orbik_skins"));
}

QString defaultSkinFolder()
{
    return defaultSkinFolder(QCoreApplication::applicationDirPath());
}

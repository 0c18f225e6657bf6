// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassicSettings.h"

#include "IniFile.h"
#include "SettingsSchema.h"

namespace {

using S = ClassicSettings;

// Every key of the file, in the order a fresh file has them.
const SettingKey<S> kKeys[] = {
    settingKey<S, &S::Form, &FormSettings::Top>("Form", "Top"),
    settingKey<S, &S::Form, &FormSettings::Left>("Form", "Left"),
    settingKey<S, &S::Form, &FormSettings::Width>("Form", "Width"),
    settingKey<S, &S::Form, &FormSettings::Height>("Form", "Height"),
    settingKey<S, &S::Form, &FormSettings::InitMax>("Form", "InitMax"),
    settingKey<S, &S::List>("List", "ListCount"),
    settingKey<S, &S::CaptionOutline>("Caption", "CaptionOutline"),
};

// The loaders all end here. What is read comes from kKeys, the table INISave also writes from, so
// a row added there is both loaded and saved.
ClassicSettings read(const IniFile &ini, bool withList)
{
    // Starts from the struct's own initialisers, so CaptionOutline stays true when the file has no
    // usable value for it.
    ClassicSettings settings;
    readSettings<S>(ini, kKeys, settings, withList);
    return settings;
}

} // namespace

ClassicSettings ClassicSettings::LoadSettings(const QString &path)
{
    IniFile ini;
    // A missing file is not reported to the caller; the result is then simply the defaults.
    ini.load(path);
    return LoadSettings(ini);
}

ClassicSettings ClassicSettings::LoadSettings(const IniFile &ini)
{
    return read(ini, true);
}

ClassicSettings ClassicSettings::readAllButList(const IniFile &ini)
{
    return read(ini, false);
}

bool ClassicSettings::INISave(const QString &path, QString *error) const
{
    // error may be null, its default, and is passed on unchanged.
    return saveSettings<S>(path, kKeys, *this, error);
}

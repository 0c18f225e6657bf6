// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormAndListSettings.h"
#include "IniFile.h"

#include <QString>
#include <QStringList>

#include <span>
#include <variant>

// A program's settings as one table of keys: each key once, with its section, its name and the
// member of the settings struct it fills, read and written by the same entry. A key's default
// is the member's value in the struct a read starts from: its default member initialiser, or a
// value set at run time (a folder found beside the program). Keys are written in the table's
// order, which is the order a fresh file has them in.

// The member a key fills, reached from the settings struct through a path of members
// (&SkinnedSettings::Caption, &CaptionSettings::FontSize).
template <typename Settings, auto... Path>
auto &settingField(Settings &settings)
{
    return (settings .* ... .* Path);
}

template <typename Settings>
struct SettingKey {
    using Flag = bool &(*)(Settings &);
    using Number = int &(*)(Settings &);
    using Text = QString &(*)(Settings &);
    // The play-list entries: List/ListCount and List/List0 ... (readPlayListEntries).
    using Entries = QStringList &(*)(Settings &);

    const char *section;
    const char *name;
    std::variant<Flag, Number, Text, Entries> field;
};

// The key section/name of the member at Path.
template <typename Settings, auto... Path>
constexpr SettingKey<Settings> settingKey(const char *section, const char *name)
{
    return {section, name, &settingField<Settings, Path...>};
}

// Reads every key of the table from ini into settings, whose values are the defaults; the
// play-list entries only when withEntries (a long list is read later, once the window is on the
// screen). Every missing or malformed value keeps its default.
template <typename Settings>
void readSettings(const IniFile &ini, std::span<const SettingKey<Settings>> keys, Settings &settings,
                  bool withEntries)
{
    for (const SettingKey<Settings> &key : keys) {
        const QString section = QString::fromLatin1(key.section);
        const QString name = QString::fromLatin1(key.name);
        if (auto flag = std::get_if<typename SettingKey<Settings>::Flag>(&key.field)) {
            bool &value = (*flag)(settings);
            value = ini.readBool(section, name, value);
        } else if (auto number = std::get_if<typename SettingKey<Settings>::Number>(&key.field)) {
            int &value = (*number)(settings);
            value = ini.readInteger(section, name, value);
        } else if (auto text = std::get_if<typename SettingKey<Settings>::Text>(&key.field)) {
            QString &value = (*text)(settings);
            value = ini.readString(section, name, value);
        } else if (withEntries) {
            std::get<typename SettingKey<Settings>::Entries>(key.field)(settings) = readPlayListEntries(ini);
        }
    }
}

// Writes every key of the table into the file at path, in the table's order, keeping every
// other line of the file; the file is replaced whole or not at all. False, with *error naming
// the file, when it cannot be written, or when it exists but cannot be read (it is then left
// alone, so that its other settings are not lost). A text with a line break is not written
// (the file keeps the old value).
template <typename Settings>
bool saveSettings(const QString &path, std::span<const SettingKey<Settings>> keys, Settings settings,
                  QString *error)
{
    IniFile ini;
    if (!loadForWriting(ini, path, error))
        return false;
    for (const SettingKey<Settings> &key : keys) {
        const QString section = QString::fromLatin1(key.section);
        const QString name = QString::fromLatin1(key.name);
        if (auto flag = std::get_if<typename SettingKey<Settings>::Flag>(&key.field))
            ini.writeBool(section, name, (*flag)(settings));
        else if (auto number = std::get_if<typename SettingKey<Settings>::Number>(&key.field))
            ini.writeInteger(section, name, (*number)(settings));
        else if (auto text = std::get_if<typename SettingKey<Settings>::Text>(&key.field))
            ini.writeString(section, name, (*text)(settings));
        else
            writePlayListEntries(ini, std::get<typename SettingKey<Settings>::Entries>(key.field)(settings));
    }
    return ini.save(path, error);
}

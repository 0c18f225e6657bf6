/*
 * Moves the form, play list and caption outline between one settings file and a ClassicSettings
 * value, saving over the file's present contents.
 */
#include "ClassicSettings.h"

#include "IniFile.h"

ClassicSettings ClassicSettings::LoadSettings(const QString &path)
{
    IniFile ini;
    // A missing or unreadable file leaves ini empty, so List comes out empty and no error is
    // reported.
    ini.load(path);
    return LoadSettings(ini);
}

ClassicSettings ClassicSettings::LoadSettings(const IniFile &ini)
{
    ClassicSettings settings;
    settings.Form = FormSettings::read(ini);
    settings.List = readPlayListEntries(ini);
    settings.CaptionOutline = readCaptionOutline(ini);
    return settings;
}

bool ClassicSettings::INISave(const QString &path, QString *error) const
{
    IniFile ini;
    if (!loadForWriting(ini, path, error))
        return false;
    Form.write(ini);
    writePlayListEntries(ini, List);
    writeCaptionOutline(ini, CaptionOutline);
    return ini.save(path, error);
}

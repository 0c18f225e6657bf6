/*
 * Carries the settings between a struct and an INI file. Loading parses the file once, reads
 * everything but the play list, then adds the list; the first step stands alone for callers that
 * already hold a parsed file. Saving starts from the file's present contents and sets its keys
 * there, so lines it does not write survive.
 */
#include "SkinnedSettings.h"

#include "IniFile.h"

namespace {
const QString kList = QStringLiteral("List");
const QString kCaption = QStringLiteral("Caption");
const QString kSkin = QStringLiteral("Skin");
} // namespace

QColor CaptionSettings::toColor(int bgr)
{
    // The lowest byte is red: 0x0080FF gives red 255, green 128, blue 0. Bits above the third byte
    // are ignored.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int CaptionSettings::fromColor(const QColor &color)
{
    // Alpha is dropped, so a translucent colour comes back from toColor opaque.
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

SkinnedSettings SkinnedSettings::LoadSettings(const QString &path, const QString &defaultSkinPath)
{
    IniFile ini;
    // The result is not needed: a failed load leaves ini empty, and the reads below then give
    // defaults.
    ini.load(path);
    SkinnedSettings s = readAllButList(ini, defaultSkinPath);
    s.List = readPlayListEntries(ini);
    return s;
}

SkinnedSettings SkinnedSettings::readAllButList(const IniFile &ini, const QString &defaultSkinPath)
{
    SkinnedSettings s;
    s.Form = FormSettings::read(ini);
    s.ListVisible = ini.readBool(kList, QStringLiteral("ListVisible"), s.ListVisible);

    CaptionSettings &c = s.Caption;
    c.CaptionVisible = ini.readBool(kCaption, QStringLiteral("CaptionVisible"), c.CaptionVisible);
    c.CaptionBottom = ini.readInteger(kCaption, QStringLiteral("CaptionBottom"), c.CaptionBottom);
    c.CaptionHeight = ini.readInteger(kCaption, QStringLiteral("CaptionHeight"), c.CaptionHeight);
    c.FontSize = ini.readInteger(kCaption, QStringLiteral("FontSize"), c.FontSize);
    c.FontName = ini.readString(kCaption, QStringLiteral("FontName"), c.FontName);
    c.CaptionColor = ini.readInteger(kCaption, QStringLiteral("CaptionColor"), c.CaptionColor);
    c.CaptionOutline = readCaptionOutline(ini);

    // The default comes from the caller, not from the struct as for the keys above.
    s.SkinPath = ini.readString(kSkin, QStringLiteral("SkinPath"), defaultSkinPath);
    return s;
}

bool SkinnedSettings::INISave(const QString &path, QString *error) const
{
    IniFile ini;
    if (!loadForWriting(ini, path, error))
        return false;
    Form.write(ini);
    ini.writeBool(kList, QStringLiteral("ListVisible"), ListVisible);
    writePlayListEntries(ini, List);

    ini.writeBool(kCaption, QStringLiteral("CaptionVisible"), Caption.CaptionVisible);
    ini.writeInteger(kCaption, QStringLiteral("CaptionHeight"), Caption.CaptionHeight);
    ini.writeInteger(kCaption, QStringLiteral("CaptionBottom"), Caption.CaptionBottom);
    // A name that cannot be stored is refused and the old line stays; the other keys are still
    // saved.
    ini.writeString(kCaption, QStringLiteral("FontName"), Caption.FontName);
    ini.writeInteger(kCaption, QStringLiteral("FontSize"), Caption.FontSize);
    ini.writeInteger(kCaption, QStringLiteral("CaptionColor"), Caption.CaptionColor);
    writeCaptionOutline(ini, Caption.CaptionOutline);

    ini.writeString(kSkin, QStringLiteral("SkinPath"), SkinPath);
    return ini.save(path, error);
}

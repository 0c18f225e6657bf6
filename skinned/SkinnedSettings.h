// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormAndListSettings.h"

#include <QColor>
#include <QString>
#include <QStringList>

class IniFile;

// The caption window's style as the skinned player keeps it between runs.
struct CaptionSettings {
    bool CaptionVisible = true; // the caption-visible flag
    int CaptionBottom = 120;    // pixels from the caption window's bottom up to the video's
    int CaptionHeight = 160;    // the caption window's height, pixels
    int FontSize = 20;          // points
    QString FontName = QStringLiteral("굴림체");
    int CaptionColor = 16777215; // 0x00BBGGRR: white
    bool CaptionOutline = true;  // the text drawn with its outline

    // CaptionColor as a colour and back; only the low 24 bits count.
    static QColor toColor(int bgr);
    static int fromColor(const QColor &color);
};

// The settings file of the skinned player: the video window's placement, the play list and
// whether its window shows, the caption style and the skin folder.
struct SkinnedSettings {
    FormSettings Form;
    bool ListVisible = true; // the list-visible flag
    QStringList List;        // the play-list entries in stored order, all of them
    CaptionSettings Caption;
    QString SkinPath;        // the skin folder

    // Reads the file at path; SkinPath defaults to defaultSkinPath. A missing or unreadable
    // file, and every missing or malformed value, give the defaults; the file is never changed.
    static SkinnedSettings LoadSettings(const QString &path, const QString &defaultSkinPath);
    // The same from a settings file already read, all but List (left empty): a long stored list
    // is read later with readPlayListEntries(ini), once the window is on the screen.
    static SkinnedSettings readAllButList(const IniFile &ini, const QString &defaultSkinPath);

    // Writes, into the file at path and in this order: Form/Top, Form/Left, Form/Width, Form/Height,
    // Form/InitMax,
    // List/ListVisible, List/ListCount, List/List0 ..., Caption/CaptionVisible,
    // Caption/CaptionHeight, Caption/CaptionBottom, Caption/FontName, Caption/FontSize,
    // Caption/CaptionColor, Caption/CaptionOutline, Skin/SkinPath, keeping every other line of the file; a fresh file
    // has the sections Form, List, Caption, Skin. A font name or skin folder with a line break
    // is not written (the file keeps the old value). Failure as ClassicSettings::INISave.
    bool INISave(const QString &path, QString *error = nullptr) const;
};

// The default skin: "orbik_skins" in programFolder when that folder exists, else the one in the
// installed data folder, programFolder/../share/orbik/orbik_skins.
QString defaultSkinFolder(const QString &programFolder);
// The same for the running program. Needs the application object.
QString defaultSkinFolder();

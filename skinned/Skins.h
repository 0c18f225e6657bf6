// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinPictures.h"

#include <QObject>
#include <QString>

#include <functional>

class Dialogs;

// The skin folder and the pictures the bar windows show, with the choose-skin command. The
// folder is what the settings file keeps (SkinPath). UI thread.
class Skins : public QObject {
    Q_OBJECT
public:
    using StatusSink = std::function<void(const QString &)>;

    // folder as held by the settings; nothing is read yet. dialogs must outlive this object.
    Skins(const QString &folder, Dialogs &dialogs, StatusSink status = {});

    const QString &folder() const { return m_folder; }
    const SkinImages &images() const { return m_images; }
    const QImage &picture(SkinPicture picture) const { return m_images[picture]; }

    // Start-up: reads the four pictures in kStartUpOrder and keeps every one that decoded; the
    // play list window takes its two as a pair from the top, so a failed top picture leaves the
    // bottom one out too. All failures go to the default error report as one report, one line
    // each; start-up goes on. Emits skinChanged().
    void loadAtStartUp();

    // The choose-skin command: the open dialog offers only files named "orbik_title.jpg"; a
    // cancel changes nothing. The chosen file's folder, with its trailing "/", becomes the skin
    // folder once all four pictures in it have been read and decoded (kChooseSkinOrder); then
    // they replace the shown ones, skinChanged() is emitted and the status is "스킨이미지 변경".
    // When any fails, the folder and every picture stay as they were, the status is not
    // touched, and one report naming each failed file goes to the default error report.
    void ChooseSkin();

    // The open dialog's filter of the choose-skin command.
    static QString chooseSkinFilter();

signals:
    // The pictures changed: every bar window takes its own from images() and shows it at once.
    void skinChanged();

private:
    QString m_folder;
    Dialogs &m_dialogs;
    StatusSink m_status;
    SkinImages m_images;
};

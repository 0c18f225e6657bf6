// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// The open and font dialogs the commands show, behind an interface so that tests can answer them.
// Called on the UI thread; each call is modal and returns when the user closes the dialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Lets the user choose several existing files. nameFilters are Qt name filters
    // ("Media files (*.avi *.mp3)"), the first one selected. Returns the chosen full paths in
    // the dialog's order, or an empty list when the user cancels.
    virtual QStringList openFiles(const QStringList &nameFilters) = 0;
    // The folder the next open dialog starts in: where the user last added files from by other
    // means (dropped or named files).
    virtual void setStartFolder(const QString &folder) { (void)folder; }
    // As openFiles, for a file that is not added (a skin's picture): from a folder of its own,
    // so that the next open dialog still starts where files were last added.
    virtual QStringList openFilesApart(const QStringList &nameFilters) { return openFiles(nameFilters); }

    struct FontChoice {
        QFont font;      // the chosen font; the initial one after a cancel
        bool accepted;   // false when the user cancelled
        QColor colour;   // the chosen text colour; the initial one after a cancel
    };
    // Lets the user choose a font and its colour, starting from initial and initialColour.
    virtual FontChoice chooseFont(const QFont &initial, const QColor &initialColour) = 0;
};

// The dialogs of the desktop: QFileDialog and QFontDialog, modal to parent (which may be null or
// go away before a call). The open dialog starts in the folder the user last added files from:
// those chosen in it, or given by setStartFolder (files dropped or named), for the run.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    QStringList openFiles(const QStringList &nameFilters) override;
    void setStartFolder(const QString &folder) override { m_lastFolder = folder; }
    QStringList openFilesApart(const QStringList &nameFilters) override;
    // The font dialog, with a colour button added under its effects and a Korean sample. It
    // opens on the face that draws initial (a name only a substitute draws is not in its
    // list) at its size; OK without a change gives initial back as it was.
    FontChoice chooseFont(const QFont &initial, const QColor &initialColour) override;

private:
    QPointer<QWidget> m_parent;
    QString m_lastFolder;
    QString m_lastApartFolder;
};

#pragma once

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

    struct FontChoice {
        QFont font;      // the chosen font; the initial one after a cancel
        bool accepted;   // false when the user cancelled
    };
    // Lets the user choose a font, starting from initial.
    virtual FontChoice chooseFont(const QFont &initial) = 0;
};

// The dialogs of the desktop: QFileDialog and QFontDialog, modal to parent (which may be null or
// go away before a call). The open dialog starts in the folder of the files chosen last.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    QStringList openFiles(const QStringList &nameFilters) override;
    FontChoice chooseFont(const QFont &initial) override;

private:
    QPointer<QWidget> m_parent;
    QString m_lastFolder;
};

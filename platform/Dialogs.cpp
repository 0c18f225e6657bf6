// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

QtDialogs::QtDialogs(QWidget *parent) : m_parent(parent) {}

QStringList QtDialogs::openFiles(const QStringList &nameFilters)
{
    // Only the filters' names are shown ("Media files"), their patterns stay behind them.
    // Given no folder, Qt's dialog starts where any of its dialogs was last: in the skin's folder
    // after a skin was chosen. Before files were added, the home folder.
    const QString start = m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder;
    const QStringList paths = QFileDialog::getOpenFileNames(
        m_parent, QString(), start, nameFilters.join(QStringLiteral(";;")), nullptr,
        QFileDialog::HideNameFilterDetails);
    if (!paths.isEmpty())
        m_lastFolder = QFileInfo(paths.constFirst()).absolutePath();
    return paths;
}

QStringList QtDialogs::openFilesApart(const QStringList &nameFilters)
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        m_parent, QString(), m_lastApartFolder, nameFilters.join(QStringLiteral(";;")), nullptr,
        QFileDialog::HideNameFilterDetails);
    if (!paths.isEmpty())
        m_lastApartFolder = QFileInfo(paths.constFirst()).absolutePath();
    return paths;
}

namespace {

QIcon colourSwatch(const QColor &colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    return QIcon(swatch);
}

// The font as the dialog can show it: a name only a substitute draws ("굴림체", drawn by a Nanum
// face) is not among the dialog's faces, which would open on another one; so the face that
// draws it, at its size in points.
QFont fontAsDrawn(const QFont &font)
{
    const QFontInfo drawn(font);
    QFont shown = font;
    shown.setFamilies({drawn.family()});
    if (shown.pointSize() <= 0)
        shown.setPointSize(drawn.pointSize());
    return shown;
}

bool sameChoice(const QFont &a, const QFont &b)
{
    return a.family() == b.family() && a.pointSize() == b.pointSize() && a.weight() == b.weight()
        && a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

// The dialog's sample line, in the program's language: Korean as well as Latin letters.
void showKoreanSample(QFontDialog &dialog)
{
    for (auto *sample : dialog.findChildren<QLineEdit *>()) {
        if (qobject_cast<QGroupBox *>(sample->parentWidget())) {
            sample->setText(QStringLiteral("가나다 AaBbYyZz"));
            sample->setCursorPosition(0);
        }
    }
}

} // namespace

Dialogs::FontChoice QtDialogs::chooseFont(const QFont &initial, const QColor &initialColour)
{
    // Qt's own font dialog (not the desktop's), so that a colour button can join its buttons:
    // the caption colour is part of the caption font.
    const QFont shown = fontAsDrawn(initial);
    QFontDialog dialog(shown, m_parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    showKoreanSample(dialog);
    QColor colour = initialColour;
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        QPushButton *colourButton =
            buttons->addButton(QStringLiteral("글자색..."), QDialogButtonBox::ActionRole);
        colourButton->setObjectName(QStringLiteral("colourButton"));
        colourButton->setIcon(colourSwatch(colour));
        QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
            const QColor chosen = QColorDialog::getColor(colour, &dialog);
            if (chosen.isValid()) {
                colour = chosen;
                colourButton->setIcon(colourSwatch(colour));
            }
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return {initial, false, initialColour};
    // OK on the font as shown keeps the font as it was, under its own name.
    const QFont chosen = dialog.selectedFont();
    return {sameChoice(chosen, shown) ? initial : chosen, true, colour};
}

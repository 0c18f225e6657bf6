#include "Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPixmap>
#include <QPushButton>

QtDialogs::QtDialogs(QWidget *parent) : m_parent(parent) {}

QStringList QtDialogs::openFiles(const QStringList &nameFilters)
{
    // Only the filters' names are shown ("Media files"), their patterns stay behind them.
    const QStringList paths = QFileDialog::getOpenFileNames(
        m_parent, QString(), m_lastFolder, nameFilters.join(QStringLiteral(";;")), nullptr,
        QFileDialog::HideNameFilterDetails);
    if (!paths.isEmpty())
        m_lastFolder = QFileInfo(paths.constFirst()).absolutePath();
    return paths;
}

namespace {

QIcon colourSwatch(const QColor &colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    return QIcon(swatch);
}

} // namespace

Dialogs::FontChoice QtDialogs::chooseFont(const QFont &initial, const QColor &initialColour)
{
    // Qt's own font dialog (not the desktop's), so that a colour button can join its buttons:
    // the caption colour is part of the caption font.
    QFontDialog dialog(initial, m_parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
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
    return {dialog.selectedFont(), true, colour};
}

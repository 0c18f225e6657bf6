#include "Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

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

Dialogs::FontChoice QtDialogs::chooseFont(const QFont &initial)
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, initial, m_parent);
    return {accepted ? font : initial, accepted};
}

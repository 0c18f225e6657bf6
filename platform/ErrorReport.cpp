// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

// The window the box stands over: the dialog the user is in, else the program's window the
// user is in, else the program's main window (a shown window that ends the program when it
// closes). Floating tool windows (captions, bars) are passed over.
QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    const auto isMainKind = [](QWidget *w) {
        return w && w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose)
            && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
    };
    if (QWidget *active = QApplication::activeWindow(); isMainKind(active))
        return active;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (isMainKind(w))
            return w;
    }
    return nullptr;
}

} // namespace

void MessageBoxErrorReport::report(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, ownerWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MessageBoxErrorReport::reportWithoutWaiting(const QString &message)
{
    auto *box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                                QMessageBox::Ok, ownerWindow());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

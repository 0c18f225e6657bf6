#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxErrorReport::report(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ErrorReport.h"

#include <QStringList>

// An error report that keeps each message in a list the test owns, in place of the message box:
//   Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&messages));
class RecordingReport : public ErrorReport {
public:
    explicit RecordingReport(QStringList *messages) : m_messages(messages) {}
    void report(const QString &message) override { m_messages->append(message); }

private:
    QStringList *m_messages;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where an error that an operation does not handle ends up: shown to the user, after which the
// program goes on. The application object owns one; tests install their own to observe reports.
class ErrorReport {
public:
    virtual ~ErrorReport() = default;
    // Called on the UI thread. Must not throw.
    virtual void report(const QString &message) = 0;
    // The same for a report the program need not wait on (a file that cannot be played, while
    // the list plays on): it returns at once, and the report stays until the user is done with
    // it. As report() unless a report can do that.
    virtual void reportWithoutWaiting(const QString &message) { report(message); }
};

// Shows each report in an error message box titled with the application's name, over the
// program's window the user is in (its main window when none is active): modal, returning
// when the user closes it, or (reportWithoutWaiting) left open while the program goes on.
class MessageBoxErrorReport : public ErrorReport {
public:
    void report(const QString &message) override;
    void reportWithoutWaiting(const QString &message) override;
};

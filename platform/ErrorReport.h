#pragma once

#include <QString>

// Where an error that an operation does not handle ends up: shown to the user, after which the
// program goes on. The application object owns one; tests install their own to observe reports.
class ErrorReport {
public:
    virtual ~ErrorReport() = default;
    // Called on the UI thread. Must not throw.
    virtual void report(const QString &message) = 0;
};

// Shows each report in a modal error message box titled with the application's name, over the
// program's window the user is in (its main window when none is active).
class MessageBoxErrorReport : public ErrorReport {
public:
    void report(const QString &message) override;
};

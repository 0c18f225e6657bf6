// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ErrorReport.h"

#include <QApplication>

#include <functional>
#include <memory>

// The application object of both programs.
//
// An exception that leaves an event handler is caught at the event loop's boundary and handed to
// the error report (by default a message box); the event is dropped and the program goes on.
// Construct it after preferX11Platform(). It sets LC_NUMERIC to "C", which libmpv needs.
class TerminationSignals;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    // The report every unhandled error goes to. Never null.
    ErrorReport &errorReport() const { return *m_report; }
    // Replaces the report (tests install a recording one). Null restores the message box.
    void setErrorReport(std::unique_ptr<ErrorReport> report);

    // Runs startUp, then the event loop. An exception from startUp is reported the same way and
    // the result is 1; otherwise the event loop's exit status.
    int run(const std::function<void()> &startUp);

    // From now on SIGTERM, SIGHUP and SIGINT (shutdown and logout, a closed terminal, Ctrl+C)
    // run `close`, the program's close command as its close button runs it (the programs write
    // their settings there); then every running event loop ends, a dialog's too, and run()
    // returns 0. A second signal ends the program at once (TerminationSignals.h). Call once
    // before run(); `close` may be empty, and must not outlive what it closes. UI thread.
    void closeOnTerminationSignals(std::function<void()> close);

    // Qt's X11 platform ends the program with exit(1) as soon as it finds its connection to the
    // X server broken (the server died, the session ended badly): no window closes, and nothing
    // runs the program's close. From now until run() returns, an end by exit() runs `save` first
    // (from exit, once), so that what the program keeps at close is kept. While `save` runs,
    // reports go to stderr (no window can show). `save` must not outlive what it saves.
    // UI thread.
    void saveWhenTheDisplayIsLost(std::function<void()> save);

    bool notify(QObject *receiver, QEvent *event) override;

    // The Application in use, or null when the application object is another class.
    static Application *instance();

private:
    void endOnSignal();
    static void saveForLostDisplay();

    std::unique_ptr<ErrorReport> m_report;
    TerminationSignals *m_signals = nullptr;
    std::function<void()> m_closeOnSignal;
    std::function<void()> m_saveOnLostDisplay;
    bool m_ending = false;
};

// Reports message through the running Application's error report; on stderr when there is none.
void reportError(const QString &message);
// The same through the report's reportWithoutWaiting: the program goes on at once.
void reportErrorWithoutWaiting(const QString &message);

// The text of the exception being handled (inside a catch block).
QString currentExceptionMessage();

// False when the window system the application would use cannot be reached (X11 without a
// DISPLAY), so that a program can say so rather than abort in the application's constructor.
bool canOpenDisplay();

// Both programs place their own top-level windows, which a Wayland session does not let them
// do: on such a session they run through XWayland, unless the user chose a platform.
// Call before the application object is made.
void preferX11Platform();

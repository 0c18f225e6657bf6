// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "TerminationSignals.h"

#include <QThread>
#include <QtGlobal>

#include <cstdlib>

#include <clocale>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_report(std::make_unique<MessageBoxErrorReport>())
{
    // Must follow the QApplication constructor, which on Unix applies the user's locale and could
    // bring back a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
}

namespace {

Application *s_running = nullptr;   // the Application whose lost display is watched

// Where reports go when no window can show them.
class StandardErrorReport : public ErrorReport {
public:
    void report(const QString &message) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    }
};

} // namespace

Application::~Application()
{
    if (s_running == this)
        s_running = nullptr;
}

void Application::saveWhenTheDisplayIsLost(std::function<void()> save)
{
    m_saveOnLostDisplay = std::move(save);
    s_running = this;
}

void Application::saveForLostDisplay()
{
    Application *app = s_running;
    // The windows and the list belong to the UI thread: an exit() on another thread saves nothing.
    if (!app || !app->m_saveOnLostDisplay || QThread::currentThread() != app->thread())
        return;
    const std::function<void()> save = std::exchange(app->m_saveOnLostDisplay, {});
    std::fprintf(stderr, "%s: the connection to the X server broke; saving before the end\n",
                 qPrintable(applicationName()));
    app->m_report = std::make_unique<StandardErrorReport>();
    try {
        save();
    } catch (...) {
        app->m_report->report(currentExceptionMessage());
    }
}

void Application::setErrorReport(std::unique_ptr<ErrorReport> report)
{
    m_report = report ? std::move(report) : std::make_unique<MessageBoxErrorReport>();
}

int Application::run(const std::function<void()> &startUp)
{
    try {
        startUp();
    } catch (...) {
        m_report->report(currentExceptionMessage());
        return 1;
    }
    // exit() runs what was registered with atexit and destroys static objects in the reverse
    // order: registered once the program is up, the save runs before what the program made
    // and uses is gone.
    static const bool atExit = std::atexit(&Application::saveForLostDisplay) == 0;
    (void)atExit;
    // A signal handled inside a dialog of the start-up has closed the program already.
    const int status = m_ending ? 0 : exec();
    // The program has closed as it does: nothing to save at the end.
    m_saveOnLostDisplay = {};
    return status;
}

void Application::closeOnTerminationSignals(std::function<void()> close)
{
    // Stored before the check below, so a later call replaces the action without connecting the
    // signal twice.
    m_closeOnSignal = std::move(close);
    if (m_signals)
        return;
    m_signals = new TerminationSignals(this);
    connect(m_signals, &TerminationSignals::received, this, &Application::endOnSignal);
}

void Application::endOnSignal()
{
    if (m_ending)
        return;
    // Set before the close action runs, so a signal delivered while that action is still busy
    // returns at once. It also stays set for run(), because exit() does not stop an event loop
    // that starts later.
    m_ending = true;
    if (m_closeOnSignal)
        m_closeOnSignal();
    exit(0);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        m_report->report(currentExceptionMessage());
        // The exception must not travel on through Qt's event loop; true reports the event as
        // handled.
        return true;
    }
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void reportError(const QString &message)
{
    if (Application *app = Application::instance())
        app->errorReport().report(message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

void reportErrorWithoutWaiting(const QString &message)
{
    if (Application *app = Application::instance())
        app->errorReport().reportWithoutWaiting(message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

QString currentExceptionMessage()
{
    try {
        // Rethrows the current exception to learn its type. With none being handled, this would
        // end the program through std::terminate.
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void preferX11Platform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland)
        qputenv("QT_QPA_PLATFORM", "xcb");
}

bool canOpenDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Only xcb, or no choice at all, depends on DISPLAY. The prefix test also accepts options
    // after the name.
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

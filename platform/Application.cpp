#include "Application.h"

#include "TerminationSignals.h"

#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_report(std::make_unique<MessageBoxErrorReport>())
{
    std::setlocale(LC_NUMERIC, "C");
}

Application::~Application() = default;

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
    // A signal handled inside a dialog of the start-up has closed the program already.
    return m_ending ? 0 : exec();
}

void Application::closeOnTerminationSignals(std::function<void()> close)
{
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
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenSaverCommands.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kXdgScreenSaver = QStringLiteral("xdg-screensaver");
const QString kXScreenSaverCommand = QStringLiteral("xscreensaver-command");

QString windowArgument(quintptr windowId)
{
    return QStringLiteral("0x") + QString::number(windowId, 16);
}

} // namespace

ScreenSaverCommands::ScreenSaverCommands(int heartbeatMs, QObject *parent) : QObject(parent)
{
    m_heartbeat.setInterval(heartbeatMs);
    connect(&m_heartbeat, &QTimer::timeout, this, &ScreenSaverCommands::deactivateXScreenSaver);
}

ScreenSaverCommands::~ScreenSaverCommands()
{
    setInhibited(false, 0);
}

void ScreenSaverCommands::run(const QString &program, const QStringList &arguments)
{
    // Looked up each time: installed or removed while the program runs. Not waited for; the
    // commands end by themselves (xdg-screensaver's suspend leaves a watcher of the window).
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // "no screensaver is running" every half minute is nothing for the terminal.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

void ScreenSaverCommands::setInhibited(bool on, quintptr windowId)
{
    if (on == m_on)
        return;
    m_on = on;
    if (on) {
        if (windowId) {
            m_suspendedWindow = windowId;
            run(kXdgScreenSaver, {QStringLiteral("suspend"), windowArgument(windowId)});
        }
        deactivateXScreenSaver();
        m_heartbeat.start();
        return;
    }
    m_heartbeat.stop();
    if (m_suspendedWindow) {
        run(kXdgScreenSaver, {QStringLiteral("resume"), windowArgument(m_suspendedWindow)});
        m_suspendedWindow = 0;
    }
}

void ScreenSaverCommands::deactivateXScreenSaver()
{
    run(kXScreenSaverCommand, {QStringLiteral("-deactivate")});
}

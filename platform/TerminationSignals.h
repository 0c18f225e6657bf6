// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (shutdown, logout, kill), SIGHUP (the terminal went away) and SIGINT (Ctrl+C) as
// requests to end the program, delivered on the UI thread: the signal handler only writes the
// signal's number into a pipe, which the event loop watches, so nothing runs inside the handler
// that a signal may not run.
//
// Once one of these signals has come, a second one ends the program at once, as the signal would
// by default (a program stuck in its clean-up can still be stopped).
// One per process; made, used and destroyed on the UI thread. Destroying it restores the
// signals' previous handling.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or the handlers could not be set up (the signals then keep their
    // default handling).
    bool isActive() const { return m_notifier != nullptr; }

signals:
    // The number of the signal received.
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};

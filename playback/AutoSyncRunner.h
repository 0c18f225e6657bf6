// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AutoSync.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

// Runs the automatic sync of one film in the background, so the film plays on and the UI
// never waits: the work runs on a thread of its own; progress and the result come back on the
// UI thread as signals. One run at a time; cancel() or a new start drops the run before, whose
// result then never comes. The destructor stops and waits for the thread (the work looks at
// its stop flag every few milliseconds).
class AutoSyncRunner : public QObject {
    Q_OBJECT
public:
    explicit AutoSyncRunner(QObject *parent = nullptr);
    ~AutoSyncRunner() override;

    bool running() const { return m_run != nullptr; }
    void start(const QString &mediaPath, const CaptionTable &captions);
    void cancel();

signals:
    void progressed(int percent);
    void finished(const AutoSyncResult &result);

private:
    struct Run {
        std::atomic<bool> stop{false};
        std::atomic<int> permille{0};
        std::thread thread;
    };
    void finish(Run *run, const AutoSyncResult &result);

    std::unique_ptr<Run> m_run;
    std::vector<std::unique_ptr<Run>> m_dropped;  // stopped, their threads not yet joined
    QTimer m_progress;
    int m_lastPercent = -1;
};

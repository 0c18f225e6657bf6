// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoSyncRunner.h"

#include "SyncModuleLoader.h"

#include <QMetaObject>

// Runs one sync at a time on a std::thread and brings its result to the UI thread through a queued
// call to finish(). The two threads share the atomics of a Run: the worker is given the stop flag
// and writes the progress, which a timer polls. A cancelled Run moves to m_dropped and stays alive
// until its thread is joined, in finish() or the destructor.
AutoSyncRunner::AutoSyncRunner(QObject *parent) : QObject(parent)
{
    m_progress.setInterval(250);
    connect(&m_progress, &QTimer::timeout, this, [this] {
        if (!m_run)
            return;
        // 437 permille is reported as 43 percent.
        const int percent = m_run->permille.load() / 10;
        if (percent != m_lastPercent) {
            m_lastPercent = percent;
            emit progressed(percent);
        }
    });
}

AutoSyncRunner::~AutoSyncRunner()
{
    cancel();
    for (auto &run : m_dropped)
        if (run->thread.joinable())
            run->thread.join();
}

void AutoSyncRunner::start(const QString &mediaPath, const CaptionTable &captions)
{
    cancel();
    auto run = std::make_unique<Run>();
    Run *raw = run.get();
    // -1 matches no percentage, so the first tick reports even 0.
    m_lastPercent = -1;
    raw->thread = std::thread([this, raw, mediaPath, captions] {
        // The module loads here, off the UI thread, the first time.
        QString why;
        const auto autoSync = SyncModuleLoader::autoSync(&why);
        AutoSyncResult result;
        if (autoSync) {
            result = autoSync(mediaPath, captions, raw->stop, [raw](double part) {
                raw->permille.store(int(part * 1000));
            });
        } else {
            result.outcome = AutoSyncResult::Outcome::NoSound;
            result.reason = why;
        }
        QMetaObject::invokeMethod(this, [this, raw, result] { finish(raw, result); }, Qt::QueuedConnection);
    });
    m_run = std::move(run);
    m_progress.start();
}

void AutoSyncRunner::cancel()
{
    m_progress.stop();
    if (!m_run)
        return;
    m_run->stop.store(true);
    // Kept, not destroyed: the worker still uses it, and destroying a joinable std::thread ends
    // the program.
    m_dropped.push_back(std::move(m_run));
}

void AutoSyncRunner::finish(Run *run, const AutoSyncResult &result)
{
    // The thread has ended its work: join it (at once), and forget runs dropped before.
    for (auto it = m_dropped.begin(); it != m_dropped.end();) {
        if ((*it).get() == run) {
            (*it)->thread.join();
            it = m_dropped.erase(it);
            return;
        }
        ++it;
    }
    if (!m_run || m_run.get() != run)
        return;
    m_run->thread.join();
    // Cleared before the signal, so a slot may call start() again.
    m_run.reset();
    m_progress.stop();
    emit finished(result);
}

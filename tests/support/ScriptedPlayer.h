// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MediaPlayer.h"

#include <QStringList>

// A media player whose time the test sets: nothing plays by itself. It records what was asked
// of it in `calls`; opening a file leaves it playing at position 0 with the duration the test
// gave, and the test raises the events (newStream(), endOfStream(), error()).
class ScriptedPlayer : public MediaPlayer {
public:
    QString FileName() const override { return m_fileName; }
    void setFileName(const QString &path) override
    {
        calls << "FileName=" + path;
        m_fileName = path;
        errorDescription.clear();
        position = 0;
        state = 2;
    }
    // Recorded as "FileName=<path>@<seconds>" when it starts part-way.
    void setFileNameAt(const QString &path, double startSeconds) override
    {
        setFileName(path);
        if (startSeconds > 0) {
            calls.last() += QStringLiteral("@%1").arg(startSeconds);
            position = startSeconds;
        }
    }
    QString SAMIFileName() const override { return m_samiFileName; }
    void setSAMIFileName(const QString &path) override
    {
        calls << "SAMIFileName=" + path;
        m_samiFileName = path;
    }
    double CurrentPosition() const override { return position; }
    void setCurrentPosition(double seconds) override
    {
        calls << QStringLiteral("CurrentPosition=%1").arg(seconds);
        position = seconds;
    }
    double Duration() const override { return duration; }
    int PlayState() const override { return state; }
    int Volume() const override { return volume; }
    void setVolume(int v) override
    {
        calls << QStringLiteral("Volume=%1").arg(v);
        volume = v;
    }
    bool Mute() const override { return mute; }
    void setMute(bool on) override
    {
        calls << QStringLiteral("Mute=%1").arg(on);
        mute = on;
    }
    void Play() override { calls << "Play"; state = 2; }
    void Pause() override { calls << "Pause"; state = 1; }
    void Stop() override { calls << "Stop"; state = 0; }
    QString ErrorDescription() const override { return errorDescription; }

    void newStream() { if (OnNewStream) OnNewStream(); }
    void endOfStream() { if (OnEndOfStream) OnEndOfStream(0); }
    // The file written last cannot be played, for this reason.
    void error(const QString &reason)
    {
        state = 0;
        errorDescription = reason;
        if (OnError)
            OnError();
    }

    double position = 0;
    double duration = 0;
    int state = 0;
    int volume = 0;
    bool mute = false;
    QString errorDescription;
    QStringList calls;

private:
    QString m_fileName;
    QString m_samiFileName;
};

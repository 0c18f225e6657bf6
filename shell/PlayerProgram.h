// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"
#include "ProgramCore.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class xMediaPlayer;

// A player program: its core, which the program makes on its main window and gives its parts,
// and what the desktop reaches besides (CommandDesktopPlayer): its main window, its player
// control, the command its play button runs, and the position and volume bars the user sees.
// A program lets its core go first as it goes: the core deletes the windows. UI thread only.
class PlayerProgram {
public:
    explicit PlayerProgram(const QString &settingsPath) : m_settingsPath(settingsPath) {}
    virtual ~PlayerProgram() = default;

    const QString &settingsPath() const { return m_settingsPath; }

    ProgramCore &core() { return *m_core; }
    const ProgramCore &core() const { return *m_core; }
    PlayList &playList() { return m_core->playList(); }
    const PlayList &playList() const { return m_core->playList(); }
    PlaybackOperations &operations() { return m_core->operations(); }
    PlayerCommands &commands() { return m_core->commands(); }
    // Files named on the command line: added to the play list (PlayList::addNamedFiles); the
    // first of them that was added plays at once.
    void openFiles(const QStringList &paths) { m_core->openFiles(paths); }
    // Runs a command as the windows' inputs do (window commands included).
    void run(Command command) { m_core->run(command); }

    // The main (video) window.
    virtual QWidget &mainWindow() = 0;
    virtual const xMediaPlayer &control() const = 0;
    // The command the program's play button runs (orba resumes a paused file).
    virtual Command playCommand() const = 0;
    // The bars as DesktopPlayer moves and reads them.
    virtual void movePositionBar(int seconds) = 0;
    virtual void moveVolumeBar(int volume) = 0;
    virtual int volumeBarValue() const = 0;

protected:
    const QString m_settingsPath;
    std::unique_ptr<ProgramCore> m_core;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramCore.h"

#include "AfterFirstExpose.h"
#include "Application.h"
#include "CaptionInVideo.h"
#include "CaptionWindow.h"
#include "Dialogs.h"
#include "DroppedPaths.h"
#include "FormAndListSettings.h"
#include "FramedWindow.h"
#include "IniFile.h"
#include "PlaybackOperations.h"
#include "WindowSystemChecks.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// A click on the caption text makes the caption window the active one; the keys typed then,
// other than the "+" and "-" it may take itself, are the video's: Space still pauses, the
// arrows still seek.
class KeysToMainWindow : public QObject {
public:
    // The filter is a child of the widget it watches and is deleted with it, so start() can make
    // it with new and keep no pointer.
    KeysToMainWindow(QWidget *from, QWidget *to) : QObject(from), m_to(to) { from->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only presses are handed over; releases stay with the caption window. m_to turns null
        // when the main window goes, and the keys are then left alone.
        if (event->type() != QEvent::KeyPress || !m_to)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QLatin1String("+") || key->text() == QLatin1String("-"))
            return false;
        QKeyEvent handed(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                         ushort(key->count()));
        // sendEvent delivers before it returns, so an event on the stack is enough. Returning true
        // afterwards keeps the caption window from handling the same key as well.
        QApplication::sendEvent(m_to, &handed);
        return true;
    }

private:
    QPointer<QWidget> m_to;
};

// The stored list is read at the latest this long after start-up, window or not.
constexpr int kLatestListReadMs = 300;

} // namespace

ProgramCore::ProgramCore(FramedWindow &mainWindow, Dialogs *dialogs)
    : m_mainWindow(mainWindow), m_dialogs(dialogs)
{
    // m_dialogs is what the rest of the core uses, whoever owns the object; m_desktopDialogs is
    // filled only when the caller gave none.
    if (!m_dialogs) {
        m_desktopDialogs = std::make_unique<QtDialogs>(&mainWindow);
        m_dialogs = m_desktopDialogs.get();
    }
    connect(&mainWindow, &FramedWindow::commandRequested, this, &ProgramCore::run);
    connect(&mainWindow, &FramedWindow::filesDropped, this, &ProgramCore::dropFiles);
}

ProgramCore::~ProgramCore()
{
    // Disconnecting comes before anything is torn down, since a window may still emit while the
    // parts below go, and its signal would then land in a half-destroyed core.
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        if (window)
            QObject::disconnect(window.data(), nullptr, this, nullptr);
    // The operations hold on to the control and the windows: they go first.
    m_commands.reset();
    // The reverse of the order in start(): the command table was built on references to the
    // caption commands and the operations, so it goes before them.
    m_captionCommands.reset();
    m_operations.reset();
    // A window that went earlier, for instance as the child of one deleted before it, has left its
    // QPointer null, and deleting null does nothing; no window is deleted twice.
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        delete window.data();
}

void ProgramCore::readListLater(IniFile ini)
{
    // The stamp must be taken before ini is moved into the reader below. It belongs to the
    // contents that reader will parse, so listToSave can notice a save made after the load.
    m_settingsStamp = ini.loadedStamp();
    m_playList.addEntriesLater([ini = std::move(ini)] { return readPlayListEntries(ini); });
}

QStringList ProgramCore::listToSave(const QString &settingsPath) const
{
    const QStringList ours = m_playList.entries();
    // An unchanged stamp means nobody else has saved, so the list goes out as it is. Merging here
    // too would bring back entries the user has just removed.
    if (fileStampOf(settingsPath) == m_settingsStamp)
        return ours;
    IniFile stored;
    if (!stored.load(settingsPath))
        return ours;   // the save reports it
    // With A, B here and A, C stored by the other program, the result is A, B, C.
    return withEntriesStoredMeanwhile(ours, readPlayListEntries(stored));
}

void ProgramCore::listSaved(const QString &settingsPath)
{
    // Without the new stamp the program's own save would look like another's, and the next save
    // would merge back entries removed in between.
    m_settingsStamp = fileStampOf(settingsPath);
}

// Call it once, after the windows are made. The operations come first, then the caption commands,
// then the command table, which takes references to both; the status sink and the handlers are
// moved out of parts on the way.
void ProgramCore::start(Parts parts)
{
    // Playback's reports (a file that cannot be played, caption errors) leave the box open
    // while the list plays on.
    m_operations = std::make_unique<PlaybackOperations>(parts.player, m_playList, parts.view, parts.traits,
                                                        &reportErrorWithoutWaiting);
    if (!parts.resumePositionsFile.isEmpty())
        m_operations->keepResumePositions(parts.resumePositionsFile);
    // Where floating windows are not honoured, the caption window is held off the screen and the
    // caption is drawn over the video widget instead. Without a video widget the caption window
    // stays as it is.
    if (parts.videoWidget && !floatingWindowsHonoured()) {
        parts.captionWindow.holdOffScreen(true);
        new CaptionInVideo(parts.captionWindow, *parts.videoWidget);
    }
    m_captionCommands = std::make_unique<CaptionCommands>(parts.captionWindow, parts.captionHost, *m_dialogs,
                                                          std::move(parts.status));
    new KeysToMainWindow(&parts.captionWindow, &m_mainWindow);
    m_captionCommands->setCaptionMenuItem(parts.captionMenuItem);
    m_captionCommands->setOutlineMenuItem(parts.outlineMenuItem);
    // From here on m_commands is set, and run(), openFiles() and dropFiles() begin to have an
    // effect.
    m_commands = std::make_unique<PlayerCommands>(*m_operations, m_playList, *m_captionCommands, *m_dialogs);
    m_commands->setWindowHandler(std::move(parts.windowCommands));
    m_commands->setSaveSettings(std::move(parts.save));
    callAfterFirstExpose(this, kLatestListReadMs, [this] { m_playList.settle(); });
}

void ProgramCore::ownWindows(std::initializer_list<QWidget *> windows)
{
    for (QWidget *window : windows) {
        m_windows.emplace_back(window);
        // The main window's drops already arrive through the filesDropped connection made in the
        // constructor; taking them here as well would handle each drop twice.
        if (window != &m_mainWindow)
            takeDropsOf(window, [this](const QStringList &paths) { dropFiles(paths); });
    }
}

void ProgramCore::run(Command command)
{
    // Null before start() and again once the destructor has reset it; a command arriving then is
    // discarded, not queued.
    if (m_commands)
        m_commands->run(command);
}

void ProgramCore::openFiles(const QStringList &paths)
{
    if (m_commands)
        m_commands->openFiles(paths);
}

void ProgramCore::dropFiles(const QStringList &paths)
{
    if (m_commands)
        m_commands->WmDropFiles(paths);
}

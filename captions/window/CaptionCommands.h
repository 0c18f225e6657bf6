// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CaptionWindow;
class Dialogs;
class QAction;

// The program's side of the caption commands: what "captions on" means, how a position step
// moves the window, and what follows a change of height or a drag. Each program supplies its
// own (the skinned player keeps a flag and a bottom distance, the classic one uses the
// window's visibility and its own placement).
class CaptionHost {
public:
    virtual ~CaptionHost() = default;
    // Whether captions are on, as ToggleCaptions decides and its check mark shows.
    virtual bool captionsOn() const = 0;
    virtual void setCaptionsOn(bool on) = 0;
    // One step of the position commands: up for +1, down for -1.
    virtual void stepCaptionPosition(int direction) = 0;
    // The caption window's height changed by a layout command.
    virtual void captionHeightChanged() = 0;
    // The user dragged the caption text (the window has moved vertically).
    virtual void captionDragged() = 0;
};

// The caption style commands of both programs, on one caption window. Every input that runs a
// command (menu item, button, key, wheel) calls the one method named after it. Each command
// reports its status text to the status sink; a program that shows none leaves it empty.
// Nothing is limited: sizes, heights and distances change without bounds.
//
// The commands react to the window's own inputs (the caption drag, and the wheel and keys of a
// window that takes them). The window, host and dialogs must outlive this object. UI thread.
class CaptionCommands : public QObject {
    Q_OBJECT
public:
    using StatusSink = std::function<void(const QString &)>;

    CaptionCommands(CaptionWindow &window, CaptionHost &host, Dialogs &dialogs,
                    StatusSink status = {});

    // The checkable menu item whose mark ToggleCaptions keeps: checked exactly when the
    // captions are now on. Set at start-up: the mark is set then, whatever the captions' state.
    // The item may be null or go away; it is not owned.
    void setCaptionMenuItem(QAction *mainmnuCaption);
    // The checkable menu item whose mark ToggleCaptionOutline keeps: checked exactly while the
    // outline is on, from now on. Not owned; may be null or go away.
    void setOutlineMenuItem(QAction *item);

    // "자막 감추기" when it switched captions off, "자막 보이기" when on.
    void ToggleCaptions();
    // Label font size one point up or down; "자막크기: <size>".
    void CaptionFontLarger();
    void CaptionFontSmaller();
    // The font dialog, starting from the label's font and colour; the chosen font and colour go
    // to the label, a cancel changes nothing. "자막폰트:<name> 자막크기: <size>", after a cancel too.
    void CaptionFontSelect();
    // The caption text's outline off when on, on when off; "자막 테두리 감추기" when it switched
    // the outline off, "자막 테두리 보이기" when on.
    void ToggleCaptionOutline();
    // One position step up or down; "자막위치 조금위로" / "자막위치 조금 아래로".
    void CaptionPositionUp();
    void CaptionPositionDown();
    // Window height one pixel more or less; "자막 레이아웃 조금 크게" / "자막 레이아웃 조금 작게".
    void CaptionLayoutPlus();
    void CaptionLayoutMinus();

private:
    void captionDragged();
    void layout(int delta, const QString &status);
    void report(const QString &text) const;

    CaptionWindow &m_window;
    CaptionHost &m_host;
    Dialogs &m_dialogs;
    StatusSink m_status;
    QPointer<QAction> m_menuItem;
    QPointer<QAction> m_outlineItem;
};

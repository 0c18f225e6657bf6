// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionCommands.h"

#include "CaptionWindow.h"
#include "Dialogs.h"

#include <QAction>

// Carries out the caption commands: each changes a setting through the window or the host, then
// hands a Korean status line to the sink through report(). Requests coming from the window as
// signals run the same methods as direct calls, so both give the same effect and status. Caption
// visibility and position go through the host, font and outline through the window, and a height
// change involves both. The two menu items are optional and mirror state held elsewhere.
CaptionCommands::CaptionCommands(CaptionWindow &window, CaptionHost &host, Dialogs &dialogs,
                                 StatusSink status)
    : m_window(window), m_host(host), m_dialogs(dialogs), m_status(std::move(status))
{
    connect(&window, &CaptionWindow::captionDragged, this, &CaptionCommands::captionDragged);
    connect(&window, &CaptionWindow::fontLargerRequested, this, &CaptionCommands::CaptionFontLarger);
    connect(&window, &CaptionWindow::fontSmallerRequested, this, &CaptionCommands::CaptionFontSmaller);
    connect(&window, &CaptionWindow::layoutPlusRequested, this, &CaptionCommands::CaptionLayoutPlus);
    connect(&window, &CaptionWindow::layoutMinusRequested, this, &CaptionCommands::CaptionLayoutMinus);
}

void CaptionCommands::setCaptionMenuItem(QAction *mainmnuCaption)
{
    // Null is accepted: the toggle then works without a check mark to update.
    m_menuItem = mainmnuCaption;
    if (m_menuItem) {
        m_menuItem->setCheckable(true);
        m_menuItem->setChecked(true);
    }
}

void CaptionCommands::setOutlineMenuItem(QAction *item)
{
    m_outlineItem = item;
    if (m_outlineItem) {
        m_outlineItem->setCheckable(true);
        // The check mark starts from the window's present outline setting.
        m_outlineItem->setChecked(m_window.captionOutline());
    }
}

void CaptionCommands::ToggleCaptions()
{
    m_host.setCaptionsOn(!m_host.captionsOn());
    // Read back from the host, so the check mark and the status show the state it actually holds
    // after the request.
    const bool on = m_host.captionsOn();
    // setChecked() emits toggled() but not triggered(), so an item wired through triggered() does
    // not run this command again.
    if (m_menuItem)
        m_menuItem->setChecked(on);
    report(on ? QStringLiteral("자막 보이기") : QStringLiteral("자막 감추기"));
}

void CaptionCommands::CaptionFontLarger()
{
    m_window.setCaptionFontSize(m_window.captionFontSize() + 1);
    // Shows the size the window reports after the change, not the size asked for.
    report(QStringLiteral("자막크기: %1").arg(m_window.captionFontSize()));
}

void CaptionCommands::CaptionFontSmaller()
{
    m_window.setCaptionFontSize(m_window.captionFontSize() - 1);
    report(QStringLiteral("자막크기: %1").arg(m_window.captionFontSize()));
}

void CaptionCommands::CaptionFontSelect()
{
    const Dialogs::FontChoice choice =
        m_dialogs.chooseFont(m_window.captionFont(), m_window.captionColour());
    // A cancelled dialog changes nothing, yet the status below still reports the current font and
    // size.
    if (choice.accepted) {
        m_window.setCaptionFont(choice.font);
        m_window.setCaptionColour(choice.colour);
    }
    report(QStringLiteral("자막폰트:%1 자막크기: %2")
               .arg(m_window.captionFontName())
               .arg(m_window.captionFontSize()));
}

void CaptionCommands::ToggleCaptionOutline()
{
    const bool on = !m_window.captionOutline();
    m_window.setCaptionOutline(on);
    if (m_outlineItem)
        m_outlineItem->setChecked(on);
    report(on ? QStringLiteral("자막 테두리 보이기") : QStringLiteral("자막 테두리 감추기"));
}

void CaptionCommands::CaptionPositionUp()
{
    m_host.stepCaptionPosition(+1);
    report(QStringLiteral("자막위치 조금위로"));
}

void CaptionCommands::CaptionPositionDown()
{
    m_host.stepCaptionPosition(-1);
    report(QStringLiteral("자막위치 조금 아래로"));
}

void CaptionCommands::CaptionLayoutPlus()
{
    layout(+1, QStringLiteral("자막 레이아웃 조금 크게"));
}

void CaptionCommands::CaptionLayoutMinus()
{
    layout(-1, QStringLiteral("자막 레이아웃 조금 작게"));
}

void CaptionCommands::layout(int delta, const QString &status)
{
    // The height is set before the host is told, so a host that reads it in captionHeightChanged()
    // gets the new value.
    m_window.setCaptionHeight(m_window.captionHeight() + delta);
    m_host.captionHeightChanged();
    report(status);
}

void CaptionCommands::captionDragged()
{
    m_host.captionDragged();
    report(QStringLiteral("자막 위치 변경"));
}

void CaptionCommands::report(const QString &text) const
{
    // Without a sink the message is dropped and the command still takes effect.
    if (m_status)
        m_status(text);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TitleBarPanel.h"

#include "ControlFactory.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// The desktop background colour of the classic desktops, which the logo text is drawn in.
const QColor desktopBackground(0x3a, 0x6e, 0xa5);

} // namespace

// The three window buttons are all made at x = 0 and lie on top of each other until layoutToWidth
// is called, which this constructor leaves to the owner.
TitleBarPanel::TitleBarPanel(QWidget *parent, CommandHandler run)
    : Panel(parent, QStringLiteral("panelTitleBar"), Raised)
{
    resize(width(), designHeight);
    QLabel *logo = makeLabel(this, "lblKelvoLogo", "KELVO2", {2, 6}, classicFont(true));
    // The palette is a copy, so the changed colour takes effect only once it is set back on the
    // label.
    QPalette logoInk = logo->palette();
    logoInk.setColor(QPalette::WindowText, desktopBackground);
    logo->setPalette(logoInk);

    const QFont font = classicFont();
    const CommandHandler &ask = run;
    onClick(makeSpeedButton(this, "btnList", "&List", {65, 4, 43, 17}, "Show or hide the play list", font),
            Command::ToggleListPanel, ask);
    onClick(makeSpeedButton(this, "btnCaption", "&Caption", {109, 4, 43, 17}, "Captions on or off", font),
            Command::ToggleCaptions, ask);
    onClick(makeSpeedButton(this, "btnFull", "&Full", {152, 4, 43, 17}, "Full screen", font),
            Command::EnterFullScreen, ask);
    onClick(makeSpeedButton(this, "btnHelp", "&Help", {195, 4, 43, 17}, "Online help", font),
            Command::OpenOnlineHelp, ask);
    m_minimise = makeGlyphButton(this, "btnMinWindow", u'0', {0, 4, 17, 17}, 12, "Minimize", font);
    m_maximise = makeGlyphButton(this, "btnMaxWindow", u'1', {0, 4, 17, 17}, 12, "Maximize or restore", font);
    m_close = makeGlyphButton(this, "btnCloseWindow", u'r', {0, 4, 17, 17}, 12, "Close", font);
    onClick(m_minimise, Command::MinimiseWindow, ask);
    onClick(m_maximise, Command::MaximiseOrRestore, ask);
    onClick(m_close, Command::CloseMainWindow, ask);
}

void TitleBarPanel::layoutToWidth(int width)
{
    resize(width, height());
    // The buttons are placed from right to left, each from the one just moved, so the order
    // matters. At width 400, with buttons 17 wide, close goes to 378, maximise to 360 and minimise
    // to 342.
    m_close->move(width - m_close->width() - 5, m_close->y());
    m_maximise->move(m_close->x() - m_maximise->width() - 1, m_maximise->y());
    m_minimise->move(m_maximise->x() - m_minimise->width() - 1, m_minimise->y());
}

void TitleBarPanel::showMaximised(bool maximised)
{
    setGlyph(m_maximise, maximised ? u'2' : u'1');
}

void TitleBarPanel::setMinimiseEnabled(bool enabled)
{
    m_minimise->setEnabled(enabled);
}

void TitleBarPanel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the event keeps it from passing on to the parent widget; the owner learns of the
    // press from the signal alone.
    event->accept();
    // A press reports the one button that caused it, whereas a move reports the whole set of
    // buttons held.
    emit mouseDown(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void TitleBarPanel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMove(event->buttons(), event->position().toPoint(), event->globalPosition().toPoint());
}

void TitleBarPanel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // On a release, buttons() no longer contains the button let go. With left and right held,
    // releasing the right one emits nothing; releasing the left one after it emits mouseUp.
    if (event->buttons() == Qt::NoButton)
        emit mouseUp();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloatingWindow.h"

#include "WindowManagerRequests.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

namespace {

bool isOpenDialog(const QWidget *widget)
{
    return widget->isWindow() && widget->windowType() == Qt::Dialog && widget->isVisible();
}

// Puts a shown dialog above the floating windows, which stay on top of everything else.
void keepDialogAbove(QWidget *dialog)
{
    // Asked once, a window manager keeps the dialog in the layer of the floating windows; the
    // raise puts it over those already there.
    askToStayOnTop(dialog->windowHandle());
    dialog->raise();
}

// While a dialog or box is open, each floating window shown goes below it. Raising the dialog
// alone is not enough: a window manager may take a modal dialog's raise for its parent window
// (openbox does), which leaves the floating windows over the dialog. So they go to the bottom of
// the layer they share with the dialogs instead, still over the video and every ordinary
// window, and the dialogs are raised as well.
void keepOpenDialogsAbove()
{
    QList<QWidget *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (isOpenDialog(widget))
            dialogs << widget;
    if (dialogs.isEmpty())
        return;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *floating = qobject_cast<FloatingWindow *>(widget);
        if (floating && floating->isVisible())
            askToLowerWithinLayer(floating->windowHandle());
    }
    for (QWidget *dialog : dialogs)
        keepDialogAbove(dialog);
}

// Sees every window of the program shown: a dialog or box goes above the floating windows once
// the window system has it on the screen.
class DialogWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->windowType() == Qt::Dialog)
                QMetaObject::invokeMethod(widget, &keepOpenDialogsAbove, Qt::QueuedConnection);
        }
        return false;
    }
};

void watchDialogs()
{
    static QPointer<QObject> watch;
    if (watch || !qApp)
        return;
    watch = new DialogWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace

FloatingWindow::FloatingWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Beside the program's main window: closing the main one ends the program, whatever these
    // show; and showing one never takes the keyboard from the window the user is in.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    watchDialogs();
}

void FloatingWindow::setOwner(QWidget *owner)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    if (m_ownerWindow)
        m_ownerWindow->removeEventFilter(this);
    m_owner = owner;
    m_ownerWindow = nullptr;
    m_ownerSeen = owner && owner->isVisible();
    if (!owner)
        return;
    owner->installEventFilter(this);
    watchOwnerWindow();
    followOwner();
}

void FloatingWindow::watchOwnerWindow()
{
    if (m_ownerWindow || !m_owner || !m_owner->windowHandle())
        return;
    m_ownerWindow = m_owner->windowHandle();
    m_ownerWindow->installEventFilter(this);
}

void FloatingWindow::holdOffScreen(bool on)
{
    m_heldOff = on;
    if (on)
        QWidget::setVisible(false);
    else if (m_shown)
        followOwner();
}

void FloatingWindow::setVisible(bool visible)
{
    m_shown = visible;
    // Minimised with its owner by the window manager, a transient window is left so: hidden
    // now and shown again, it would be mapped still marked minimised, and the window manager
    // would take the owner back down with it (a new stream while the video window is
    // minimised). What the program means is done when the owner is back (followOwner).
    if (!m_heldOff && ownerAway() && transientForOwner() && m_owner->isVisible() && isVisible())
        return;
    if (visible && (m_heldOff || ownerAway()))
        return;
    QWidget::setVisible(visible);
}

bool FloatingWindow::transientForOwner() const
{
    return m_ownerWindow && windowHandle() && windowHandle()->transientParent() == m_ownerWindow;
}

bool FloatingWindow::ownerAway() const
{
    if (!m_owner || !m_ownerSeen)
        return false;
    if (!m_owner->isVisible())
        return true;
    // Minimised, and really off the screen: without a window manager nothing minimises, and
    // the owner stays in sight whatever its state says.
    return (m_owner->windowState() & Qt::WindowMinimized) && m_ownerWindow
        && !m_ownerWindow->isExposed();
}

void FloatingWindow::followOwner()
{
    if (m_heldOff)
        return;
    const bool away = ownerAway();
    if (!m_shown) {
        // Hidden by the program while it was away with its owner.
        if (!away && isVisible())
            QWidget::setVisible(false);
        return;
    }
    if (away && isVisible()) {
        // A window transient for its owner is minimised with it by the window manager and comes
        // back with it. Hidden by hand as well, it would be mapped again marked minimised, which
        // takes the owner back down with it.
        if (transientForOwner() && m_owner->isVisible())
            return;
        QWidget::setVisible(false);
    }
    else if (!away && !isVisible())
        QWidget::setVisible(true);
}

bool FloatingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner || watched == m_ownerWindow) {
        switch (event->type()) {
        case QEvent::Show:
            m_ownerSeen = true;
            watchOwnerWindow();
            followOwner();
            break;
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::Expose:
            followOwner();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is put on the screen after this; ask once it is there.
    QMetaObject::invokeMethod(this, &FloatingWindow::keepOnTop, Qt::QueuedConnection);
}

void FloatingWindow::keepOnTop()
{
    if (!isVisible())
        return;
    if (!askToStayOnTop(windowHandle()))
        raise();  // without a window manager, by hand
    keepOpenDialogsAbove();
}

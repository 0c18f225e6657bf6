// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbaUnit2.h"

#include "CaptionPlacement.h"
#include "FramedWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QWheelEvent>

TfrmCaption::TfrmCaption(QWidget &m, QWidget &panelTitleBar, QWidget &panelMP, QWidget *parent)
    : CaptionWindow(parent), m_main(&m), m_titleBar(&panelTitleBar), m_videoPanel(&panelMP)
{
    setOwner(&m);
    setObjectName(QStringLiteral("frmCaption"));
    setWindowTitle(QStringLiteral("frmCaption"));
    resize(kDesignedWidth, kDesignedHeight);
    lblCaption()->setGeometry(0, 0, kDesignedWidth, kLabelHeight);
}

void TfrmCaption::FormResize()
{
    if (!m_main || !m_titleBar || !m_videoPanel || m_placing)
        return;
    // Setting the width below resizes the window, which would come back here.
    QScopedValueRollback<bool> placing(m_placing, true);
    // Measured as every placement of the main window's: from its outer corner, frame included
    // (beyond the screen when it is maximised), to the panel's place in its client area.
    const auto *framed = qobject_cast<const FramedWindow *>(m_main.data());
    const QPoint corner = framed ? framed->outerGeometry().topLeft() : m_main->frameGeometry().topLeft();
    const QRect panel(m_videoPanel->pos(), m_videoPanel->size());
    const QRect to = captionRectOverVideoPanel(corner, m_titleBar->height(), panel, height());
    move(to.topLeft());
    resize(to.width(), height());
    lblCaption()->resize(width(), lblCaption()->height());
    m_placedSize = size();
}

void TfrmCaption::resizeEvent(QResizeEvent *event)
{
    CaptionWindow::resizeEvent(event);
    // A hidden window's resize event comes only when it is shown; a size that was placed
    // already (a layout command while hidden) must not undo later moves then.
    if (size() != m_placedSize)
        FormResize();
}

void TfrmCaption::wheelEvent(QWheelEvent *event)
{
    const int notches = m_notches.turn(event->angleDelta().y());
    for (int i = 0; i < notches; ++i)
        FormMouseWheelUp();
    for (int i = 0; i > notches; --i)
        FormMouseWheelDown();
    event->accept();
}

void TfrmCaption::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() == 1 && (text == u'+' || text == u'-')) {
        FormKeyPress(text.front());
        event->accept();
        return;
    }
    CaptionWindow::keyPressEvent(event);
}

void TfrmCaption::FormMouseWheelUp()
{
    emit fontLargerRequested();
}

void TfrmCaption::FormMouseWheelDown()
{
    emit fontSmallerRequested();
}

void TfrmCaption::FormKeyPress(QChar key)
{
    if (key == u'+')
        emit layoutPlusRequested();
    else if (key == u'-')
        emit layoutMinusRequested();
}

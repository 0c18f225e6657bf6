#include "TitleBarPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// The desktop background colour of the classic desktops, which the logo text is drawn in.
const QColor desktopBackground(0x3a, 0x6e, 0xa5);

} // namespace

TitleBarPanel::TitleBarPanel(QWidget *parent) : Panel(parent, QStringLiteral("panelTitleBar"), Raised)
{
    resize(width(), designHeight);
    lblKelvoLogo = makeLabel(this, "lblKelvoLogo", "KELVO2", {2, 6}, classicFont(true));
    QPalette logoInk = lblKelvoLogo->palette();
    logoInk.setColor(QPalette::WindowText, desktopBackground);
    lblKelvoLogo->setPalette(logoInk);

    btnList = makeSpeedButton(this, "btnList", "&List", {65, 4, 43, 17}, "Show or hide the play list");
    btnCaption = makeSpeedButton(this, "btnCaption", "&Caption", {109, 4, 43, 17}, "Captions on or off");
    btnFull = makeSpeedButton(this, "btnFull", "&Full", {152, 4, 43, 17}, "Full screen");
    btnHelp = makeSpeedButton(this, "btnHelp", "&Help", {195, 4, 43, 17}, "Online help");
    btnMinWindow = makeGlyphButton(this, "btnMinWindow", u'0', {0, 4, 17, 17}, 12, "Minimize");
    btnMaxWindow = makeGlyphButton(this, "btnMaxWindow", u'1', {0, 4, 17, 17}, 12, "Maximize or restore");
    btnCloseWindow = makeGlyphButton(this, "btnCloseWindow", u'r', {0, 4, 17, 17}, 12, "Close");
}

void TitleBarPanel::layoutToWidth(int width)
{
    resize(width, height());
    btnCloseWindow->move(width - btnCloseWindow->width() - 5, btnCloseWindow->y());
    btnMaxWindow->move(btnCloseWindow->x() - btnMaxWindow->width() - 1, btnMaxWindow->y());
    btnMinWindow->move(btnMaxWindow->x() - btnMinWindow->width() - 1, btnMinWindow->y());
}

void TitleBarPanel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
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
    if (event->buttons() == Qt::NoButton)
        emit mouseUp();
}

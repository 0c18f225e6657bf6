// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassicWidgets.h"

#include <QApplication>
#include <QMouseEvent>

// Resources of a static library are registered only when something names them.
static void registerClassicResources()
{
    // The static initialiser runs the lambda on the first call only. Q_INIT_RESOURCE must not be
    // used inside a namespace, so this function stays at file scope.
    static const bool registered = [] {
        Q_INIT_RESOURCE(classic);
        return true;
    }();
    (void)registered;
}

QFont classicFont(bool bold)
{
    QFont font = QApplication::font();
    // Pixels rather than points, so the text keeps its height whatever the screen's dots per inch.
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

namespace {

// The desktop's face colour of buttons and panels as the widget's background.
void fillWithFaceColour(QWidget *widget)
{
    QPalette face = widget->palette();
    // Changes only the Window role in a copy of the widget's palette; it shows because the callers
    // turn on autoFillBackground.
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    widget->setPalette(face);
}

} // namespace

Panel::Panel(QWidget *parent, const QString &name, Kind kind) : QFrame(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);
    if (kind == Raised) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
        fillWithFaceColour(this);
    } else {
        setFrameStyle(QFrame::NoFrame);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
    }
}

void Panel::mousePressEvent(QMouseEvent *event)
{
    // QWidget's own handler ignores a press, which would pass it on to the parent; accepting ends
    // it at the panel.
    event->accept();
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

QIcon classicPicture(const QString &name)
{
    const QPixmap pixmap = classicPixmap(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap classicPixmap(const QString &name)
{
    // Must come before the lookup: until the resources are registered the path finds nothing and
    // the pixmap is null.
    registerClassicResources();
    return QPixmap(QStringLiteral(":/orba/%1.png").arg(name));
}

void setUpOverlayBar(QWidget *bar, const QString &name, QSize size)
{
    bar->setObjectName(name);
    bar->setWindowTitle(name);
    bar->setFont(classicFont());
    bar->setAutoFillBackground(true);
    fillWithFaceColour(bar);
    bar->resize(size);
}

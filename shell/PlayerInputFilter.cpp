#include "PlayerInputFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

const char kInputsProperty[] = "orbPlayerInputs";

PointerInput pointerInput(QWidget *source, const QMouseEvent &event)
{
    return {source, event.position().toPoint(), event.globalPosition().toPoint(), event.button(),
            event.buttons()};
}

} // namespace

PlayerInputFilter::PlayerInputFilter(QObject *parent) : QObject(parent) {}

void PlayerInputFilter::watch(QWidget *widget, Inputs inputs)
{
    widget->setProperty(kInputsProperty, int(inputs));
    if (inputs & Moves)
        widget->setMouseTracking(true);
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
}

void PlayerInputFilter::unwatch(QWidget *widget)
{
    widget->removeEventFilter(this);
    widget->setProperty(kInputsProperty, QVariant());
}

bool PlayerInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const Inputs inputs = Inputs(widget->property(kInputsProperty).toInt());
    switch (event->type()) {
    case QEvent::MouseMove:
        if (inputs & Moves)
            emit pointerMoved(pointerInput(widget, *static_cast<QMouseEvent *>(event)));
        return false;
    case QEvent::MouseButtonPress:
        if (inputs & Presses)
            emit pointerPressed(pointerInput(widget, *static_cast<QMouseEvent *>(event)));
        return false;
    case QEvent::MouseButtonRelease:
        if (inputs & Presses)
            emit pointerReleased(pointerInput(widget, *static_cast<QMouseEvent *>(event)));
        return false;
    case QEvent::ContextMenu:
        return bool(inputs & Presses);
    case QEvent::KeyPress: {
        if (!(inputs & Keys))
            return false;
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text == QLatin1String("+"))
            emit commandRequested(Command::CaptionLayoutPlus);
        else if (text == QLatin1String("-"))
            emit commandRequested(Command::CaptionLayoutMinus);
        else
            return false;
        return true;
    }
    case QEvent::Wheel: {
        if (!(inputs & Wheel))
            return false;
        const int notches = m_notches.turn(static_cast<QWheelEvent *>(event)->angleDelta().y());
        for (int i = 0; i < notches; ++i)
            emit commandRequested(Command::CaptionFontLarger);
        for (int i = 0; i > notches; --i)
            emit commandRequested(Command::CaptionFontSmaller);
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

bool holdPlayerControl(PlayerInputFilter &input, QWidget *&held, QWidget *player, QWidget &area,
                       const QRect &geometry)
{
    if (held)
        input.unwatch(held);
    held = player;
    if (!player)
        return false;
    player->setParent(&area);
    if (player->objectName().isEmpty())
        player->setObjectName(QStringLiteral("MP"));
    player->hide();
    player->setGeometry(geometry);
    player->setFocusPolicy(Qt::StrongFocus);
    input.watch(player, PlayerInputFilter::Everything);
    return true;
}

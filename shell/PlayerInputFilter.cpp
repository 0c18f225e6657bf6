// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayerInputFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <optional>

namespace {

// Turns the mouse, key and wheel events of watched widgets into pointer signals and commands.
// watch() stores the mask of wanted inputs on the widget itself, under this property, and
// eventFilter() reads it back for each event, so no list of widgets is kept that could outlive
// them. The property also marks a widget as watched, which ownKey() relies on. holdPlayerControl()
// swaps the control that is watched for everything.
const char kInputsProperty[] = "orbPlayerInputs";

// The keys every player has: Space pauses and resumes, the arrows seek and change the volume.
std::optional<Command> playerKeyCommand(const QKeyEvent &key)
{
    // Shift is let through, and so is the keypad modifier.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Space: return Command::TogglePause;
    case Qt::Key_Left: return Command::SeekBackward;
    case Qt::Key_Right: return Command::SeekForward;
    case Qt::Key_Up: return Command::VolumeStepUp;
    case Qt::Key_Down: return Command::VolumeStepDown;
    default: return std::nullopt;
    }
}

// Whether a key that reached widget was typed there: not one a control of its window (the list
// box at its first entry) passed on, as the arrows must stay the control's.
bool ownKey(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    // The key counts when nothing has the focus, when the focus is on widget or in another window,
    // or when the focused widget is itself watched. An unwatched list box in the same window
    // therefore keeps its arrows, even those it passes on to its parent.
    return !focus || focus == widget || focus->window() != widget->window()
        || focus->property(kInputsProperty).isValid();
}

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
    // An invalid value removes the property, so ownKey() no longer takes the widget for a watched
    // one.
    widget->setProperty(kInputsProperty, QVariant());
}

bool PlayerInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    // A widget without the property gives 0, which takes no input.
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
    case QEvent::MouseButtonDblClick:
        // A left double-click is told as pressed, released, ToggleFullScreen, released: the second
        // press arrives as this event and is not told as a press.
        if (!(inputs & Presses) || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        emit commandRequested(Command::ToggleFullScreen);
        return true;
    case QEvent::ContextMenu:
        return bool(inputs & Presses);
    case QEvent::KeyPress: {
        if (!(inputs & Keys))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Compared by text and before the key codes, so neither the modifiers nor ownKey() matter
        // for these two.
        if (text == QLatin1String("+"))
            emit commandRequested(Command::CaptionLayoutPlus);
        else if (text == QLatin1String("-"))
            emit commandRequested(Command::CaptionLayoutMinus);
        else if (const std::optional<Command> command = playerKeyCommand(*key); command && ownKey(widget))
            emit commandRequested(*command);
        else
            return false;
        return true;
    }
    case QEvent::Wheel: {
        if (!(inputs & Wheel))
            return false;
        // Above zero is up: 2 asks for a larger font twice, -1 for a smaller one once, and 0 asks
        // for nothing, though the event is still consumed.
        const int notches = m_notches.turn(static_cast<QWheelEvent *>(event)->angleDelta().y());
        for (int i = 0; i < notches; ++i)
            emit commandRequested(Command::CaptionFontLarger);
        for (int i = 0; i > notches; --i)
            emit commandRequested(Command::CaptionFontSmaller);
        // Left unaccepted, the event could go on to the parent, and a watched parent would count
        // the same turn again.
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
    // The control held before must still exist here, or held be null. It only stops being watched:
    // it is neither hidden nor deleted.
    if (held)
        input.unwatch(held);
    held = player;
    if (!player)
        return false;
    // The area becomes the control's parent and so deletes it along with itself. The geometry set
    // below is relative to the area.
    player->setParent(&area);
    if (player->objectName().isEmpty())
        player->setObjectName(QStringLiteral("MP"));
    player->hide();
    player->setGeometry(geometry);
    player->setFocusPolicy(Qt::StrongFocus);
    input.watch(player, PlayerInputFilter::Everything);
    return true;
}

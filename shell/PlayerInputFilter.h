// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"
#include "WheelNotches.h"

#include <QObject>
#include <QPoint>

class QRect;
class QWidget;

// A pointer event on a watched widget: where (in the widget and on the screen), the button that
// changed (none for a move) and the buttons held after it.
struct PointerInput {
    QWidget *source;
    QPoint pos;
    QPoint globalPos;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
};

// The inputs of the video area that both programs bind the same way, taken from the widgets it
// watches: the player control, the logo, the window itself.
//
// - Pointer moves, presses and releases are told (pointerMoved …) and go on to the widget.
// - Where presses are taken, the widget's context-menu event is swallowed: the program opens its
//   menu on the right press itself.
// - The typed characters "+" and "-" (as typed, the keypad's too) ask for CaptionLayoutPlus and
//   CaptionLayoutMinus; Space asks for TogglePause, Left and Right for SeekBackward and
//   SeekForward, Up and Down for VolumeStepUp and VolumeStepDown (without Ctrl, Alt or Meta).
//   These go no further; other keys go on.
// - Where presses are taken, a double-click with the left button asks for ToggleFullScreen and
//   goes no further.
// - The wheel asks for CaptionFontLarger per notch up and CaptionFontSmaller per notch down, one
//   notch count for every watched widget (WheelNotches), and goes no further.
//
// A widget watched for keys or the wheel also sees those its children pass on to it (a control
// that does not take the wheel, the window when no control has the focus). UI thread only.
class PlayerInputFilter : public QObject {
    Q_OBJECT
public:
    enum Input { Moves = 0x1, Presses = 0x2, Keys = 0x4, Wheel = 0x8, Everything = 0xf };
    Q_DECLARE_FLAGS(Inputs, Input)

    explicit PlayerInputFilter(QObject *parent = nullptr);

    // Starts taking inputs from widget (moves also switch its mouse tracking on). Watching it
    // again replaces what is taken; the widget may go first.
    void watch(QWidget *widget, Inputs inputs);
    void unwatch(QWidget *widget);

signals:
    void pointerMoved(const PointerInput &input);
    void pointerPressed(const PointerInput &input);
    void pointerReleased(const PointerInput &input);
    void commandRequested(Command command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WheelNotches m_notches;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PlayerInputFilter::Inputs)

// Makes player the control a main window holds in held, in place of the one before (no longer
// watched): put into area, named "MP" unless it has a name, hidden, at geometry, reachable by
// the tab key, every input of it watched by input. False when player is null.
bool holdPlayerControl(PlayerInputFilter &input, QWidget *&held, QWidget *player, QWidget &area,
                       const QRect &geometry);

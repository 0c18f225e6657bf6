// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColourKeyWindow.h"
#include "Command.h"

#include <QImage>

class QLabel;
class QSlider;
class QToolButton;
class SkinImages;
class SkinPictureBox;

// The control bar (frmorbikctrl): a see-through floating window, client 570 × 71, hidden when
// made, holding the skin picture imgControl at its top-left corner, the transport buttons
// btnPrev, btnPlay, btnPause, btnStop, btnNext, the sound button btnSound, the volume bar
// trackSound, the position bar trackMoviePos and the time label lblTime.
//
// A view: each button asks its command of the handler given at construction (PlayPrevious,
// PlaySelected, PausePlayback, StopPlayback, PlayNext, ToggleMute); a bar moved by the user
// (pointer, wheel or keys) asks for SeekTo or SetVolume, which read the bar through position()
// and volume(). The setters below never ask for anything: a bar the program moves does not seek
// and does not set the volume. UI thread only.
class Tfrmorbikctrl : public ColourKeyWindow {
    Q_OBJECT
public:
    explicit Tfrmorbikctrl(CommandHandler handler, QWidget *parent = nullptr);

    // The skin's control picture, drawn unstretched at (0, 0) in its own size and shown at
    // once; a null picture leaves only the controls.
    void setSkin(const SkinImages &skin);
    void setPicture(const QImage &picture);

    // lblTime, sized to its text.
    void setTime(const QString &text);
    QString time() const;

    // The position bar counts whole seconds from 0. A new maximum (a new stream's) puts the bar
    // at 0. While the user holds the thumb, setPosition leaves it under the pointer.
    void setPositionMaximum(int seconds);
    int positionMaximum() const;
    void setPosition(int seconds);
    int position() const;

    // The volume bar: the player's Volume, -3000 (quietest) to 0 (loudest, the start).
    void setVolume(int volume);
    int volume() const;

    // The sound button's picture shows a muted speaker while muted.
    void showMuted(bool muted);

private:
    CommandHandler m_handler;
    SkinPictureBox *m_picture;
    QToolButton *m_sound;
    QSlider *m_volume;
    QSlider *m_position;
    QLabel *m_time;
    bool m_muted = false;
};

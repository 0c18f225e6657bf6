// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitORBIKctrl.h"

#include "SkinnedControls.h"
#include "Skins.h"
#include "TrackBars.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

using namespace ControlBarLayout;

// Turns clicks and bar moves into commands and shows the state the program hands back. A command
// carries no value, so the handler has to read position() or volume() itself. Updates from the
// program come in through the setters, which keep the bars quiet so that no update returns as a
// command.
Tfrmorbikctrl::Tfrmorbikctrl(CommandHandler handler, QWidget *parent)
    : ColourKeyWindow(parent), m_handler(std::move(handler))
{
    setUpBarWindow(this, "frmorbikctrl", kClientSize, kDesignPlace, 13);
    m_picture = new SkinPictureBox(this, "imgControl", SkinPictureBox::Sizing::TakesPictureSize,
                                   {0, 0, 300, 64});

    const struct {
        const BarControl &control;
        char glyph;
        Command command;
    } buttons[] = {
        {btnPrev, '9', Command::PlayPrevious},
        {btnPlay, '4', Command::PlayOrResume},
        {btnPause, ';', Command::PausePlayback},
        {btnStop, '<', Command::StopPlayback},
        {btnNext, ':', Command::PlayNext},
        {btnSound, 'X', Command::ToggleMute},
    };
    for (const auto &row : buttons) {
        QToolButton *button = makeBarButton(this, row.control, {GlyphFont::Webdings, row.glyph},
                                            row.command, m_handler);
        // The row holds a reference, so the address identifies the control; a row holding a copy
        // would never match and would leave m_sound unset for showMuted.
        if (&row.control == &btnSound)
            m_sound = button;
    }

    m_volume = makeBarTrackBar(this, trackSound, kVolumeMinimum, 0, 0, 100, 500);
    m_position = makeBarTrackBar(this, trackMoviePos, 0, 0, 0, 5, 30);
    m_time = makeBarLabel(this, lblTime, kTimeText);

    // The setters block the bars' signals, so a change seen here is the user's.
    connect(m_volume, &QSlider::valueChanged, this, [this] { m_handler(Command::SetVolume); });
    // valueChanged comes after the slider has taken its value, so position() called from the
    // handler already gives the new place.
    connect(m_position, &QSlider::valueChanged, this, [this] { m_handler(Command::SeekTo); });
}

void Tfrmorbikctrl::setSkin(const SkinImages &skin)
{
    setPicture(skin[SkinPicture::Control]);
}

void Tfrmorbikctrl::setPicture(const QImage &picture)
{
    m_picture->setPicture(picture);
}

void Tfrmorbikctrl::setTime(const QString &text)
{
    m_time->setText(text);
    m_time->adjustSize();
}

QString Tfrmorbikctrl::time() const
{
    return m_time->text();
}

void Tfrmorbikctrl::setPositionMaximum(int seconds)
{
    // The last 0 is the new value: a bar standing at 200 and given a maximum of 90 goes to 0, not
    // to 90.
    setTrackBarRange(*m_position, 0, seconds, 0);
}

int Tfrmorbikctrl::positionMaximum() const
{
    return m_position->maximum();
}

void Tfrmorbikctrl::setPosition(int seconds)
{
    // The thumb the user holds stays where the user put it.
    if (m_position->isSliderDown())
        return;
    // Without the blocker, each progress update would ask for SeekTo. The slider clamps: with a
    // maximum of 90, setting 95 leaves position() at 90.
    const QSignalBlocker quiet(m_position);
    m_position->setValue(seconds);
}

int Tfrmorbikctrl::position() const
{
    return m_position->value();
}

void Tfrmorbikctrl::setVolume(int volume)
{
    const QSignalBlocker quiet(m_volume);
    m_volume->setValue(volume);
}

int Tfrmorbikctrl::volume() const
{
    return m_volume->value();
}

void Tfrmorbikctrl::showMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    // The glyph has to stay the one in the constructor's table, or unmuting would show a different
    // picture from the one at the start.
    m_sound->setIcon(muted ? mutedSoundIcon() : barGlyphIcon({GlyphFont::Webdings, 'X'}));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusBarPanel.h"

#include "ControlFactory.h"
#include "DisplayName.h"
#include "TrackBars.h"

#include <QLabel>
#include <QSlider>
#include <QTextDocument>
#include <QToolButton>

namespace {

// Lays out the status controls and turns their changes into commands. A command carries no value,
// so whoever handles SeekTo or SetVolume has to read position() or volume() back. The setters move
// the same sliders as the user does, so a setter that changes a value sends the command too. The
// mute state has no field of its own: it is read from which speaker button is hidden. These
// constants are shared by the constructor, layoutToWidth and smallestWidth, which must agree.
const int fileNameLeft = 96;
const int timeLeft = 224;
const int labelGap = 4;
const int speakerFromRight = 93;

} // namespace

StatusBarPanel::StatusBarPanel(QWidget *parent, CommandHandler run)
    : Panel(parent, QStringLiteral("panelStatus"), Raised)
{
    // The height is set first, because layoutToWidth keeps whatever height the panel has.
    resize(width(), designHeight);
    const QFont font = classicFont();
    const CommandHandler &ask = run;
    m_position = makeTrackBar(this, "trackPlayStatus", {8, 4, 100, 17}, 0, 0, 5, 30, "Position");
    onClick(makeGlyphButton(this, "btnPre", u'9', {8, 25, 15, 12}, 10, "Previous file", font),
            Command::PlayPrevious, ask);
    onClick(makeGlyphButton(this, "btnPlay", u'4', {24, 25, 15, 12}, 10, "Play", font),
            Command::PlayOrResume, ask);
    onClick(makeGlyphButton(this, "btnPause", u';', {40, 25, 15, 12}, 10, "Pause", font),
            Command::PausePlayback, ask);
    onClick(makeGlyphButton(this, "btnStop", u'<', {56, 25, 15, 12}, 10, "Stop", font),
            Command::StopPlayback, ask);
    onClick(makeGlyphButton(this, "btnNext", u':', {72, 25, 15, 12}, 10, "Next file", font),
            Command::PlayNext, ask);

    // The two labels have fixed room, so that a long path never runs under the time.
    m_fileName = makeLabel(this, "lblFileName", "FileName:", {fileNameLeft, 24}, font);
    // The room is 224 - 4 - 96 = 124 pixels and does not follow the panel's width.
    m_fileName->resize(timeLeft - labelGap - fileNameLeft, m_fileName->height());
    m_time = makeLabel(this, "lblTime", "Time:", {timeLeft, 24}, font);

    m_speaker = makePictureButton(this, "btnSpeker", classicPicture("speaker"), {0, 22, 20, 19}, 16,
                                  "Mute", font);
    m_speakerMuted = makePictureButton(this, "btnSpekerDis", classicPicture("speaker-muted"),
                                       {0, 22, 20, 19}, 16, "Sound on", font);
    m_speakerMuted->hide();
    onClick(m_speaker, Command::ToggleMute, ask);
    onClick(m_speakerMuted, Command::ToggleMute, ask);
    m_volume = makeTrackBar(this, "trackSound", {0, 22, 65, 17}, -3000, 0, 100, 500, "Volume");
    layoutToWidth(width());

    // The sliders are connected last, so that value changes during construction send no command.
    connect(m_position, &QSlider::valueChanged, this, [run] { run(Command::SeekTo); });
    connect(m_volume, &QSlider::valueChanged, this, [run] { run(Command::SetVolume); });
}

void StatusBarPanel::layoutToWidth(int width)
{
    resize(width, height());
    // At width 500 the position bar is 488 wide, the speaker buttons stand at 407 and the volume
    // bar at 431, ending at 496.
    m_position->resize(width - 12, m_position->height());
    m_speaker->move(width - speakerFromRight, m_speaker->y());
    m_speakerMuted->move(m_speaker->x(), m_speakerMuted->y());
    m_volume->move(m_speaker->x() + 24, m_volume->y());
    // The speaker must already be in its new place. At width 500 the label gets 407 - 4 - 224 =
    // 179; below 321 the difference is negative and the label gets no width.
    m_time->resize(qMax(0, m_speaker->x() - labelGap - timeLeft), m_time->height());
}

int StatusBarPanel::smallestWidth() const
{
    // This is the reverse of the time label's sum in layoutToWidth: if the text measures 110, the
    // result is 431, and at that width the label gets exactly 110.
    const int longestTime = m_time->fontMetrics().horizontalAdvance(QStringLiteral("Time: 000.00/000.00"));
    return timeLeft + longestTime + labelGap + speakerFromRight;
}

void StatusBarPanel::setPositionMaximum(int seconds)
{
    setTrackBarRange(*m_position, 0, seconds, 0);
}

void StatusBarPanel::setPosition(int seconds)
{
    // The slider clamps to its range, so the maximum has to be set first: in the initial range of
    // 0 to 0 each value becomes 0. Setting the value it already has sends nothing.
    m_position->setValue(seconds);
}

int StatusBarPanel::position() const
{
    return m_position->value();
}

void StatusBarPanel::setVolume(int volume)
{
    m_volume->setValue(volume);
}

int StatusBarPanel::volume() const
{
    return m_volume->value();
}

void StatusBarPanel::setTimeText(const QString &text)
{
    m_time->setText(text);
}

void StatusBarPanel::setFileName(const QString &path)
{
    const QString shown = displayName(path);
    // The tool tip takes markup; the path is escaped so that it always shows as it is.
    m_fileName->setToolTip(Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal));
    // The text is cut for the label's width at this moment; that width is fixed in the
    // constructor, so a later layout needs no new cut.
    m_fileName->setText(m_fileName->fontMetrics().elidedText(shown, Qt::ElideLeft, m_fileName->width()));
}

void StatusBarPanel::showMuted(bool muted)
{
    m_speaker->setVisible(!muted);
    m_speakerMuted->setVisible(muted);
}

bool StatusBarPanel::shownMuted() const
{
    // isHidden, not isVisible: the main status panel is off screen in full-screen mode.
    return m_speaker->isHidden();
}

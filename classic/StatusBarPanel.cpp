#include "StatusBarPanel.h"

#include "DisplayName.h"

#include <QLabel>
#include <QSlider>
#include <QTextDocument>
#include <QToolButton>

namespace {

const int fileNameLeft = 96;
const int timeLeft = 224;
const int labelGap = 4;
const int speakerFromRight = 93;

} // namespace

StatusBarPanel::StatusBarPanel(QWidget *parent) : Panel(parent, QStringLiteral("panelStatus"), Raised)
{
    resize(width(), designHeight);
    trackPlayStatus = makeTrackBar(this, "trackPlayStatus", {8, 4, 100, 17}, 0, 0, 5, 30, "Position");
    btnPre = makeGlyphButton(this, "btnPre", u'9', {8, 25, 15, 12}, 10, "Previous file");
    btnPlay = makeGlyphButton(this, "btnPlay", u'4', {24, 25, 15, 12}, 10, "Play");
    btnPause = makeGlyphButton(this, "btnPause", u';', {40, 25, 15, 12}, 10, "Pause");
    btnStop = makeGlyphButton(this, "btnStop", u'<', {56, 25, 15, 12}, 10, "Stop");
    btnNext = makeGlyphButton(this, "btnNext", u':', {72, 25, 15, 12}, 10, "Next file");

    // The two labels have fixed room, so that a long path never runs under the time.
    lblFileName = makeLabel(this, "lblFileName", "FileName:", {fileNameLeft, 24}, classicFont());
    lblFileName->resize(timeLeft - labelGap - fileNameLeft, lblFileName->height());
    lblTime = makeLabel(this, "lblTime", "Time:", {timeLeft, 24}, classicFont());

    btnSpeker = makePictureButton(this, "btnSpeker", "speaker", {0, 22, 20, 19}, "Mute");
    btnSpekerDis = makePictureButton(this, "btnSpekerDis", "speaker-muted", {0, 22, 20, 19}, "Sound on");
    btnSpekerDis->hide();
    trackSound = makeTrackBar(this, "trackSound", {0, 22, 65, 17}, -3000, 0, 100, 500, "Volume");
    layoutToWidth(width());
}

void StatusBarPanel::layoutToWidth(int width)
{
    resize(width, height());
    trackPlayStatus->resize(width - 12, trackPlayStatus->height());
    btnSpeker->move(width - speakerFromRight, btnSpeker->y());
    btnSpekerDis->move(btnSpeker->x(), btnSpekerDis->y());
    trackSound->move(btnSpeker->x() + 24, trackSound->y());
    lblTime->resize(qMax(0, btnSpeker->x() - labelGap - timeLeft), lblTime->height());
}

int StatusBarPanel::smallestWidth() const
{
    const int longestTime = lblTime->fontMetrics().horizontalAdvance(QStringLiteral("Time: 000.00/000.00"));
    return timeLeft + longestTime + labelGap + speakerFromRight;
}

void StatusBarPanel::setFileName(const QString &path)
{
    const QString shown = displayName(path);
    // The tool tip takes markup; the path is escaped so that it always shows as it is.
    lblFileName->setToolTip(Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal));
    lblFileName->setText(lblFileName->fontMetrics().elidedText(shown, Qt::ElideLeft, lblFileName->width()));
}

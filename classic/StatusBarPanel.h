#pragma once

#include "ClassicWidgets.h"

class QLabel;
class QSlider;
class QToolButton;

// The status panel `panelStatus` of the main window, and its likeness on the full-screen overlay
// status bar: the position bar, the five transport buttons, the file name and time labels, the
// two speaker buttons (one of them shown at a time) and the volume bar.
//
// A view: the playback operations write its bars and labels; its controls report the user's
// input through their own signals, which the owning window connects. UI thread only.
class StatusBarPanel : public Panel {
    Q_OBJECT
public:
    explicit StatusBarPanel(QWidget *parent);

    static constexpr int designHeight = 46;

    // Gives the panel the width and lays out what follows it: the position bar 12 narrower,
    // the speaker buttons at width - 93, the volume bar 24 to their right; the time label
    // runs up to the speaker buttons.
    void layoutToWidth(int width);
    // The least width at which every control is seen, the time label with room for the
    // longest time it shows ("Time: 120.00/120.00").
    int smallestWidth() const;

    // Shows a file's path (or a line naming one) in lblFileName, shortened at the left to the
    // label's room, with the whole text as its tool tip. The label's text is the shortened one.
    void setFileName(const QString &path);

    // The controls; owned by the panel, named by their object names. trackPlayStatus counts
    // whole seconds (0 ... 0 until a stream sets its maximum); trackSound is the control's
    // volume, -3000 (quietest) to 0.
    QSlider *trackPlayStatus;
    QToolButton *btnPre;
    QToolButton *btnPlay;
    QToolButton *btnPause;
    QToolButton *btnStop;
    QToolButton *btnNext;
    QLabel *lblFileName;
    QLabel *lblTime;
    QToolButton *btnSpeker;
    QToolButton *btnSpekerDis;
    QSlider *trackSound;
};

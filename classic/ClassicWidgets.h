// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QString>

// What gives the orba windows their look: their font, their panels, their pictures. Everything
// here is made on the UI thread and owned by the parent it is given.

// The windows' type: the desktop's UI font at a character height of 11 pixels.
QFont classicFont(bool bold = false);

// A panel of the orba windows: either raised (a one-pixel raised bevel on the face colour) or
// black (the video panel). It takes the mouse presses and moves on its bare area, so that they
// never reach the window below it, where a drag moves the window.
class Panel : public QFrame {
    Q_OBJECT
public:
    enum Kind { Raised, Black };
    Panel(QWidget *parent, const QString &name, Kind kind);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// A picture of data/orba, compiled into the program: "open-folder", "delete-cross",
// "blank-page", "sort-az", "play-green", "previous-file", "next-file", "caption-lines",
// "speaker", "speaker-muted", "full-screen", "help-question", "logo". Null for another name.
QIcon classicPicture(const QString &name);
QPixmap classicPixmap(const QString &name);

// Makes a floating window a full-screen overlay bar of the given design size, in the panels'
// face colour. name is its object name and window title.
void setUpOverlayBar(QWidget *bar, const QString &name, QSize size);

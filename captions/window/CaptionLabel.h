// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionOutline.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QVector>

// The caption label lblCaption: a QLabel that can draw its text with an outline (see
// CaptionOutline), and tells where its lines of text are.
//
// Without the outline it paints as any QLabel. With it, the text is laid out as the label lays
// it out (same alignment and wrapping) but the outline's width lower, so that the outline of
// top-aligned text is not cut off at the label's top; it is drawn alone, grown by the outline
// and painted over the label's background. The rendering is kept until the text, the font, the
// text colour, the size or the outline settings change, so repaints and grabs of an unchanged
// caption cost a copy. UI thread only.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    bool outlined() const { return m_outlined; }
    void setOutlined(bool on);
    bool shadowed() const { return m_shadowed; }
    // A shadow under the outline (it shows only while the outline does).
    void setShadowed(bool on);
    // The outline's width for the label's font now, in pixels.
    int outlineWidth() const;

    // Each line of text as the label lays it out (from the first character's left to the last
    // one's right, the line's full height), in label coordinates, top to bottom; the lines
    // that start within the label and show something (not only spaces). Empty when the label
    // shows nothing.
    QVector<QRect> textLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Rendering {
        QString text;
        QFont font;
        QColor colour;
        QSize size;
        qreal devicePixelRatio = 0;
        int dpiX = 0;
        int dpiY = 0;
        bool outlined = false;
        bool shadowed = false;
        QPoint origin;          // where the images' top left lies in the label
        QImage composed;        // text over outline; null without the outline
    };

    const Rendering &rendering() const;
    int textFlags() const;
    QRect textArea() const;

    bool m_outlined = false;
    bool m_shadowed = false;
    mutable Rendering m_cache;
    mutable QImage m_glyphs;    // the text alone, drawn anew for each caption
    mutable captionoutline::Outliner m_outliner;
};

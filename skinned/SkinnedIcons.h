// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The pictures of the bar windows' buttons. Each button's caption is one character of a symbol
// font (or a bold text character); the button shows the picture that character stands for.
//
// The pictures are drawn in light strokes (silver, dimmed grey when disabled) and never in pure
// black: the bar windows' pure black is see-through and takes no clicks, so a black stroke
// would be a hole, and a dark one would vanish over the video. They are vector drawings, sharp
// at every size. UI thread only.

enum class GlyphFont { Webdings, Wingdings, Wingdings2, Text };

struct ButtonGlyph {
    GlyphFont font;
    char character;
};

// Webdings "9" previous, "4" play, ";" pause, "<" stop, ":" next, "X" sound, "Q" captions,
// "2" full screen, "r" close; Wingdings "4" skin; Wingdings 2 "+" play list, "/" clear list;
// text "?" help, "+" add, "-" remove. Null for any other glyph.
QIcon barGlyphIcon(ButtonGlyph glyph);

// The sound button's picture while the sound is off: the speaker crossed out.
QIcon mutedSoundIcon();

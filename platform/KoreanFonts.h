// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Maps the Korean font names the programs use by design ("굴림체") to the Korean fonts of the
// system (Nanum, from Debian's fonts-nanum), so that a font asked for by that name draws Hangul
// in one Korean face rather than in whatever font the system would fall back to per glyph.
// Font names stay as stored; only the drawing face is substituted. Safe to call more than once;
// call after the application object exists.
void installKoreanFontSubstitutes();

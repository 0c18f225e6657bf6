// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The picture the video window shows, stretched to its client area, until the first stream
// opens: a 600 × 450 JPEG built into the program. Needs the application object.
QImage skinnedLogo();

// Makes the program's built-in pictures (the logo, the menus' pictures) reachable; resources of
// a static library are registered only when something asks. Once is enough; more is harmless.
void registerSkinnedResources();

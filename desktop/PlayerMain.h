// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesktopSession.h"

#include <QString>

#include <functional>
#include <memory>

class DesktopPlayer;

using PlayerFactory = std::function<std::unique_ptr<DesktopPlayer>(const QString &settingsPath)>;

// The start of a player program, shared by both:
// 1. --help, --version and wrong options are answered.
// 2. Without a display the program says so and ends with 1.
// 3. The application object is made, with the program's names and icon, the Korean fonts and
//    Qt's own texts in Korean.
// 4. Unless --new-instance was given, files (or none) are handed to a program already running
//    with the same settings file, and this one ends with 0.
// 5. Otherwise make() builds the program on its settings file, the files named play, later
//    starts are listened for, the player is put on the session bus for the desktop's media
//    controls (when there is a bus), and the screen is kept from blanking while a film plays.
// Returns the exit status.
int runPlayer(int argc, char **argv, const PlayerIdentity &identity, const PlayerFactory &make);

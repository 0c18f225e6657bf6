// SPDX-License-Identifier: GPL-3.0-or-later
// orba, the classic player.

#include "ClassicProgram.h"
#include "CommandDesktopPlayer.h"
#include "PlayerMain.h"

// Hands runPlayer the classic player's identity and a factory for its program; what runPlayer
// returns becomes the exit code.
int main(int argc, char **argv)
{
    const PlayerIdentity orba{QStringLiteral("orba"),
                              QStringLiteral("orba, a media player with Korean captions."),
                              QStringLiteral("KELVO2"), QStringLiteral("orba")};
    // The path arrives only when runPlayer calls this, so ClassicProgram cannot be built earlier.
    return runPlayer(argc, argv, orba, [](const QString &settingsPath) {
        return std::make_unique<CommandDesktopPlayer>(std::make_unique<ClassicProgram>(settingsPath));
    });
}

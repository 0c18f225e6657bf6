// SPDX-License-Identifier: GPL-3.0-or-later
// orbik, the skinned player.

#include "SkinnedProgram.h"
#include "CommandDesktopPlayer.h"
#include "PlayerMain.h"

// Hands runPlayer an identity and a factory, and returns its result as the exit code; the factory
// wraps a SkinnedProgram, built from the settings path, in a CommandDesktopPlayer.
int main(int argc, char **argv)
{
    const PlayerIdentity orbik{QStringLiteral("orbik"),
                               QStringLiteral("orbik, a skinned media player with Korean captions."),
                               QString(), QStringLiteral("orbik")};
    return runPlayer(argc, argv, orbik, [](const QString &settingsPath) {
        return std::make_unique<CommandDesktopPlayer>(std::make_unique<SkinnedProgram>(settingsPath));
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedLogo.h"

// Registers the built-in pictures once per process, and decodes the logo from them afresh on each
// call.
void registerSkinnedResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(skinned);
        return true;
    }();
    (void)registered;
}

QImage skinnedLogo()
{
    registerSkinnedResources();
    return QImage(QStringLiteral(":/orbik/logo.jpg"), "jpeg");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes Qt's own dialogs and buttons (open, font and colour dialogs, message boxes) speak
// Korean, as the programs' own texts do, whatever the user's locale: Qt's Korean translations
// (Debian's qt6-translations-l10n) are installed into the application. Returns false, and
// changes nothing, when they cannot be found. Call once the application object exists.
bool installQtKoreanTranslations();

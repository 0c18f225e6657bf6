// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MenuRows.h"

// The submenus both programs' video menus hold, row for row: the caption settings ("자막 설정")
// and the volume ("볼륨"). Their items' pictures are named as the programs' pictures know them.

// mainmnuCapSizeUp … mainmnuCapSyncZero, with the outline item "자막 테두리" checked at start.
std::vector<MenuRow> captionSettingsMenuRows();
// mainmnuVolumeUp, mainmnuVolumeDown, mainmnuVolumeMute (Ctrl+M, "speaker-muted"); the mute item
// carries muteMark (a program that shows the mute state on the item makes it checkable).
std::vector<MenuRow> volumeMenuRows(CheckMark muteMark);
// mainmnuPlayFromStart "처음부터 재생" (Ctrl+B): the film from its start, not where it was left.
MenuRow playFromStartMenuRow();

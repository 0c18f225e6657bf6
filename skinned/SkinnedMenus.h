// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MenuRows.h"

#include <QIcon>

// orbik's two popup menus as rows of the command table, in menu order, with their captions,
// shortcuts, pictures and check marks at start: the list menu (PopupMenu1), which the play list
// window carries, and the command menu (PopupMenu2) of the video and the logo.
//
// Marks at start, whatever the settings hold: "자막 ON/OFF", "리스트 창(&L)" and "자막 테두리"
// checked, "전체화면" and "음소거/음활성(&M)" not; the operations set them afterwards. The list
// menu's "플레이(&P)" starts disabled (the play list enables it).
std::vector<MenuRow> listMenuRows();
std::vector<MenuRow> commandMenuRows();

// The small picture beside a menu item, by the name its row gives; null for an unknown name.
QIcon skinnedMenuPicture(const char *name);

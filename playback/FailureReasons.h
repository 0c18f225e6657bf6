// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The words the player control gives for a file it cannot play (libmpv's, the system's, the
// control's own) in the programs' Korean. A reason not known here is given as it is.
QString koreanFailureReason(const QString &reason);

// What the programs say of a file that cannot be played: its name first, so that a short
// status line shows which file, then why. "film.avi: 재생할 수 없는 파일 (알 수 없는 파일 형식)".
QString cannotPlayMessage(const QString &path, const QString &reason);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionTable.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Status texts of the three sync commands, for the program that shows them.
inline constexpr QStringView kCaptionSyncEarlierText = u"자막 조금 빠르게 나오기";
inline constexpr QStringView kCaptionSyncLaterText = u"자막 조금 느리게 나오기";
inline constexpr QStringView kCaptionSyncResetText = u"자막 싱크 시간 원래대로";

// The total sync offset as the programs show it: "자막 싱크 +0.3초", "자막 싱크 -1.2초",
// "자막 싱크 0초"; an offset that is no whole number of tenths (one found by the automatic sync)
// shows hundredths, "자막 싱크 +12.35초".
QString captionSyncText(double offsetMs);

// Decides which caption is on screen. The due time of slot i is (start(i) + syncOffset()) × 0.001
// seconds. The caption in effect at position t is the entry due latest at or before t (of entries
// due at the same time, the last in the file); before the first entry falls due it is slot 0, the
// blank lead-in. The last entry stays in effect to the end of the stream. So what is on screen
// depends only on the position and the offset: a seek, a pause or a sync change has its caption
// at once, and entries that fall due together never pass one by one.
//
// The sync offset (milliseconds, positive makes captions come later) starts at 0, changes only
// through the sync commands and setSyncOffset, and survives load(). Not synchronised: the program
// calls everything on its UI thread.
class CaptionTimeline {
public:
    // Takes a newly read table; the sync offset is kept. The next CaptionTick answers whatever
    // slot is in effect, so the new file's first step replaces what the window showed.
    void load(CaptionTable table);

    const CaptionTable &table() const { return m_table; }
    double syncOffset() const { return m_syncOffset; }

    // The slot in effect at `position` seconds (see above); 0 when no entry is due yet, and for a
    // position that is not a number.
    int slotAt(double position) const;

    // When the caption in effect next changes after `position`: the earliest due time later
    // than it, in seconds. Nothing once the last entry has fallen due.
    std::optional<double> nextDueAfter(double position) const;

    // The caption step at `position`: the slot in effect there when it is not the one this
    // step answered last (the caller writes its text into the caption label); nothing otherwise.
    std::optional<int> CaptionTick(double position);

    // The caption window was blanked by other means (playback stopped): slot 0 is what shows.
    void noteBlanked() { m_shown = 0; }

    // Sync commands: 100 ms earlier, 100 ms later, back to 0; and an offset set whole (the
    // automatic sync). The next CaptionTick applies them.
    void CaptionSyncEarlier() { m_syncOffset -= 100.0; }
    void CaptionSyncLater() { m_syncOffset += 100.0; }
    void CaptionSyncReset() { m_syncOffset = 0.0; }
    void setSyncOffset(double offsetMs) { m_syncOffset = offsetMs; }

private:
    double dueTime(int slot) const { return (m_table.start(slot) + m_syncOffset) * 0.001; }

    CaptionTable m_table;
    QList<int> m_byStart;  // the entries' slots ordered by start time, file order among equals
    int m_shown = -1;      // the slot the last step answered; -1: none since load()
    double m_syncOffset = 0.0;
};

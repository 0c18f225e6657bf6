#pragma once

#include "CaptionTable.h"

#include <QStringView>

#include <optional>

// Status texts of the three sync commands, for the program that shows them.
inline constexpr QStringView kCaptionSyncEarlierText = u"자막 조금 빠르게 나오기";
inline constexpr QStringView kCaptionSyncLaterText = u"자막 조금 느리게 나오기";
inline constexpr QStringView kCaptionSyncResetText = u"자막 싱크 시간 원래대로";

// Decides which caption is on screen: walks a caption table with the caption cursor (the next
// slot to show) in time with the playback position, corrected by the sync offset.
//
// The due time of slot i is (start(i) + syncOffset()) × 0.001 seconds. The cursor runs from 0
// (the lead-in slot, which blanks the caption window when playback starts) to count() + 1, one
// past the last entry, where it stops: nothing more is due and the last caption stays on screen.
//
// The sync offset (milliseconds, positive makes captions come later) starts at 0, changes only
// through the three sync commands, and survives load(). Not synchronised: the program calls
// everything on its UI thread.
class CaptionTimeline {
public:
    // Takes a newly read table and puts the cursor back to slot 0; the sync offset is kept.
    void load(CaptionTable table);

    const CaptionTable &table() const { return m_table; }
    int cursor() const { return m_cursor; }
    double syncOffset() const { return m_syncOffset; }

    // One tick at playback position `position` (seconds). When the slot at the cursor is due
    // strictly before `position`, the cursor moves on and that slot's index is returned: the
    // caller writes its text into the caption label. Otherwise nothing happens and nothing is
    // returned. At most one slot per tick, so captions that fell due together come one per tick.
    std::optional<int> CaptionTick(double position);

    // After a seek to `seconds` (the position bar's whole seconds, above 0): moves the cursor to
    // the first entry (1..count(), in table order) that is due at or after `seconds`, or past the
    // last entry when none is. Shows nothing itself: the caller then runs one full tick at once
    // (position display, then CaptionTick) at the new position.
    void CaptionSeek(double seconds);

    // Sync commands: 100 ms earlier, 100 ms later, back to 0. They leave the cursor alone.
    void CaptionSyncEarlier() { m_syncOffset -= 100.0; }
    void CaptionSyncLater() { m_syncOffset += 100.0; }
    void CaptionSyncReset() { m_syncOffset = 0.0; }

private:
    double dueTime(int slot) const { return (m_table.start(slot) + m_syncOffset) * 0.001; }

    CaptionTable m_table;
    int m_cursor = 0;
    double m_syncOffset = 0.0;
};

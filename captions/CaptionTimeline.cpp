/*
 * Steps a cursor through the caption table as playback advances, and repositions it after a seek.
 */
#include "CaptionTimeline.h"

void CaptionTimeline::load(CaptionTable table)
{
    m_table = std::move(table);
    m_cursor = 0;
}

std::optional<int> CaptionTimeline::CaptionTick(double position)
{
    if (m_cursor > m_table.count() || !(dueTime(m_cursor) < position))
        return std::nullopt;
    return m_cursor++;
}

void CaptionTimeline::CaptionSeek(double seconds)
{
    const int last = m_table.count();
    // Starting at 1 means a seek never lands on the lead-in slot.
    int slot = 1;
    while (slot <= last && !(dueTime(slot) >= seconds))
        ++slot;
    m_cursor = slot;
}

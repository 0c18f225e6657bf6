// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionTimeline.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Formats the sync offset for display and picks the caption due at a playback position. Loading
// sorts slot numbers by start time; lookups then search that order by halves, and the tick reports
// a slot only when it differs from the last one answered.
QString captionSyncText(double offsetMs)
{
    const double tenths = offsetMs / 100.0;
    // Allows for rounding error in the division: 300 ms shows as +0.3, 12350 ms as +12.35.
    const bool wholeTenths = std::abs(tenths - std::round(tenths)) < 1e-6;
    QString number = QString::number(offsetMs / 1000.0, 'f', wholeTenths ? 1 : 2);
    if (number.endsWith(QStringLiteral(".0")))
        number.chop(2);
    if (number == QStringLiteral("-0"))
        number = QStringLiteral("0");
    if (number != QStringLiteral("0") && !number.startsWith(u'-'))
        number.prepend(u'+');
    return QStringLiteral("자막 싱크 %1초").arg(number);
}

void CaptionTimeline::load(CaptionTable table)
{
    m_table = std::move(table);
    m_byStart.resize(m_table.count());
    std::iota(m_byStart.begin(), m_byStart.end(), 1);
    // The sync offset shifts all due times alike, so this order stays right when it changes and no
    // new sort is needed.
    std::stable_sort(m_byStart.begin(), m_byStart.end(),
                     [this](int a, int b) { return m_table.start(a) < m_table.start(b); });
    // No slot is -1, so the next tick answers even when slot 0 is in effect.
    m_shown = -1;
}

int CaptionTimeline::slotAt(double position) const
{
    // Every comparison with NaN is false, so the search would run to the end and give the last
    // caption.
    if (std::isnan(position))
        return 0;
    // The first entry due after the position; the one before it is in effect.
    const auto after = std::upper_bound(m_byStart.cbegin(), m_byStart.cend(), position,
                                        [this](double t, int slot) { return t < dueTime(slot); });
    return after == m_byStart.cbegin() ? 0 : *(after - 1);
}

std::optional<double> CaptionTimeline::nextDueAfter(double position) const
{
    if (std::isnan(position))
        return std::nullopt;
    // An entry due exactly at the position counts as fallen due: with entries at 1 s and 2 s,
    // position 1 gives 2.
    const auto after = std::upper_bound(m_byStart.cbegin(), m_byStart.cend(), position,
                                        [this](double t, int slot) { return t < dueTime(slot); });
    if (after == m_byStart.cend())
        return std::nullopt;
    return dueTime(*after);
}

std::optional<int> CaptionTimeline::CaptionTick(double position)
{
    const int slot = slotAt(position);
    if (slot == m_shown)
        return std::nullopt;
    m_shown = slot;
    return slot;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The caption timeline driven by a script of byte-coded commands. The first byte says how many
// captions the table holds, the next pairs of bytes their start times; every later byte is a
// command, some with an argument from the bytes after it. The slot in effect must be the one a
// plain search of the table finds, a step answers only changes, and the next due time is the
// next change.
#include "CaptionTimeline.h"
#include "FuzzCheck.h"

#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

class Script {
public:
    Script(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return atEnd() ? 0 : m_data[m_at++]; }
    int16_t word() { return int16_t(byte() | byte() << 8); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

double positionOf(uint8_t kind, int16_t value)
{
    switch (kind % 6) {
    case 0: return value * 0.001;
    case 1: return value * 0.1;
    case 2: return value * 1e6;
    case 3: return std::numeric_limits<double>::infinity();
    case 4: return -std::numeric_limits<double>::infinity();
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Script script(data, size);
    CaptionTable table;
    const int count = script.byte() % 64;
    for (int i = 0; i < count; ++i) {
        // Start times from the word, some of them near the ends of their range.
        const int16_t word = script.word();
        const qint64 start = (word % 7 == 0)   ? qint64(std::numeric_limits<qint32>::max()) - std::abs(word)
                             : (word % 11 == 0) ? qint64(std::numeric_limits<qint32>::min()) + std::abs(word)
                                                : qint64(word) * 37;
        table.addEntry(qint32(start), "x");
    }
    CaptionTimeline timeline;
    timeline.load(table);
    // The slot in effect, found the slow way: the entry due latest at or before the position,
    // the later in the file among equals.
    const auto dueOf = [&](int slot) { return (timeline.table().start(slot) + timeline.syncOffset()) * 0.001; };
    const auto inEffect = [&](double position) {
        int best = 0;
        for (int slot = 1; slot <= timeline.table().count(); ++slot) {
            if (dueOf(slot) <= position && (best == 0 || dueOf(slot) >= dueOf(best)))
                best = slot;
        }
        return best;
    };
    int shown = -1;
    while (!script.atEnd()) {
        const uint8_t command = script.byte();
        switch (command % 6) {
        case 0: {
            const double position = positionOf(script.byte(), script.word());
            const int expected = inEffect(position);
            FUZZ_CHECK(timeline.slotAt(position) == expected);
            if (const std::optional<int> answered = timeline.CaptionTick(position)) {
                FUZZ_CHECK(*answered == expected && *answered != shown);
                shown = *answered;
            } else {
                FUZZ_CHECK(shown == expected);
            }
            break;
        }
        case 1: {
            // The next change lies after the position, and nothing changes before it.
            const double position = positionOf(script.byte(), script.word());
            if (const std::optional<double> next = timeline.nextDueAfter(position)) {
                FUZZ_CHECK(*next > position);
                FUZZ_CHECK(inEffect(*next) != inEffect(position));
                const double before = std::nextafter(*next, -std::numeric_limits<double>::infinity());
                FUZZ_CHECK(inEffect(before) == inEffect(position) || before <= position);
            } else if (!std::isnan(position)) {
                FUZZ_CHECK(inEffect(position) == inEffect(std::numeric_limits<double>::infinity()));
            }
            break;
        }
        case 2: timeline.CaptionSyncEarlier(); break;
        case 3: timeline.CaptionSyncLater(); break;
        case 4: timeline.CaptionSyncReset(); break;
        default: {
            const double offset = timeline.syncOffset();
            timeline.load(table);
            shown = -1;
            FUZZ_CHECK(timeline.syncOffset() == offset);
            break;
        }
        }
    }
    return 0;
}

// The caption timeline driven by a script of byte-coded commands. The first byte says how many
// captions the table holds, the next pairs of bytes their start times; every later byte is a
// command, some with an argument from the bytes after it. The cursor must stay within the
// table (0 … count + 1), a tick shows at most the slot at the cursor and never goes back.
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
    const auto cursorInTable = [&] {
        return timeline.cursor() >= 0 && timeline.cursor() <= timeline.table().count() + 1;
    };
    while (!script.atEnd()) {
        const uint8_t command = script.byte();
        switch (command % 6) {
        case 0: {
            const int before = timeline.cursor();
            const double position = positionOf(script.byte(), script.word());
            if (const std::optional<int> shown = timeline.CaptionTick(position)) {
                FUZZ_CHECK(*shown == before);
                FUZZ_CHECK(timeline.cursor() == before + 1);
            } else {
                FUZZ_CHECK(timeline.cursor() == before);
            }
            break;
        }
        case 1: {
            const double seconds = std::fabs(positionOf(script.byte(), script.word()));
            if (seconds > 0)
                timeline.CaptionSeek(seconds);
            break;
        }
        case 2: timeline.CaptionSyncEarlier(); break;
        case 3: timeline.CaptionSyncLater(); break;
        case 4: timeline.CaptionSyncReset(); break;
        default: {
            const double offset = timeline.syncOffset();
            timeline.load(table);
            FUZZ_CHECK(timeline.cursor() == 0 && timeline.syncOffset() == offset);
            break;
        }
        }
        FUZZ_CHECK(cursorInTable());
    }
    return 0;
}

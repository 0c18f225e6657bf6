// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finding a few chosen bytes in a short run of bytes (a caption file's piece is at most 78):
// every 16 bytes are looked at once for all of them. A library search per byte sought costs a
// call each time, and a caption file has a million pieces or more.
//
// Positions come as sets of bits, bit i standing for the run's byte i. Runs are at most
// kMaxShortRun bytes long, and always looked at as a whole, in five blocks of 16 bytes: where
// the memory behind the run may be read (`readable` bytes from the run's start, the run
// included), that costs less than finding where to stop. Reentrant.

using PositionBits = unsigned __int128;

inline constexpr qsizetype kMaxShortRun = 80;

inline PositionBits positionBit(qsizetype i)
{
    return PositionBits(1) << i;
}

// The positions 0 .. n-1 (0 <= n).
inline PositionBits positionsBelow(qsizetype n)
{
    return n >= 128 ? ~PositionBits(0) : positionBit(n) - 1;
}

// The lowest position of a set that is not empty.
inline qsizetype firstPosition(PositionBits bits)
{
    const auto low = static_cast<quint64>(bits);
    return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<quint64>(bits >> 64));
}

// The lowest position at or after `from`; -1 when there is none.
inline qsizetype firstPositionFrom(PositionBits bits, qsizetype from)
{
    bits &= ~positionsBelow(from);
    return bits ? firstPosition(bits) : -1;
}

// The set as it stands after `count` bytes at `at` are taken out of the run: positions before
// `at` stay, those of the bytes taken out go, the ones after them move down by `count`.
inline PositionBits afterErase(PositionBits bits, qsizetype at, qsizetype count)
{
    const PositionBits before = positionsBelow(at);
    return (bits & before) | ((bits >> count) & ~before);
}

// A run of at most kMaxShortRun bytes, for finding bytes in it.
//
// Its bytes are read where they stand when kReadableBytes may be read from the run's start;
// a run nearer than that to the end of its memory is copied, with zeros behind it. Either way
// data() may be read kReadableBytes far: bytes behind the run are whatever stands there.
class ShortRun {
public:
    static constexpr qsizetype kReadableBytes = kMaxShortRun + 16;

    ShortRun() = default;  // an empty run

    // The run, of which `readable` bytes from its start may be read (its own included).
    void assign(QByteArrayView run, qsizetype readable)
    {
        Q_ASSERT(run.size() <= kMaxShortRun && readable >= run.size());
        if (readable >= kReadableBytes) {
            m_data = run.data();
        } else {
            std::memset(m_copy, 0, sizeof m_copy);
            std::memcpy(m_copy, run.data(), static_cast<std::size_t>(run.size()));
            m_data = nullptr;
        }
        m_inside = positionsBelow(run.size());
    }

    const char *data() const { return m_data ? m_data : m_copy; }

    // Keeps only the run's first `length` bytes.
    void shorten(qsizetype length) { m_inside &= positionsBelow(length); }

    // Where the run holds `sought`.
    PositionBits whereByte(char sought) const
    {
#if defined(__SSE2__)
        const __m128i wanted = _mm_set1_epi8(sought);
        return where([wanted](__m128i block) { return _mm_cmpeq_epi8(block, wanted); });
#else
        return where([sought](char c) { return c == sought; });
#endif
    }

    // Where it holds bytes of 0x80 and above.
    PositionBits whereHigh() const
    {
#if defined(__SSE2__)
        return where([](__m128i block) { return block; });
#else
        return where([](char c) { return static_cast<unsigned char>(c) >= 0x80; });
#endif
    }

private:
#if defined(__SSE2__)
    // `test` gives a block whose bytes have their top bit set where it holds.
    template <typename Test>
    PositionBits where(Test test) const
    {
        const char *bytes = data();
        const auto bits = [&](int i) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * i));
            return quint64(unsigned(_mm_movemask_epi8(test(block))));
        };
        const quint64 low = bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48;
        return ((PositionBits(bits(4)) << 64) | low) & m_inside;
    }
#else
    template <typename Test>
    PositionBits where(Test test) const
    {
        const char *bytes = data();
        PositionBits found = 0;
        for (int i = 0; i < kMaxShortRun; ++i)
            found |= test(bytes[i]) ? positionBit(i) : 0;
        return found & m_inside;
    }
#endif

    const char *m_data = nullptr;  // null: the bytes are in m_copy
    PositionBits m_inside = 0;
    alignas(16) char m_copy[kReadableBytes] = {};
};

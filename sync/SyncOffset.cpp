// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncOffset.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>

namespace {

// FFTW's planner is not reentrant.
std::mutex &plannerLock()
{
    static std::mutex lock;
    return lock;
}

struct FftwFree {
    void operator()(void *p) const { fftw_free(p); }
};

bool hasText(const CaptionTable &captions, int slot)
{
    return !captions.displayText(slot).trimmed().isEmpty();
}

// Within lags [from, to]: the lag at which the captions' starts best meet the starts of speech
// (a voiced run after at least 200 ms without), each start spread over ±50 ms. The detector
// holds on after speech ends, so the ends of speech are later than the captions' ends while the
// starts are near: the starts say where within the broad top of the intervals' correlation
// the captions belong. None when no caption start meets a speech start.
std::optional<double> lineUpOnsets(const std::vector<uint8_t> &speech, const CaptionTable &captions,
                                   int from, int to)
{
    constexpr int kQuietBefore = 20, kSpread = 5;
    const qint64 n = qint64(speech.size());
    std::vector<float> onsets(size_t(n), 0.0f);
    int quiet = kQuietBefore;
    for (qint64 t = 0; t < n; ++t) {
        if (speech[size_t(t)]) {
            if (quiet >= kQuietBefore) {
                for (int d = -kSpread; d <= kSpread; ++d)
                    if (t + d >= 0 && t + d < n)
                        onsets[size_t(t + d)] += float(kSpread + 1 - std::abs(d));
            }
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    std::vector<qint64> starts;
    for (int slot = 1; slot <= captions.count(); ++slot)
        if (hasText(captions, slot))
            starts.push_back(captions.start(slot) / 10);
    double bestScore = 0;
    int bestFirst = 0, bestLast = 0;
    for (int lag = from; lag <= to; ++lag) {
        double score = 0;
        for (qint64 start : starts) {
            const qint64 t = start - lag;
            if (t >= 0 && t < n)
                score += onsets[size_t(t)];
        }
        if (score > bestScore + 1e-9) {
            bestScore = score;
            bestFirst = bestLast = lag;
        } else if (score > 0 && std::abs(score - bestScore) <= 1e-9 && lag == bestLast + 1) {
            bestLast = lag;
        }
    }
    if (bestScore <= 0)
        return std::nullopt;
    return (bestFirst + bestLast) / 2.0;
}

} // namespace

std::vector<uint8_t> captionSignal(const CaptionTable &captions, size_t frames)
{
    std::vector<uint8_t> signal(frames, 0);
    std::vector<int> order(size_t(captions.count()));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return captions.start(a) < captions.start(b); });
    for (size_t i = 0; i < order.size(); ++i) {
        if (!hasText(captions, order[i]))
            continue;
        const qint64 start = captions.start(order[i]);
        const qint64 next = i + 1 < order.size() ? captions.start(order[i + 1]) : start + kLongestCaptionMs;
        const qint64 end = std::min(next, start + kLongestCaptionMs);
        const qint64 from = std::max<qint64>(0, start / 10), to = std::min<qint64>(qint64(frames), end / 10);
        for (qint64 f = from; f < to; ++f)
            signal[size_t(f)] = 1;
    }
    return signal;
}

SyncEstimate estimateSyncOffset(const std::vector<uint8_t> &speech, const CaptionTable &captions,
                                int maxShiftMs)
{
    SyncEstimate estimate;
    const size_t length = speech.size();
    estimate.speech = std::any_of(speech.begin(), speech.end(), [](uint8_t v) { return v != 0; });
    const std::vector<uint8_t> caption = captionSignal(captions, length + size_t(maxShiftMs / 10));
    estimate.captions = std::any_of(caption.begin(), caption.end(), [](uint8_t v) { return v != 0; });
    if (!estimate.speech || !estimate.captions || length == 0)
        return estimate;

    // r[L] = sum over t of s[t] c[t + L]: the captions L frames late against the speech.
    const int maxShift = std::max(1, maxShiftMs / 10);
    const size_t span = length + caption.size() + size_t(maxShift);
    size_t n = 1;
    while (n < span)
        n <<= 1;
    const size_t bins = n / 2 + 1;
    std::unique_ptr<double, FftwFree> s(fftw_alloc_real(n)), c(fftw_alloc_real(n));
    std::unique_ptr<fftw_complex, FftwFree> S(fftw_alloc_complex(bins)), C(fftw_alloc_complex(bins));
    if (!s || !c || !S || !C)
        return estimate;
    const auto meanOf = [](const std::vector<uint8_t> &v, size_t count) {
        return double(std::accumulate(v.begin(), v.begin() + qsizetype(count), 0.0)) / double(count);
    };
    // The caption signal over the film's own length counts for its mean and norm; what lies
    // beyond is there for the shifts.
    const double sMean = meanOf(speech, length), cMean = meanOf(caption, std::min(length, caption.size()));
    double sNorm = 0, cNorm = 0;
    for (size_t i = 0; i < n; ++i) {
        s.get()[i] = i < length ? speech[i] - sMean : 0.0;
        c.get()[i] = i < caption.size() ? caption[i] - cMean : 0.0;
        if (i < length) {
            sNorm += s.get()[i] * s.get()[i];
            cNorm += c.get()[i] * c.get()[i];
        }
    }
    fftw_plan forwardS, forwardC, backward;
    {
        std::lock_guard<std::mutex> lock(plannerLock());
        forwardS = fftw_plan_dft_r2c_1d(int(n), s.get(), S.get(), FFTW_ESTIMATE);
        forwardC = fftw_plan_dft_r2c_1d(int(n), c.get(), C.get(), FFTW_ESTIMATE);
        backward = fftw_plan_dft_c2r_1d(int(n), S.get(), s.get(), FFTW_ESTIMATE);
    }
    fftw_execute(forwardS);
    fftw_execute(forwardC);
    for (size_t k = 0; k < bins; ++k) {
        // conj(S) * C
        const double a = S.get()[k][0], b = -S.get()[k][1], x = C.get()[k][0], y = C.get()[k][1];
        S.get()[k][0] = a * x - b * y;
        S.get()[k][1] = a * y + b * x;
    }
    fftw_execute(backward);
    {
        std::lock_guard<std::mutex> lock(plannerLock());
        fftw_destroy_plan(forwardS);
        fftw_destroy_plan(forwardC);
        fftw_destroy_plan(backward);
    }
    const auto at = [&](int lag) { return s.get()[lag >= 0 ? size_t(lag) : n - size_t(-lag)] / double(n); };
    int best = 0;
    for (int lag = -maxShift; lag <= maxShift; ++lag) {
        if (at(lag) > at(best))
            best = lag;
    }
    // Detected speech is shorter or longer than the captions' intervals, so the peak is a flat
    // top as wide as the difference: its middle lines the middles up. Between frames, the top
    // of the parabola through a single peak and its neighbours.
    const double peak = at(best), flat = std::max(1e-9, std::abs(peak) * 1e-3);
    int first = best, last = best;
    while (first > -maxShift && at(first - 1) >= peak - flat)
        --first;
    while (last < maxShift && at(last + 1) >= peak - flat)
        ++last;
    double fraction = 0;
    if (const std::optional<double> onsets = lineUpOnsets(speech, captions, first - 30, last + 30)) {
        fraction = *onsets - best;
    } else if (first != last) {
        fraction = (first + last) / 2.0 - best;
    } else if (best > -maxShift && best < maxShift) {
        const double l = at(best - 1), m = at(best), r = at(best + 1);
        const double curve = l - 2 * m + r;
        if (curve < 0)
            fraction = std::clamp(0.5 * (l - r) / curve, -0.5, 0.5);
    }
    const double norm = std::sqrt(sNorm * cNorm);
    estimate.confidence = norm > 0 ? std::clamp(at(best) / norm, -1.0, 1.0) : 0.0;
    // Captions `best` frames late want an offset that much earlier.
    estimate.offsetMs = -(best + fraction) * 10.0;
    return estimate;
}

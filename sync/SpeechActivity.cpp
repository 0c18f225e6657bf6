// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpeechActivity.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Marks the 10 ms frames of a file's sound that hold speech. detectSpeech opens the file once for
// its length, then cuts the timeline into stretches, one thread each. In detectStretch every
// thread opens the file again, seeks, decodes, resamples and runs its own Detector, writing flags
// and loudness only for its own frames of two shared vectors. Once all threads are joined,
// keepSpeechAboveTheBackground clears flags that barely rise over the local background. Frame
// numbers count from the stream's start time, so the stretches fit together without further
// alignment.
constexpr int kRate = 8000;
// 8000 * 10 / 1000 = 80 samples, the size of every block given to the detector.
constexpr int kFrameSamples = kRate * SpeechActivity::kFrameMs / 1000;
// Stretches shorter than this are not worth a thread of their own.
constexpr double kMinStretchSeconds = 120;
constexpr int kMaxThreads = 8;

// FFmpeg's free functions want the address of a pointer; the by-value parameter supplies one, here
// and in the deleters below.
struct FormatCloser {
    void operator()(AVFormatContext *c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct ResamplerFreer {
    void operator()(SwrContext *c) const { swr_free(&c); }
};
struct PacketFreer {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;

// Opens the file and finds its first audio stream; empty with `error` set when it cannot.
Format openAudio(const QString &path, int *stream, QString *error)
{
    AVFormatContext *raw = nullptr;
    // Only the file itself: no protocol but "file" may be reached from here.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray name = QFile::encodeName(path);
    const int opened = avformat_open_input(&raw, name.constData(), nullptr, &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed
    // whether or not opening worked.
    av_dict_free(&options);
    // On failure avformat_open_input has already freed the context, so there is nothing to close.
    if (opened < 0) {
        *error = QStringLiteral("파일을 읽을 수 없습니다");
        return {};
    }
    Format format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) {
        *error = QStringLiteral("파일을 읽을 수 없습니다");
        return {};
    }
    *stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (*stream < 0) {
        *error = QStringLiteral("소리가 없는 파일입니다");
        return {};
    }
    return format;
}

// A voice activity detector for one stretch.
class Detector {
public:
    Detector() : m_apm(webrtc::AudioProcessing::Create())
    {
        m_apm->voice_detection()->Enable(true);
        // The strictest setting: a frame is called voice least readily.
        m_apm->voice_detection()->set_likelihood(webrtc::VoiceDetection::kVeryLowLikelihood);
        m_frame.sample_rate_hz_ = kRate;
        m_frame.num_channels_ = 1;
        m_frame.samples_per_channel_ = kFrameSamples;
    }
    // `samples` must hold kFrameSamples values. Call it in time order, as the detector adapts to
    // what it has heard; a frame it cannot process counts as not voiced.
    bool voiced(const int16_t *samples)
    {
        std::copy(samples, samples + kFrameSamples, m_frame.data_);
        m_frame.samples_per_channel_ = kFrameSamples;
        m_frame.sample_rate_hz_ = kRate;
        m_frame.num_channels_ = 1;
        if (m_apm->ProcessStream(&m_frame) != webrtc::AudioProcessing::kNoError)
            return false;
        return m_apm->voice_detection()->stream_has_voice();
    }

private:
    std::unique_ptr<webrtc::AudioProcessing> m_apm;
    webrtc::AudioFrame m_frame;
};

// Decodes [from, to) frames of 10 ms of the file's sound into `voiced`; false on a read error
// before anything was decoded, or when stopped.
bool detectStretch(const QString &path, qint64 fromFrame, qint64 toFrame, std::vector<uint8_t> &voiced,
                   std::vector<float> &energy, const std::atomic<bool> &stop, std::atomic<qint64> &framesDone)
{
    int streamIndex = -1;
    QString error;
    Format format = openAudio(path, &streamIndex, &error);
    if (!format)
        return false;
    // Nothing but the sound is read out of the packets.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    AVStream *stream = format->streams[streamIndex];
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0
        || avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return false;

    const double timeBase = av_q2d(stream->time_base);
    const qint64 startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    if (fromFrame > 0) {
        // Frames to stream ticks: with a time base of 1/1000, frame 12000 is 120 s, so 120000
        // ticks plus the stream's own start.
        const auto target = qint64(fromFrame * 0.01 / timeBase) + startPts;
        // Lands at or before the target. The frames ahead of `fromFrame` still go through the
        // detector, which settles on them, but take() does not store them.
        av_seek_frame(format.get(), streamIndex, target, AVSEEK_FLAG_BACKWARD);
    }

    SwrContext *rawResampler = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&rawResampler, &mono, AV_SAMPLE_FMT_S16, kRate, &decoder->ch_layout,
                            decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0)
        return false;
    // Owned before swr_init, so a failed init frees it too.
    std::unique_ptr<SwrContext, ResamplerFreer> resampler(rawResampler);
    if (swr_init(resampler.get()) < 0)
        return false;

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    Detector detector;
    // Carries the remainder between calls: decoded blocks seldom are a multiple of 80 samples.
    std::vector<int16_t> pending;  // samples not yet a whole 10 ms, from frame `pendingFrame` on
    qint64 pendingFrame = -1;
    qint64 lastReported = fromFrame;
    bool done = false;

    // Samples go where their time says: a packet the decoder passed over, or a gap in the
    // stream, must not pull the rest of the sound earlier.
    std::vector<int16_t> silence;
    const auto take = [&](const int16_t *samples, int count, double seconds) {
        if (pendingFrame >= 0 && seconds >= 0) {
            // Compares where the new samples should begin with where `pending` ends, both in
            // samples from the stream's start. Differences up to 160 samples (20 ms) are left
            // alone as timestamp jitter.
            const qint64 expected = qint64(std::llround(seconds * kRate));
            const qint64 now = pendingFrame * kFrameSamples + qint64(pending.size());
            if (expected - now > kFrameSamples * 2) {
                // A gap: with `now` 8000 and `expected` 8400, 400 zeros go in first. One call adds
                // at most 60 s, which bounds the memory a wild timestamp can claim.
                silence.assign(size_t(std::min<qint64>(expected - now, kRate * 60)), 0);
                pending.insert(pending.end(), silence.begin(), silence.end());
            } else if (now - expected > kFrameSamples * 2) {
                // An overlap: the part already covered is cut from the front, at most the whole
                // block.
                const qint64 drop = std::min<qint64>(now - expected, count);
                samples += drop;
                count -= int(drop);
            }
        }
        if (pendingFrame < 0) {
            // The first samples decoded: where they begin on the 10 ms grid.
            const qint64 at = qint64(std::llround(seconds * kRate));
            qint64 skip = 0;
            pendingFrame = at / kFrameSamples;
            if (at % kFrameSamples) {
                skip = kFrameSamples - at % kFrameSamples;
                ++pendingFrame;
            }
            if (skip >= count)
                return;
            samples += skip;
            count -= int(skip);
        }
        pending.insert(pending.end(), samples, samples + count);
        size_t used = 0;
        while (pending.size() - used >= size_t(kFrameSamples)) {
            const qint64 index = pendingFrame++;
            const bool speech = detector.voiced(pending.data() + used);
            used += kFrameSamples;
            // The first frame past the end belongs to the next stretch; `done` ends both decoding
            // loops.
            if (index >= toFrame) {
                done = true;
                break;
            }
            if (index >= fromFrame && index < qint64(voiced.size())) {
                // No lock is needed: stretches do not overlap, and separate vector elements may be
                // written from separate threads.
                voiced[size_t(index)] = speech ? 1 : 0;
                // Starting at 1 keeps the logarithm finite: pure silence gives 10 * log10(1 / 80),
                // about -19 dB.
                double sum = 1.0;
                for (int k = 0; k < kFrameSamples; ++k)
                    sum += double(pending[used - kFrameSamples + size_t(k)]) * pending[used - kFrameSamples + size_t(k)];
                energy[size_t(index)] = float(10.0 * std::log10(sum / kFrameSamples));
            }
        }
        pending.erase(pending.begin(), pending.begin() + qsizetype(used));
        // Reports in steps of 1000 frames (10 s). The difference stays negative during the lead-in
        // after a seek, so those frames are not counted.
        if (pendingFrame - lastReported >= 1000) {
            framesDone += pendingFrame - lastReported;
            lastReported = pendingFrame;
        }
    };

    std::vector<uint8_t> converted;
    const auto drain = [&]() {
        while (!done && avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            const qint64 pts = frame->best_effort_timestamp;
            // -1 marks a missing timestamp: take() then appends without moving anything, while for
            // the first samples it is raised to 0.
            const double seconds = pts == AV_NOPTS_VALUE ? -1 : (pts - startPts) * timeBase;
            const int room = swr_get_out_samples(resampler.get(), frame->nb_samples);
            if (room <= 0)
                continue;
            // Two bytes per sample: 16-bit, mono.
            converted.resize(size_t(room) * 2);
            uint8_t *out = converted.data();
            const int got = swr_convert(resampler.get(), &out, room,
                                        const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
            if (got > 0)
                take(reinterpret_cast<const int16_t *>(converted.data()), got,
                     pendingFrame < 0 ? std::max(0.0, seconds) : seconds);
        }
    };
    while (!done && !stop.load(std::memory_order_relaxed) && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex) {
            // A packet the decoder refuses (broken) is passed over; its time stays empty.
            if (avcodec_send_packet(decoder.get(), packet.get()) == AVERROR(EAGAIN)) {
                // The decoder takes no more until its output is fetched, so it is emptied and the
                // same packet sent again.
                drain();
                avcodec_send_packet(decoder.get(), packet.get());
            }
            drain();
        }
        av_packet_unref(packet.get());
    }
    if (!done && !stop.load()) {
        // At the end of the file a null packet makes the decoder give out the frames it still
        // holds.
        avcodec_send_packet(decoder.get(), nullptr);
        drain();
    }
    // Adds what the 1000-frame steps left over, not counting beyond `toFrame`.
    framesDone += std::max<qint64>(0, std::min(pendingFrame, toFrame) - lastReported);
    return !stop.load();
}

// The voice detector takes steady music and noise for voice now and then. Speech over them
// stands out of them: a frame counts only where its loudness (smoothed over 50 ms) lies well
// above the quietest of the 3 s around it, the background's level there.
void keepSpeechAboveTheBackground(std::vector<uint8_t> &voiced, const std::vector<float> &energy)
{
    // In frames to each side: 5 frames (50 ms) for smoothing, 301 (about 3 s) for the background.
    // Both windows shrink at the ends of the sound.
    constexpr int kSmooth = 2, kAround = 150;
    constexpr float kAboveDb = 6.0f;
    const size_t n = energy.size();
    std::vector<float> smooth(n);
    for (size_t i = 0; i < n; ++i) {
        double sum = 0;
        int count = 0;
        for (int d = -kSmooth; d <= kSmooth; ++d) {
            const auto j = qint64(i) + d;
            if (j >= 0 && j < qint64(n)) {
                sum += energy[size_t(j)];
                ++count;
            }
        }
        smooth[i] = float(sum / count);
    }
    // The minimum over the window, with a queue of candidates (linear time).
    std::vector<float> floor(n);
    std::vector<size_t> queue;
    size_t head = 0;
    // Runs kAround past the end, since a centre is settled only once its window's last frame is
    // in.
    for (size_t i = 0; i < n + kAround; ++i) {
        if (i < n) {
            // A frame no quieter than the new one can never be the minimum again, so loudness
            // rises from `head` to the back and `head` is the quietest.
            while (queue.size() > head && smooth[queue.back()] >= smooth[i])
                queue.pop_back();
            queue.push_back(i);
        }
        if (i >= size_t(kAround)) {
            const size_t centre = i - kAround;
            // At i = 400 the centre is 250 and its window 100 to 400, so indices below 100 leave.
            while (queue[head] + 2 * kAround < i)
                ++head;
            if (centre < n)
                floor[centre] = smooth[queue[head]];
        }
    }
    // With a floor of 38 dB, a voiced frame at 42 dB is cleared and one at 45 dB stays.
    for (size_t i = 0; i < n; ++i)
        if (voiced[i] && smooth[i] - floor[i] < kAboveDb)
            voiced[i] = 0;
}

} // namespace

void quietDecoderWarnings()
{
    av_log_set_level(AV_LOG_ERROR);
}

// Blocks until every worker has ended. The result holds either an activity or an error; a stretch
// that fails alone is no error, its frames just stay unvoiced.
SpeechResult detectSpeech(const QString &mediaPath, const std::atomic<bool> &stop,
                          const std::function<void(double)> &progress)
{
    SpeechResult result;
    int streamIndex = -1;
    Format format = openAudio(mediaPath, &streamIndex, &result.error);
    if (!format)
        return result;
    double seconds = 0;
    AVStream *stream = format->streams[streamIndex];
    if (stream->duration != AV_NOPTS_VALUE)
        seconds = stream->duration * av_q2d(stream->time_base);
    else if (format->duration != AV_NOPTS_VALUE)
        seconds = double(format->duration) / AV_TIME_BASE;
    // Closed here because each worker opens a context of its own.
    format.reset();
    // Written as a negation so that NaN is refused too; the upper limit keeps the vectors to about
    // 17 million frames.
    if (!(seconds > 0) || seconds > 48 * 3600.0) {
        result.error = QStringLiteral("소리의 길이를 알 수 없습니다");
        return result;
    }

    // A second to spare for sound that outlasts its stated length: 125.5 s gives 12550 + 100
    // frames.
    const qint64 frames = qint64(std::ceil(seconds * 100)) + 100;
    SpeechActivity activity;
    activity.seconds = seconds;
    activity.voiced.assign(size_t(frames), 0);
    // One thread per full 120 s: 90 s gives 1, 600 s up to 5. hardware_concurrency may return 0,
    // hence the inner max.
    const int threads = std::clamp(int(seconds / kMinStretchSeconds), 1,
                                   std::min<int>(kMaxThreads, std::max(1u, std::thread::hardware_concurrency())));
    std::vector<float> energy(size_t(frames), 0.0f);
    std::atomic<qint64> framesDone{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    // Not vector<bool>, whose packed bits threads could not set independently.
    std::vector<char> ok(size_t(threads), 0);
    for (int t = 0; t < threads; ++t) {
        // Each end is the next start, so no frame is missed or done twice: 60100 frames on 5
        // threads give 0 to 12020, 12020 to 24040 and so on.
        const qint64 from = frames * t / threads, to = frames * (t + 1) / threads;
        // The loop's values are copied; everything else is a reference to this function's locals.
        workers.emplace_back([&, t, from, to] {
            ok[size_t(t)] = detectStretch(mediaPath, from, to, activity.voiced, energy, stop, framesDone) ? 1 : 0;
            ++finished;
        });
    }
    // The caller's progress, from this thread, while the stretches are decoded.
    while (finished.load() < threads && !stop.load()) {
        if (progress)
            progress(std::min(1.0, double(framesDone.load()) / double(frames)));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Needed after a stop as well: the workers use those locals, and destroying a joinable thread
    // ends the program.
    for (std::thread &w : workers)
        w.join();
    if (stop.load()) {
        result.error = QStringLiteral("멈춤");
        return result;
    }
    if (std::none_of(ok.begin(), ok.end(), [](char c) { return c != 0; })) {
        result.error = QStringLiteral("소리를 풀 수 없습니다");
        return result;
    }
    // Done on the whole timeline, so the background windows reach across stretch borders.
    keepSpeechAboveTheBackground(activity.voiced, energy);
    if (progress)
        progress(1.0);
    result.activity = std::move(activity);
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// caption_probe DUE_FILE SECONDS -- COMMAND [ARG...]: launches a player and reads the screen (the
// root window of $DISPLAY) every few milliseconds for SECONDS, to tell how late each caption
// comes on screen after the frame it is due with.
//
// The clip (make_clip.sh) carries its frame number in a strip of 16 cells along the top of every
// frame (cell i < 12 white when bit i is set, cell 14 black, cell 15 white), a magenta band under
// it, and a flat dark picture below, where nothing but caption text is white. Each sample finds
// the band, reads the frame number and takes the white pixels of the picture below the band
// (ink) as the caption on screen; a caption is new when its ink differs from the one before and
// stays so for a second sample. Captions are told apart only by their order, which every player
// keeps: the k-th new non-empty ink is caption k.
//
// DUE_FILE holds the captions' due times in ms, one a line, in order. For caption k, due d:
//   frame time  the first sample that showed a frame at or after d (frame number / FPS)
//   lateness    the time of the first sample that showed caption k, less that frame time
// Prints "median M p90 P max X missed N of T samples S every E ms" (ms) on standard output, and
// one line per caption on standard error. Exit status 0; 1 when nothing was read; 64 usage.
//
// The frame rate is 50 (ORB_PROBE_FPS sets another). ORB_PROBE_DUMP=FILE writes every sample
// there: time, frame number (-1: not read), ink hash and ink pixels.

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long kSampleEveryNs = 5'000'000;
constexpr int kMinBandRun = 64;
constexpr int kInkLevel = 200;
constexpr int kMinInk = 20;

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

bool isMagenta(const uint8_t *p) { return p[2] > 180 && p[1] < 100 && p[0] > 180; }
bool isWhite(const uint8_t *p) { return p[2] >= kInkLevel && p[1] >= kInkLevel && p[0] >= kInkLevel; }
int luma(const uint8_t *p) { return (p[2] * 3 + p[1] * 6 + p[0]) / 10; }

struct Sample {
    double t;
    int frame;           // -1: not read
    uint64_t ink;        // hash of the ink's pixels; 0 when there is none
    int inkPixels;
};

struct Screen {
    xcb_connection_t *c = nullptr;
    const xcb_screen_t *screen = nullptr;
    int width = 0, height = 0;

    bool open()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return false;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        width = screen->width_in_pixels;
        height = screen->height_in_pixels;
        return true;
    }

    // The whole screen, rows of 4-byte pixels (blue, green, red, pad).
    std::vector<uint8_t> grab() const
    {
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, uint16_t(width),
                             uint16_t(height), ~0u), nullptr);
        if (!image)
            return {};
        const uint8_t *data = xcb_get_image_data(image);
        std::vector<uint8_t> pixels(data, data + xcb_get_image_data_length(image));
        std::free(image);
        return pixels;
    }
};

// Reads one grab: the frame number and the caption's ink.
Sample read(const std::vector<uint8_t> &px, int width, int height, double t)
{
    Sample sample{t, -1, 0, 0};
    if (px.size() < size_t(width) * height * 4)
        return sample;
    const auto at = [&](int x, int y) { return &px[(size_t(y) * width + x) * 4]; };
    // The longest magenta run of a row; the band's edge rows are blurred with the cells above.
    const auto runOf = [&](int y, int *left) {
        int best = 0, run = 0;
        for (int x = 0; x < width; ++x) {
            run = isMagenta(at(x, y)) ? run + 1 : 0;
            if (run > best) {
                best = run;
                *left = x - run + 1;
            }
        }
        return best;
    };
    for (int y = 0; y < height; y += 2) {
        int left = 0;
        if (runOf(y, &left) < kMinBandRun)
            continue;
        y = std::min(height - 1, y + 3);
        const int run = runOf(y, &left);
        if (run < kMinBandRun)
            continue;
        const int right = left + run;  // one past
        const int mid = (left + right) / 2;
        int top = y;
        while (top > 0 && isMagenta(at(mid, top - 1)))
            --top;
        int bottom = y;
        while (bottom + 1 < height && isMagenta(at(mid, bottom + 1)))
            ++bottom;
        const int band = bottom - top + 1;  // a sixteenth of the picture's height
        const int stripY = top - band / 2;
        if (stripY < 0)
            return sample;
        const auto cell = [&](int i) { return luma(at(left + (2 * i + 1) * (right - left) / 32, stripY)) > 128; };
        if (cell(14) || !cell(15))
            return sample;
        int frame = 0;
        for (int bit = 0; bit < 12; ++bit)
            frame |= cell(bit) << bit;
        sample.frame = frame;
        // The picture below the band, and a little below it (a caption may hang over its edge).
        const int inkTop = bottom + 2;
        const int inkBottom = std::min(height, top - band + 16 * band + band / 2);
        uint64_t hash = 1469598103934665603ull;
        int ink = 0;
        for (int yy = inkTop; yy < inkBottom; ++yy) {
            for (int x = left; x < right; ++x) {
                if (isWhite(at(x, yy))) {
                    ++ink;
                    hash = (hash ^ uint64_t(yy - inkTop) << 20 ^ uint64_t(x - left)) * 1099511628211ull;
                }
            }
        }
        sample.ink = ink >= kMinInk ? hash : 0;
        sample.inkPixels = ink;
        return sample;
    }
    return sample;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const double rank = p * double(values.size() - 1);
    const size_t lo = size_t(std::floor(rank)), hi = size_t(std::ceil(rank));
    return values[lo] + (values[hi] - values[lo]) * (rank - double(lo));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: caption_probe DUE_FILE SECONDS -- COMMAND [ARG...]\n");
        return 64;
    }
    std::vector<double> due;
    {
        std::ifstream in(argv[1]);
        double ms;
        while (in >> ms)
            due.push_back(ms / 1000.0);
    }
    const double seconds = std::atof(argv[2]);
    const double fps = std::getenv("ORB_PROBE_FPS") ? std::atof(std::getenv("ORB_PROBE_FPS")) : 50.0;
    Screen screen;
    if (due.empty() || !(seconds > 0) || !screen.open()) {
        std::fprintf(stderr, "caption_probe: no due times, no time or no display\n");
        return 64;
    }

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        std::perror("caption_probe: exec");
        _exit(127);
    }
    std::vector<Sample> samples;
    const double start = now();
    double next = start;
    while (now() - start < seconds) {
        const double t = now();
        const std::vector<uint8_t> px = screen.grab();
        samples.push_back(read(px, screen.width, screen.height, t - start));
        next += kSampleEveryNs / 1e9;
        const double wait = next - now();
        if (wait > 0) {
            timespec ts{0, long(wait * 1e9)};
            nanosleep(&ts, nullptr);
        } else {
            next = now();
        }
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 100 && waitpid(child, nullptr, WNOHANG) == 0; ++i)
        usleep(50'000);
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    if (const char *dump = std::getenv("ORB_PROBE_DUMP")) {
        if (std::FILE *out = std::fopen(dump, "w")) {
            for (const Sample &s : samples)
                std::fprintf(out, "%.4f %d %016llx %d\n", s.t, s.frame, (unsigned long long)s.ink, s.inkPixels);
            std::fclose(out);
        }
    }
    // Captions in order of appearance: an ink that differs from the last one taken and holds
    // for two samples. Only the first round of the clip counts (a player may start it again).
    std::vector<double> shownAt;
    uint64_t current = 0;
    int highestFrame = -1;
    std::vector<double> frameSeenAt;  // first sample time showing frame >= n, by n
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample &s = samples[i];
        if (s.frame < 0)
            continue;
        if (highestFrame > 50 && s.frame + 50 < highestFrame)
            break;  // started over
        if (s.frame > highestFrame) {
            frameSeenAt.resize(size_t(s.frame) + 1, s.t);
            highestFrame = s.frame;
        }
        const Sample &n = samples[i + 1];
        if (s.ink != current && n.ink == s.ink) {
            current = s.ink;
            if (s.ink != 0)
                shownAt.push_back(s.t);
        }
    }
    if (highestFrame < 0) {
        std::printf("nothing read\n");
        return 1;
    }
    std::vector<double> late;
    int missed = 0;
    for (size_t k = 0; k < due.size(); ++k) {
        const size_t frame = size_t(std::ceil(due[k] * fps - 1e-9));
        if (k >= shownAt.size() || frame >= frameSeenAt.size()) {
            ++missed;
            std::fprintf(stderr, "caption %zu due %.3f: never shown\n", k + 1, due[k]);
            continue;
        }
        const double ms = (shownAt[k] - frameSeenAt[frame]) * 1000.0;
        late.push_back(ms);
        std::fprintf(stderr, "caption %zu due %.3f: %+.0f ms\n", k + 1, due[k], ms);
    }
    const double span = samples.empty() ? 0 : samples.back().t - samples.front().t;
    std::printf("median %.0f p90 %.0f max %.0f missed %d of %zu samples %zu every %.1f ms\n",
                percentile(late, 0.5), percentile(late, 0.9),
                late.empty() ? NAN : *std::max_element(late.begin(), late.end()), missed, due.size(),
                samples.size(), samples.size() > 1 ? span * 1000.0 / double(samples.size() - 1) : 0.0);
    return 0;
}

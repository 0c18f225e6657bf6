// SPDX-License-Identifier: GPL-3.0-or-later
// play_probe [options] -- COMMAND [ARG...]: launches a player and watches it from outside, the
// same way for any player, on the X server of $DISPLAY:
//   - first window: the first top-level window (a child of the root window) that is mapped,
//     at least 2x2 pixels, and was not there before the launch;
//   - first paint: the first time such a window shows more than one colour (an X window that
//     nothing has drawn in yet shows one: its background, or the black behind it);
//   - first frame: the first time such a window shows the marker colour over a run of pixels
//     (the benchmark clips carry a band of that colour across every frame);
//   - with --list-colour RRGGBB, the list shown: the first time a row of such a window holds
//     that colour over a run of pixels (a play list's text);
//   - the frames shown: every frame of a benchmark clip carries its number in a strip of
//     cells under the band (see bench/orba/make_clips.sh). Each time the player draws over
//     that strip (the DAMAGE extension reports every drawing request), the probe reads the
//     number; a frame that was never on screen was dropped;
//   - the player's CPU time (user + system, all its threads) and its peak resident memory, from
//     the kernel's accounting of the process when it has ended (wait4);
//   - the peak of its written memory: the resident pages less the clean pages of files (code and
//     read-only data of its libraries, fonts), which the kernel can drop and read again and
//     which every other program using the same libraries shares; what is left is what the
//     player itself wrote: heap, stacks, picture buffers, relocated data. Sampled from
//     /proc/PID/smaps_rollup every 0.25 s, so a peak shorter than that may be missed;
//   - the peaks of its proportional memory (PSS: each shared page divided among the processes
//     sharing it, so another program using the same libraries lowers it) and of its private
//     memory (USS: pages no other process has), from the same samples;
//   - with --server-pid, the CPU time the X server spent from the launch to the player's end.
// Until the first frame the window is read every 5 ms (every 8th row); after it, only the
// strip's row is read, once per drawing over it.
//
// How the player ends:
//   --frames N       when frame N-1 (the clip's last) has been shown, when the clip starts over
//                    (a player going round its list), or when no new frame came for 3 s after
//                    the first, the window is closed as a window manager closes it
//                    (WM_DELETE_WINDOW): every player ends the same way, at the same frame;
//   --idle S         S seconds after the first paint (and the list, with --list-colour), its
//                    resident memory is read (the figure
//                    of a player waiting with its window up), then it is closed that way;
//   neither          the probe waits for the player to end by itself.
// A player still running 10 s after the close is killed; one that shows nothing for --give-up
// seconds (default 30) is closed.
//
// Other options:
//   --marker RRGGBB   the marker colour (default FF00FF)
//   --aspect W:H      the clip's picture aspect (default 16:9), to find the strip under the band
//
// Prints one line on standard output, "-" for what was not seen:
//   "window S paint S list S frame S size WxH cpu S maxrss KB written KB pss KB uss KB xcpu S
//    shown N of M from F dropped D idlerss KB status X"
// size is that of the window that showed the first frame; "shown N of M from F" counts the
// frames from the first one shown (F, normally 0) to the last; dropped is those of them that were
// never shown; STATUS is the exit status or "signal N".
// Exit status: 0 when the window and (without --idle) the first frame were seen; 1 otherwise;
// 64 wrong usage.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long kPollNs = 5'000'000;
constexpr int kRowStep = 8;
constexpr int kChannelTolerance = 80;  // MPEG-1 shows the band as (249, 63, 255)
constexpr int kMinMarkerRun = 64;  // marker pixels in one row that count as video
constexpr int kMinListRun = 12;    // pixels of the list colour in one row that count as text
constexpr int kCodeCells = 16;     // cells of the frame-number strip
constexpr int kNumberBits = 12;    // cells 0..11: the frame number, lowest bit first
constexpr int kAlwaysBlackCell = 14;
constexpr int kAlwaysWhiteCell = 15;
constexpr double kNoNewFrameEnd = 3.0;
constexpr double kKillAfterClose = 10.0;
constexpr double kRefindAfter = 0.5;
constexpr int kStartedOverFrames = 30;
constexpr double kWrittenSampleEvery = 0.25;

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void sleepNs(long ns)
{
    timespec ts{0, ns};
    nanosleep(&ts, nullptr);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T *reply)
{
    return Reply<T>(reply, &std::free);
}

struct Rgb {
    int r, g, b;
};

std::optional<Rgb> parseColour(const char *text)
{
    if (std::strlen(text) != 6)
        return std::nullopt;
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 16);
    if (*end)
        return std::nullopt;
    return Rgb{int(value >> 16 & 0xff), int(value >> 8 & 0xff), int(value & 0xff)};
}

bool near(int a, int b) { return std::abs(a - b) <= kChannelTolerance; }
bool isMarker(const uint8_t *p, Rgb m) { return near(p[2], m.r) && near(p[1], m.g) && near(p[0], m.b); }
int luma(const uint8_t *p) { return (p[2] * 3 + p[1] * 6 + p[0]) / 10; }

class Display {
public:
    xcb_connection_t *c = nullptr;
    const xcb_screen_t *screen = nullptr;

    bool open()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "play_probe: cannot open the display\n");
            return false;
        }
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (!littleEndian32()) {
            std::fprintf(stderr, "play_probe: the X server's pixels are not 32-bit little-endian\n");
            return false;
        }
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "play_probe: the X server has no DAMAGE extension\n");
            return false;
        }
        damageEventBase = damage->first_event;
        own(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        wmProtocols = atom("WM_PROTOCOLS");
        wmDelete = atom("WM_DELETE_WINDOW");
        wmState = atom("WM_STATE");
        return true;
    }

    std::vector<xcb_window_t> children(xcb_window_t w) const
    {
        std::vector<xcb_window_t> windows;
        auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!tree)
            return windows;
        const xcb_window_t *list = xcb_query_tree_children(tree.get());
        windows.assign(list, list + xcb_query_tree_children_length(tree.get()));
        return windows;
    }

    // Reads a rectangle of the screen (from the root window, so that it is valid whatever part
    // of a window lies off the screen); rows of 4-byte pixels. Empty when nothing of it is on
    // the screen.
    std::vector<uint8_t> read(int x, int y, int w, int h, int *gotWidth, int *gotHeight) const
    {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min<int>(screen->width_in_pixels, x + w);
        const int y1 = std::min<int>(screen->height_in_pixels, y + h);
        *gotWidth = x1 - x0;
        *gotHeight = y1 - y0;
        if (x1 <= x0 || y1 <= y0)
            return {};
        auto image = own(xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(x0), int16_t(y0),
                             uint16_t(x1 - x0), uint16_t(y1 - y0), ~0u), nullptr));
        if (!image)
            return {};
        const uint8_t *data = xcb_get_image_data(image.get());
        return std::vector<uint8_t>(data, data + xcb_get_image_data_length(image.get()));
    }

    // The window's client: itself, or under a window manager's frame the descendant that has
    // WM_STATE.
    xcb_window_t client(xcb_window_t w) const
    {
        if (hasProperty(w, wmState))
            return w;
        for (xcb_window_t child : children(w))
            if (xcb_window_t found = client(child); found != XCB_WINDOW_NONE && hasProperty(found, wmState))
                return found;
        return w;
    }

    void close(xcb_window_t window) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = wmProtocols;
        event.data.data32[0] = wmDelete;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(c);
    }

    uint8_t damageEventBase = 0;

private:
    xcb_atom_t wmProtocols = XCB_ATOM_NONE, wmDelete = XCB_ATOM_NONE, wmState = XCB_ATOM_NONE;

    xcb_atom_t atom(const char *name) const
    {
        auto reply = own(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool hasProperty(xcb_window_t w, xcb_atom_t property) const
    {
        auto reply = own(xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        return reply && reply->type != XCB_ATOM_NONE;
    }

    bool littleEndian32() const
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            return false;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
            if (it.data->depth == screen->root_depth)
                return it.data->bits_per_pixel == 32;
        return false;
    }
};

struct Shown {
    xcb_window_t window;
    int x, y, width, height;  // on the screen
};

// The new top-level windows that are mapped now, with their places.
std::vector<Shown> shownWindows(const Display &d, const std::set<xcb_window_t> &before)
{
    std::vector<xcb_window_t> candidates;
    for (xcb_window_t w : d.children(d.screen->root))
        if (!before.count(w))
            candidates.push_back(w);
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (xcb_window_t w : candidates) {
        attributes.push_back(xcb_get_window_attributes(d.c, w));
        geometries.push_back(xcb_get_geometry(d.c, w));
    }
    std::vector<Shown> shown;
    for (size_t i = 0; i < candidates.size(); ++i) {
        auto a = own(xcb_get_window_attributes_reply(d.c, attributes[i], nullptr));
        auto g = own(xcb_get_geometry_reply(d.c, geometries[i], nullptr));
        if (a && g && a->map_state == XCB_MAP_STATE_VIEWABLE && g->width > 1 && g->height > 1)
            shown.push_back({candidates[i], g->x + g->border_width, g->y + g->border_width,
                             g->width, g->height});
    }
    return shown;
}

struct Look {
    bool painted = false;  // more than one colour
    bool listed = false;   // a row holds the list colour over kMinListRun pixels
    // The screen row holding the most marker pixels, when one holds kMinMarkerRun or more: a
    // row of the band (the test picture has a marker-coloured bar of its own, narrower).
    std::optional<int> markerRow;
};

Look look(const Display &d, const Shown &window, Rgb marker, std::optional<Rgb> listColour = {})
{
    Look seen;
    std::optional<uint32_t> firstPixel;
    int most = kMinMarkerRun - 1;
    for (int y = kRowStep / 2; y < window.height; y += kRowStep) {
        int w = 0, h = 0;
        const std::vector<uint8_t> row = d.read(window.x, window.y + y, window.width, 1, &w, &h);
        int count = 0, listRun = 0;
        for (int x = 0; x < int(row.size() / 4); ++x) {
            const uint8_t *p = row.data() + 4 * x;
            if (listColour && std::abs(p[2] - listColour->r) + std::abs(p[1] - listColour->g)
                                      + std::abs(p[0] - listColour->b) < 48)
                seen.listed = seen.listed || ++listRun >= kMinListRun;
            const uint32_t rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            if (!firstPixel)
                firstPixel = rgb;
            else if (rgb != *firstPixel)
                seen.painted = true;
            if (isMarker(p, marker))
                ++count;
        }
        if (count > most) {
            most = count;
            seen.markerRow = window.y + y;
        }
    }
    return seen;
}

// Where the frame-number strip is on the screen, found from the marker band: the band spans
// the picture's width and rows 7/16 to 9/16 of its height; the strip's cells fill rows 10/16 to
// 11/16, kCodeCells of them across the width.
struct Strip {
    int left = 0, width = 0, row = 0;
};

std::optional<Strip> findStrip(const Display &d, const Shown &window, int markerRow, Rgb marker,
                               double aspect)
{
    int w = 0, h = 0;
    const std::vector<uint8_t> row = d.read(window.x, markerRow, window.width, 1, &w, &h);
    int first = -1, last = -1;
    for (int x = 0; x < int(row.size() / 4); ++x) {
        if (isMarker(row.data() + 4 * x, marker)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0)
        return std::nullopt;
    const int left = std::max(0, window.x) + first;
    const int width = last - first + 1;
    // The band's top, read down a column in its middle.
    const std::vector<uint8_t> column = d.read(left + width / 2, window.y, 1, window.height, &w, &h);
    const int columnTop = std::max(0, window.y);
    int top = markerRow - columnTop;
    while (top > 0 && isMarker(column.data() + 4 * (top - 1), marker))
        --top;
    const double height = width / aspect;
    const int pictureTop = columnTop + top - int(height * 7 / 16 + 0.5);
    return Strip{left, width, pictureTop + int(height * 10.5 / 16 + 0.5)};
}

// The frame number the strip shows, or none when it shows no valid number.
std::optional<int> readStrip(const Display &d, const Strip &strip)
{
    int w = 0, h = 0;
    const std::vector<uint8_t> row = d.read(strip.left, strip.row, strip.width, 1, &w, &h);
    if (w != strip.width)
        return std::nullopt;
    auto cell = [&](int i) {
        const int x = int((i + 0.5) * strip.width / kCodeCells);
        return luma(row.data() + 4 * x);
    };
    if (cell(kAlwaysWhiteCell) < 160 || cell(kAlwaysBlackCell) > 96)
        return std::nullopt;
    int number = 0;
    for (int i = 0; i < kNumberBits; ++i) {
        const int v = cell(i);
        if (v > 96 && v < 160)
            return std::nullopt;
        if (v >= 160)
            number |= 1 << i;
    }
    return number;
}

double processCpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Fields after the name: state(3) ... utime(14) stime(15).
    char state = 0;
    unsigned long long skip = 0, utime = 0, stime = 0;
    const char *p = line.c_str() + close + 1;
    if (std::sscanf(p, " %c", &state) != 1)
        return -1;
    p += 2;
    for (int field = 4; field <= 15; ++field) {
        char *end = nullptr;
        const unsigned long long value = std::strtoull(p, &end, 10);
        if (end == p)
            return -1;
        if (field == 14)
            utime = value;
        else if (field == 15)
            stime = value;
        else
            skip = value;
        p = end;
    }
    (void)skip;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// A sample of /proc/PID/smaps_rollup, in KB; -1 where it cannot be read.
struct MemorySample {
    long written = -1;  // resident less the clean pages of files
    long pss = -1;      // proportional: each shared page divided among the processes sharing it
    long uss = -1;      // private: the pages no other process has
};

MemorySample sampleMemory(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long rss = -1, clean = 0, pss = -1, privateClean = 0, privateDirty = 0;
    auto value = [&](const char *key) { return std::atol(line.c_str() + std::strlen(key)); };
    while (std::getline(rollup, line)) {
        if (line.rfind("Rss:", 0) == 0)
            rss = value("Rss:");
        else if (line.rfind("Pss:", 0) == 0)
            pss = value("Pss:");
        else if (line.rfind("Shared_Clean:", 0) == 0)
            clean += value("Shared_Clean:");
        else if (line.rfind("Private_Clean:", 0) == 0)
            privateClean = value("Private_Clean:");
        else if (line.rfind("Private_Dirty:", 0) == 0)
            privateDirty = value("Private_Dirty:");
    }
    MemorySample sample;
    if (rss < 0)
        return sample;
    sample.written = rss - clean - privateClean;
    sample.pss = pss;
    sample.uss = privateClean + privateDirty;
    return sample;
}

int usage()
{
    std::fprintf(stderr, "usage: play_probe [--marker RRGGBB] [--list-colour RRGGBB] [--aspect W:H] [--frames N | --idle S] "
                         "[--server-pid PID] [--give-up S] -- COMMAND [ARG...]\n");
    return 64;
}

std::string fixed(std::optional<double> value, const char *format = "%.3f")
{
    if (!value)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    Rgb marker{255, 0, 255};
    std::optional<Rgb> listColour;
    double aspect = 16.0 / 9.0;
    std::optional<int> frames;
    std::optional<double> idle;
    pid_t serverPid = 0;
    double giveUp = 30;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        const bool hasValue = first + 1 < argc;
        const char *option = argv[first];
        if (!hasValue)
            return usage();
        const char *value = argv[++first];
        if (!std::strcmp(option, "--marker")) {
            const std::optional<Rgb> colour = parseColour(value);
            if (!colour)
                return usage();
            marker = *colour;
        } else if (!std::strcmp(option, "--list-colour")) {
            listColour = parseColour(value);
            if (!listColour)
                return usage();
        } else if (!std::strcmp(option, "--aspect")) {
            int w = 0, h = 0;
            if (std::sscanf(value, "%d:%d", &w, &h) != 2 || w <= 0 || h <= 0)
                return usage();
            aspect = double(w) / h;
        } else if (!std::strcmp(option, "--frames")) {
            frames = std::atoi(value);
        } else if (!std::strcmp(option, "--idle")) {
            idle = std::atof(value);
        } else if (!std::strcmp(option, "--server-pid")) {
            serverPid = pid_t(std::atoi(value));
        } else if (!std::strcmp(option, "--give-up")) {
            giveUp = std::atof(value);
        } else {
            return usage();
        }
    }
    if (first + 1 >= argc || (frames && *frames <= 0))
        return usage();
    char **command = argv + first + 1;

    Display d;
    if (!d.open())
        return 1;
    const std::vector<xcb_window_t> existing = d.children(d.screen->root);
    const std::set<xcb_window_t> before(existing.begin(), existing.end());
    const double serverCpuBefore = serverPid ? processCpuSeconds(serverPid) : -1;

    const double launch = now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("play_probe: fork");
        return 1;
    }
    if (child == 0) {
        execvp(command[0], command);
        std::perror("play_probe: exec");
        _exit(127);
    }

    std::optional<double> firstWindow, firstPaint, firstFrame, listShown;
    std::string frameWindowSize = "-";
    std::set<xcb_window_t> watched;        // windows with a damage object
    std::optional<Shown> frameWindow;
    std::optional<Strip> strip;
    // Whether a number has been read where the strip was found. The window is read row by row
    // while the player may be drawing its first frame over it, so the band can be taken from a
    // half-drawn screen (a marker-coloured part of the picture lower down): until a number
    // reads, the strip is looked for again at every drawing over the window.
    bool stripConfirmed = false;
    std::vector<bool> seen;                // frame numbers shown
    std::optional<int> firstShown;
    double lastNewFrame = 0;
    double lastStripRead = 0, lastRefind = 0;
    std::optional<long> idleRss;
    bool closed = false;
    double closedAt = 0;
    bool killed = false;
    int status = 0;
    rusage usage{};

    long writtenPeak = -1, pssPeak = -1, ussPeak = -1;
    double lastWrittenSample = -kWrittenSampleEvery;

    int highest = -1;
    bool startedOver = false;
    auto note = [&](int number) {
        if (number < 0 || (frames && number >= *frames))
            return;
        // A player that plays its list again shows the first frames again: the clip has ended.
        if (number + kStartedOverFrames < highest)
            startedOver = true;
        highest = std::max(highest, number);
        if (startedOver)
            return;
        if (size_t(number) >= seen.size())
            seen.resize(size_t(number) + 1);
        if (!seen[size_t(number)]) {
            seen[size_t(number)] = true;
            lastNewFrame = now() - launch;
        }
        if (!firstShown || number < *firstShown)
            firstShown = number;
    };
    auto closePlayer = [&](const Shown &window) {
        if (closed)
            return;
        d.close(d.client(window.window));
        closed = true;
        closedAt = now() - launch;
    };

    for (;;) {
        if (wait4(child, &status, WNOHANG, &usage) == child)
            break;
        const double t = now() - launch;
        if (t - lastWrittenSample >= kWrittenSampleEvery) {
            lastWrittenSample = t;
            const MemorySample sample = sampleMemory(child);
            writtenPeak = std::max(writtenPeak, sample.written);
            pssPeak = std::max(pssPeak, sample.pss);
            ussPeak = std::max(ussPeak, sample.uss);
        }

        // Watched until the first frame; without a clip, until the first paint.
        if (!firstFrame && !(idle && firstPaint && (!listColour || listShown))) {
            std::vector<Shown> shown = shownWindows(d, before);
            // The largest only: the player's main window. Its other windows (a caption window over
            // the picture) may show the picture through.
            std::sort(shown.begin(), shown.end(), [](const Shown &a, const Shown &b) {
                return a.width * a.height > b.width * b.height;
            });
            if (shown.size() > 1)
                shown.resize(1);
            for (const Shown &window : shown) {
                if (!firstWindow)
                    firstWindow = now() - launch;
                if (watched.insert(window.window).second) {
                    xcb_damage_create(d.c, xcb_generate_id(d.c), window.window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(d.c);
                }
                const Look seenNow = look(d, window, marker, listColour);
                if (seenNow.painted && !firstPaint)
                    firstPaint = now() - launch;
                if (seenNow.listed && !listShown)
                    listShown = now() - launch;
                if (!firstFrame && seenNow.markerRow) {
                    firstFrame = now() - launch;
                    frameWindow = window;
                    frameWindowSize = std::to_string(window.width) + 'x' + std::to_string(window.height);
                    strip = findStrip(d, window, *seenNow.markerRow, marker, aspect);
                    stripConfirmed = false;
                    if (strip)
                        if (std::optional<int> number = readStrip(d, *strip)) {
                            note(*number);
                            stripConfirmed = true;
                        }
                }
                if (idle && firstPaint && !frameWindow)
                    frameWindow = window;
            }
        }

        // Each drawing over the strip: read the number it left there.
        bool stripDrawn = false, windowDrawn = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(d.c)) {
            if ((event->response_type & 0x7f) == d.damageEventBase + XCB_DAMAGE_NOTIFY && strip) {
                const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                const int top = damage->geometry.y + damage->area.y;
                windowDrawn = true;
                if (top <= strip->row && strip->row < top + damage->area.height)
                    stripDrawn = true;
            }
            std::free(event);
        }
        if (frameWindow && strip && !stripConfirmed && windowDrawn && !closed && t - *firstFrame < kRefindAfter) {
            if (const Look again = look(d, *frameWindow, marker); again.markerRow)
                if (std::optional<Strip> found = findStrip(d, *frameWindow, *again.markerRow, marker, aspect))
                    if (std::optional<int> number = readStrip(d, *found)) {
                        strip = found;
                        stripConfirmed = true;
                        note(*number);
                        lastStripRead = now() - launch;
                        stripDrawn = false;
                    }
        }
        if (stripDrawn)
            if (std::optional<int> number = readStrip(d, *strip)) {
                note(*number);
                lastStripRead = now() - launch;
            }
        // A strip that reads nothing for a while was found on a picture that has since moved
        // (the window was resized): find it again.
        if (frames && frameWindow && !closed && t - std::max(lastStripRead, *firstFrame) > kRefindAfter
            && t - lastRefind > kRefindAfter) {
            lastRefind = t;
            for (const Shown &window : shownWindows(d, before))
                if (window.window == frameWindow->window) {
                    frameWindow = window;
                    if (const Look again = look(d, window, marker); again.markerRow) {
                        strip = findStrip(d, window, *again.markerRow, marker, aspect);
                        stripConfirmed = strip && readStrip(d, *strip);
                    }
                }
        }

        if (!closed && frameWindow) {
            const bool lastShown = frames && size_t(*frames) <= seen.size() && seen.back();
            const bool stalled = frames && firstFrame && t - std::max(lastNewFrame, *firstFrame) > kNoNewFrameEnd;
            if (lastShown || stalled || startedOver)
                closePlayer(*frameWindow);
            if (idle && firstPaint && t >= std::max(*firstPaint, listShown.value_or(0)) + *idle) {
                idleRss = residentKb(child);
                closePlayer(*frameWindow);
            }
        }
        if (!closed && t > giveUp && (!firstFrame || idle)) {
            if (frameWindow)
                closePlayer(*frameWindow);
            else
                kill(child, SIGTERM), closed = true, closedAt = t;
        }
        if (closed && !killed && t - closedAt > kKillAfterClose) {
            kill(child, SIGKILL);
            killed = true;
        }
        // Before the first frame the window is polled; afterwards the damage events are what
        // matter, and they are answered within a millisecond.
        sleepNs(firstFrame || idle ? kPollNs / 5 : kPollNs);
    }
    const double serverCpuAfter = serverPid ? processCpuSeconds(serverPid) : -1;
    xcb_disconnect(d.c);

    std::string how = WIFEXITED(status) ? std::to_string(WEXITSTATUS(status))
                                        : "signal " + std::to_string(WTERMSIG(status));
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::string shownText = "- of - from - dropped -";
    if (frames && firstShown) {
        const int from = *firstShown;
        int count = 0;
        for (size_t i = size_t(from); i < seen.size(); ++i)
            count += seen[i] ? 1 : 0;
        const int expected = *frames - from;
        std::string missing;
        for (int i = from; i < *frames; ++i)
            if (size_t(i) >= seen.size() || !seen[size_t(i)])
                missing += ' ' + std::to_string(i);
        if (!missing.empty())
            std::fprintf(stderr, "play_probe: frames never shown:%s\n", missing.c_str());
        shownText = std::to_string(count) + " of " + std::to_string(*frames) + " from "
            + std::to_string(from) + " dropped " + std::to_string(expected - count);
    }
    std::optional<double> serverCpu;
    if (serverCpuBefore >= 0 && serverCpuAfter >= 0)
        serverCpu = serverCpuAfter - serverCpuBefore;
    auto kb = [](long value) { return value >= 0 ? std::to_string(value) : std::string("-"); };
    std::printf("window %s paint %s list %s frame %s size %s cpu %s maxrss %ld written %s pss %s uss %s xcpu %s shown %s "
                "idlerss %s status %s\n",
                fixed(firstWindow).c_str(), fixed(firstPaint).c_str(), fixed(listShown).c_str(),
                fixed(firstFrame).c_str(),
                frameWindowSize.c_str(), fixed(cpu, "%.2f").c_str(), usage.ru_maxrss,
                kb(writtenPeak).c_str(), kb(pssPeak).c_str(), kb(ussPeak).c_str(), fixed(serverCpu, "%.2f").c_str(),
                shownText.c_str(), idleRss ? std::to_string(*idleRss).c_str() : "-", how.c_str());
    return firstWindow && (idle || firstFrame) ? 0 : 1;
}

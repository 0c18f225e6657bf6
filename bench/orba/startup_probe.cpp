// startup_probe [options] -- COMMAND [ARG...]: launches COMMAND and watches the X server (the
// display of $DISPLAY) from outside, the same way for any player:
//   - first window: the first top-level window (a child of the root window) that is mapped,
//     at least 2x2 pixels, and was not there before the launch;
//   - first paint: the first time such a window shows more than one colour (an X window that
//     nothing has drawn in yet shows one: its background, or the black behind it);
//   - first frame: the first time such a window shows the marker colour over a run of pixels
//     (the benchmark clip carries a band of that colour across every frame).
// Every 8th row of each such window is read with GetImage.
// The server is polled every 5 ms. Times are seconds from just before the fork.
//
// Options:
//   --marker RRGGBB   the marker colour (default FF00FF)
//   --end-after S     S seconds after the first frame, end the player with SIGTERM if it is still
//                     running (default: wait for it to end by itself)
//   --give-up S       end the player when no frame showed S seconds after the launch (default 30)
//
// The player is the launched process, or, when that process runs the player as its only child
// (as /usr/bin/time does), the deepest process of that chain: that is the one signalled, so that
// a wrapper like /usr/bin/time still reports on it.
//
// Prints one line on standard output:
//   "window SECONDS paint SECONDS frame SECONDS size WxH status STATUS"
// with "-" for what was not seen; the size is that of the window that showed the first frame;
// STATUS is the launched process's exit status or "signal N".
// Exit status: 0 when both times were seen; 1 otherwise; 64 wrong usage.

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long kPollNs = 5'000'000;
constexpr int kRowStep = 8;
constexpr int kChannelTolerance = 48;
constexpr int kMinMarkerRun = 64;  // marker pixels in one row that count as video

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

std::vector<xcb_window_t> topLevelWindows(xcb_connection_t *c, xcb_window_t root)
{
    std::vector<xcb_window_t> windows;
    auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    windows.assign(children, children + xcb_query_tree_children_length(tree.get()));
    return windows;
}

struct Shown {
    xcb_window_t window;
    int width, height;
};

// The new top-level windows that are mapped now, with their sizes.
std::vector<Shown> shownWindows(xcb_connection_t *c, xcb_window_t root,
                                const std::set<xcb_window_t> &before)
{
    std::vector<xcb_window_t> candidates;
    for (xcb_window_t w : topLevelWindows(c, root))
        if (!before.count(w))
            candidates.push_back(w);
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (xcb_window_t w : candidates) {
        attributes.push_back(xcb_get_window_attributes(c, w));
        geometries.push_back(xcb_get_geometry(c, w));
    }
    std::vector<Shown> shown;
    for (size_t i = 0; i < candidates.size(); ++i) {
        auto a = own(xcb_get_window_attributes_reply(c, attributes[i], nullptr));
        auto g = own(xcb_get_geometry_reply(c, geometries[i], nullptr));
        if (a && g && a->map_state == XCB_MAP_STATE_VIEWABLE && g->width > 1 && g->height > 1)
            shown.push_back({candidates[i], g->width, g->height});
    }
    return shown;
}

bool near(int a, int b) { return std::abs(a - b) <= kChannelTolerance; }

struct Look {
    bool painted = false;  // more than one colour
    bool marker = false;   // some row holds the marker over kMinMarkerRun pixels
};

// Reads every kRowStep-th row of the window. Pixels come as 32-bit little-endian words,
// 0x00RRGGBB (checked at start-up).
Look look(xcb_connection_t *c, const Shown &window, Rgb marker)
{
    std::vector<xcb_get_image_cookie_t> rows;
    for (int y = kRowStep / 2; y < window.height; y += kRowStep)
        rows.push_back(xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window.window, 0, int16_t(y),
                                     uint16_t(window.width), 1, ~0u));
    Look seen;
    std::optional<uint32_t> firstPixel;
    for (xcb_get_image_cookie_t cookie : rows) {
        auto image = own(xcb_get_image_reply(c, cookie, nullptr));
        if (!image)
            continue;
        const uint8_t *data = xcb_get_image_data(image.get());
        const int pixels = std::min(xcb_get_image_data_length(image.get()) / 4, window.width);
        int count = 0;
        for (int x = 0; x < pixels; ++x) {
            const uint8_t *p = data + 4 * x;
            const uint32_t rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            if (!firstPixel)
                firstPixel = rgb;
            else if (rgb != *firstPixel)
                seen.painted = true;
            if (near(p[2], marker.r) && near(p[1], marker.g) && near(p[0], marker.b))
                ++count;
        }
        if (count >= kMinMarkerRun)
            seen.marker = true;
    }
    return seen;
}

bool serverUsesLittleEndian32(xcb_connection_t *c, const xcb_screen_t *screen)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == screen->root_depth)
            return it.data->bits_per_pixel == 32;
    return false;
}

// The children of pid, from /proc.
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    DIR *proc = opendir("/proc");
    if (!proc)
        return children;
    while (dirent *entry = readdir(proc)) {
        const pid_t candidate = pid_t(std::atoi(entry->d_name));
        if (candidate <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after the last ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == pid)
            children.push_back(candidate);
    }
    closedir(proc);
    return children;
}

pid_t playerProcess(pid_t launched)
{
    pid_t pid = launched;
    for (std::vector<pid_t> children = childrenOf(pid); children.size() == 1;
         children = childrenOf(pid))
        pid = children.front();
    return pid;
}

int usage()
{
    std::fprintf(stderr, "usage: startup_probe [--marker RRGGBB] [--end-after S] [--give-up S] "
                         "-- COMMAND [ARG...]\n");
    return 64;
}

std::string seconds(std::optional<double> value)
{
    if (!value)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", *value);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    Rgb marker{255, 0, 255};
    std::optional<double> endAfter;
    double giveUp = 30;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        const bool hasValue = first + 1 < argc;
        if (!std::strcmp(argv[first], "--marker") && hasValue) {
            const std::optional<Rgb> colour = parseColour(argv[++first]);
            if (!colour)
                return usage();
            marker = *colour;
        } else if (!std::strcmp(argv[first], "--end-after") && hasValue) {
            endAfter = std::atof(argv[++first]);
        } else if (!std::strcmp(argv[first], "--give-up") && hasValue) {
            giveUp = std::atof(argv[++first]);
        } else {
            return usage();
        }
    }
    if (first + 1 >= argc)
        return usage();
    char **command = argv + first + 1;

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!serverUsesLittleEndian32(c, screen)) {
        std::fprintf(stderr, "startup_probe: the X server's pixels are not 32-bit little-endian\n");
        return 1;
    }
    const std::vector<xcb_window_t> existing = topLevelWindows(c, screen->root);
    const std::set<xcb_window_t> before(existing.begin(), existing.end());

    const double launch = now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("startup_probe: fork");
        return 1;
    }
    if (child == 0) {
        execvp(command[0], command);
        std::perror("startup_probe: exec");
        _exit(127);
    }

    std::optional<double> firstWindow, firstPaint, firstFrame;
    std::string frameWindowSize = "-";
    std::optional<double> endAt;  // since the launch
    bool signalled = false;
    int status = 0;
    bool exited = false;
    while (!exited) {
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        // Each time is taken when the server's answer is in: what it showed was there by then.
        if (!firstFrame) {
            const std::vector<Shown> shown = shownWindows(c, screen->root, before);
            if (!shown.empty() && !firstWindow)
                firstWindow = now() - launch;
            for (const Shown &window : shown) {
                const Look seen = look(c, window, marker);
                if (seen.painted && !firstPaint)
                    firstPaint = now() - launch;
                if (!firstFrame && seen.marker) {
                    firstFrame = now() - launch;
                    frameWindowSize =
                        std::to_string(window.width) + 'x' + std::to_string(window.height);
                    if (endAfter)
                        endAt = *firstFrame + *endAfter;
                }
            }
            if (!firstFrame && !signalled && now() - launch > giveUp)
                endAt = now() - launch;
        }
        const double t = now() - launch;
        if (endAt && t >= *endAt && !signalled) {
            kill(playerProcess(child), SIGTERM);
            signalled = true;
            endAt = t + 5;  // then SIGKILL if it does not go
        } else if (signalled && endAt && t >= *endAt) {
            kill(playerProcess(child), SIGKILL);
            endAt.reset();
        }
        // While only waiting for the end, poll slowly: the probe should not cost the player.
        sleepNs(firstFrame ? 20 * kPollNs : kPollNs);
    }
    xcb_disconnect(c);

    std::string how;
    if (WIFEXITED(status))
        how = std::to_string(WEXITSTATUS(status));
    else
        how = "signal " + std::to_string(WTERMSIG(status));
    std::printf("window %s paint %s frame %s size %s status %s\n", seconds(firstWindow).c_str(),
                seconds(firstPaint).c_str(), seconds(firstFrame).c_str(), frameWindowSize.c_str(),
                how.c_str());
    return firstWindow && firstFrame ? 0 : 1;
}

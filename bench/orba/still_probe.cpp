// SPDX-License-Identifier: GPL-3.0-or-later
// still_probe SHOT.ppm: finds a benchmark clip's picture in a screenshot (binary PPM) and reads
// the frame number it carries (see bench/orba/make_clips.sh), for bench/orba/quality.sh.
//
// The picture's left and right edges are those of its magenta band (it spans the picture's
// width); its top and bottom are found down a column under the frame strip's always-white
// cell: the picture goes up and down from the band until the black of the player's bars (no
// pixel of the film is black) or the edge of the screen.
//
// Prints "x Y y Y width W height H frame N" and exits 0; exits 1 when no picture or no number
// is found, 64 on wrong usage.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kTolerance = 80;
constexpr int kMinBand = 64;
constexpr int kCodeCells = 16;
constexpr int kNumberBits = 12;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char *at(int x, int y) const { return rgb.data() + 3 * (size_t(y) * size_t(width) + size_t(x)); }
};

std::optional<Image> readPpm(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Image image;
    in >> magic >> image.width >> image.height >> maxValue;
    if (!in || magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0
        || image.width > 16384 || image.height > 16384)
        return std::nullopt;
    in.get();
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    in.read(reinterpret_cast<char *>(image.rgb.data()), std::streamsize(image.rgb.size()));
    if (!in)
        return std::nullopt;
    return image;
}

bool isMarker(const unsigned char *p)
{
    return std::abs(p[0] - 255) <= kTolerance && p[1] <= kTolerance && std::abs(p[2] - 255) <= kTolerance;
}
bool isBlack(const unsigned char *p) { return p[0] <= 2 && p[1] <= 2 && p[2] <= 2; }
int luma(const unsigned char *p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: still_probe SHOT.ppm\n");
        return 64;
    }
    const std::optional<Image> shot = readPpm(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "still_probe: %s is no binary PPM of 8-bit pixels\n", argv[1]);
        return 1;
    }
    // The band: the row with the longest run of marker pixels.
    int bandRow = -1, left = 0, right = 0, longest = kMinBand - 1;
    for (int y = 0; y < shot->height; ++y) {
        int runStart = -1;
        for (int x = 0; x <= shot->width; ++x) {
            const bool marker = x < shot->width && isMarker(shot->at(x, y));
            if (marker && runStart < 0)
                runStart = x;
            if (!marker && runStart >= 0) {
                if (x - runStart > longest) {
                    longest = x - runStart;
                    bandRow = y;
                    left = runStart;
                    right = x;
                }
                runStart = -1;
            }
        }
    }
    if (bandRow < 0) {
        std::fprintf(stderr, "still_probe: no picture in %s\n", argv[1]);
        return 1;
    }
    const int width = right - left;
    const int column = left + int(width * 15.5 / kCodeCells);
    int top = bandRow, bottom = bandRow;
    while (top > 0 && !isBlack(shot->at(column, top - 1)))
        --top;
    while (bottom + 1 < shot->height && !isBlack(shot->at(column, bottom + 1)))
        ++bottom;
    const int height = bottom + 1 - top;
    const int stripRow = top + int(height * 10.5 / 16);
    int number = 0;
    for (int i = 0; i < kCodeCells; ++i) {
        const int v = luma(shot->at(left + int((i + 0.5) * width / kCodeCells), stripRow));
        const bool white = v >= 160, black = v <= 96;
        if ((i == kCodeCells - 1 && !white) || (i == kCodeCells - 2 && !black) || (!white && !black)) {
            std::fprintf(stderr, "still_probe: no frame number in %s\n", argv[1]);
            return 1;
        }
        if (i < kNumberBits && white)
            number |= 1 << i;
    }
    std::printf("x %d y %d width %d height %d frame %d\n", left, top, width, height, number);
    return 0;
}

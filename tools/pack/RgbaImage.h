#pragma once
// A straight-alpha RGBA picture as PNG files store it, rows top to bottom.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/manifest/ManifestEntries.h"

namespace assets {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    Colour colourAt(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Source-over with `coverage` (0..1) scaling the colour's own alpha.
    void blend(int x, int y, Colour colour, float coverage);
};

}  // namespace assets

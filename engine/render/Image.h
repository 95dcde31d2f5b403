#pragma once
// An RGBA image in memory, 8 bits a channel, premultiplied alpha, rows top to bottom.

#include <cstdint>
#include <vector>

#include "engine/render/AlignedAllocator.h"

namespace engine {

using PixelBuffer = std::vector<std::uint8_t, AlignedAllocator<std::uint8_t>>;

struct Image {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;  // width * height * 4 bytes, premultiplied RGBA, cache-line aligned

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

}  // namespace engine

#include "engine/render/Framebuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/BlendKernels.h"

namespace engine {

Framebuffer::Framebuffer(int width, int height)
    : colour_(std::max(0, width), std::max(0, height)),
      stencil_(static_cast<std::size_t>(colour_.width) * colour_.height, 0) {}

Framebuffer::Framebuffer(Image colour) : colour_(std::move(colour)) {
    // A hand-made Image may claim a size its buffer does not have; drop it rather
    // than draw past the end.
    std::size_t needed = colour_.empty() ? 0 : static_cast<std::size_t>(colour_.width) * colour_.height * 4;
    if (needed == 0 || colour_.pixels.size() < needed) {
        colour_ = Image();
    } else {
        colour_.pixels.resize(needed);
    }
    stencil_.assign(static_cast<std::size_t>(colour_.width) * colour_.height, 0);
}

Image Framebuffer::takeImage() {
    Image taken = std::move(colour_);
    colour_ = Image();
    stencil_.clear();
    return taken;
}

Color4B Framebuffer::pixelAt(int x, int y) const {
    const std::uint8_t* pixel = colour_.pixel(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Framebuffer::clear(Color4B colour) {
    std::uint8_t premultiplied[4];
    blend::premultiply(colour, premultiplied);
    if (colour_.empty()) return;
    // One row pixel by pixel, the rest as copies of it: wide stores instead of 4-byte ones.
    std::uint8_t* bytes = colour_.pixels.data();
    std::size_t rowBytes = static_cast<std::size_t>(colour_.width) * 4;
    for (std::size_t offset = 0; offset < rowBytes; offset += 4) std::memcpy(bytes + offset, premultiplied, 4);
    for (int row = 1; row < colour_.height; ++row) std::memcpy(bytes + row * rowBytes, bytes, rowBytes);
}

void Framebuffer::clearStencil(std::uint8_t value) { std::fill(stencil_.begin(), stencil_.end(), value); }

}  // namespace engine

#pragma once
// The surface the rasterizer draws on: premultiplied RGBA colour plus an 8-bit
// stencil, any size. Pixel (0, 0) is the top-left pixel (see PixelSpace), so the
// colour buffer is an upright Image that can become a texture or a PNG as it is.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

class Framebuffer {
public:
    Framebuffer() = default;
    // Transparent black, stencil 0.
    Framebuffer(int width, int height);
    // Draws onto existing pixels (render-to-texture into a kept image); stencil 0.
    explicit Framebuffer(Image colour);

    int width() const { return colour_.width; }
    int height() const { return colour_.height; }
    PixelRect bounds() const { return {0, 0, colour_.width, colour_.height}; }

    const Image& colour() const { return colour_; }
    Image& colour() { return colour_; }
    // Hands the colour buffer over without a copy; the framebuffer is left 0 x 0.
    Image takeImage();

    std::uint8_t* colourRow(int y) { return colour_.pixel(0, y); }
    std::uint8_t* stencilRow(int y) { return stencil_.data() + static_cast<std::size_t>(y) * colour_.width; }
    std::uint8_t stencilAt(int x, int y) const {
        return stencil_[static_cast<std::size_t>(y) * colour_.width + x];
    }
    // The premultiplied RGBA bytes of one pixel.
    Color4B pixelAt(int x, int y) const;

    // Fills the whole colour buffer; the colour has straight (not premultiplied) alpha.
    void clear(Color4B colour);
    void clearStencil(std::uint8_t value = 0);

private:
    Image colour_;
    std::vector<std::uint8_t> stencil_;
};

}  // namespace engine

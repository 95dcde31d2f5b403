#pragma once
// A rectangle of whole pixels in framebuffer space (origin top left, y down),
// half-open: it covers x in [x, x + width) and y in [y, y + height).

#include <algorithm>

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }

    // The overlap, or an empty rectangle when there is none.
    constexpr PixelRect intersection(const PixelRect& other) const {
        int left = std::max(x, other.x);
        int top = std::max(y, other.y);
        int newRight = std::min(right(), other.right());
        int newBottom = std::min(bottom(), other.bottom());
        if (newRight <= left || newBottom <= top) return {left, top, 0, 0};
        return {left, top, newRight - left, newBottom - top};
    }
};

}  // namespace engine

#pragma once
// Conversions between the engine's y-up world and the y-down pixel spaces of
// framebuffers and images. Framebuffer pixel (0, 0) is the top-left pixel, so a
// framebuffer is already an upright image (screenshots need no flip).

#include "engine/math/Geometry.h"
#include "engine/render/PixelRect.h"

namespace engine {

struct PixelSpace {
    // y-up world pixels (origin bottom left) to framebuffer pixels (origin top left).
    static AffineTransform worldToFramebuffer(float framebufferHeight) {
        return {1, 0, 0, -1, 0, framebufferHeight};
    }
    // Image pixels (row 0 on top) to a y-up content box of the same size whose
    // origin is the image's bottom-left corner.
    static AffineTransform imageToContent(float imageHeight) { return {1, 0, 0, -1, 0, imageHeight}; }

    // A y-up world rectangle as the framebuffer pixels whose centres it holds: the
    // same rule quads are drawn by, so a clip matches what an equal quad covers.
    static PixelRect worldRectToFramebuffer(const Rect& world, float framebufferHeight);
};

}  // namespace engine

#pragma once
// What a frame draws, in order: textured quads, solid quads, and clip state
// changes. Nodes append to it; the rasterizer plays it back into pixels.
//
// Transforms map a node's content space (0..w, 0..h, y up, design units) to
// world design units; the renderer adds the world-to-pixel step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

struct DrawCommand {
    enum class Kind {
        Image,          // image drawn over the content rectangle (0, 0, size)
        Solid,          // colour over the content rectangle
        PushScissor,    // clip to an axis-aligned world rectangle (intersected with the current one)
        PopScissor,
        BeginMask,      // following Image/Solid commands write the stencil instead of colour
        EndMask,        // colour drawing again, tested against the stencil
        ClearMask,      // stencil back to "draw everywhere"
    };
    Kind kind = Kind::Image;
    std::shared_ptr<const Image> image;
    Rect sourceRect;  // in image pixels (origin top left); empty = the whole image
    Size size;        // content size in design units
    AffineTransform transform;
    Color3B tint;
    std::uint8_t opacity = 255;
    Color4B solidColor;
    bool flippedX = false;
    bool flippedY = false;
    Rect scissor;               // PushScissor
    float alphaThreshold = 0;   // BeginMask: stencil where source alpha > threshold
    bool inverted = false;      // EndMask: draw only where the mask is NOT
    float globalZ = 0;
};

class DrawList {
public:
    void add(DrawCommand command) { commands_.push_back(std::move(command)); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand>& commands() { return commands_; }
    void clear() { commands_.clear(); }
    // The global z given to commands appended from now on.
    float currentGlobalZ = 0;

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine

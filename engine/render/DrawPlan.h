#pragma once
// A draw list made ready to play: grouped into items (a quad with the clip it was
// emitted under, or a whole masked block), sorted by global z, with every quad's
// transform to framebuffer pixels worked out and image parts cut out. Built once
// on the calling thread; any number of rasterizers (bands, redrawn rectangles)
// may then draw it at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

class Rasterizer;
class ScaledArt;

struct PlannedStep {
    const DrawCommand* command = nullptr;
    // For image commands: what is drawn (the whole image or its cut-out part) and
    // how its pixels land on the framebuffer.
    std::shared_ptr<const Image> image;
    AffineTransform transform;
    // The lasting picture behind image: the command's own image (whose part may
    // be cut out afresh each frame) or the resampled copy drawn in its place.
    std::shared_ptr<const Image> identity;
    // Framebuffer pixels the step paints fully opaque, when known: whatever is
    // under them cannot show.
    std::optional<PixelRect> opaqueCover;
};

struct PlannedItem {
    float globalZ = 0;
    std::optional<PixelRect> scissor;
    std::vector<PlannedStep> steps;
};

class DrawPlan {
public:
    // World units times scale are pixels from the bottom-left corner of a frame of this size.
    // With art, unturned scaled images seen at the same placement last frame are
    // drawn from copies resampled once.
    DrawPlan(const DrawList& list, int frameWidth, int frameHeight, float scale, ScaledArt* art = nullptr);

    const std::vector<PlannedItem>& items() const { return items_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    // A translucent colour over the whole frame after everything else (a fade through black).
    void setVeil(std::optional<Color4B> veil) { veil_ = veil; }
    const std::optional<Color4B>& veil() const { return veil_; }

    // Plays the plan into the rasterizer's band or limit.
    void draw(Rasterizer& rasterizer) const;
    // Clears the rasterizer's band or limit to background (and its stencil) and
    // plays the plan there, starting at the last item that paints all of it opaque
    // (nothing before that item can show).
    void redraw(Rasterizer& rasterizer, Color4B background) const;

    // The framebuffer pixels a step may touch (within the frame, before its item's clip).
    PixelRect stepBounds(const PlannedStep& step) const;

private:
    void drawFrom(Rasterizer& rasterizer, std::size_t firstItem) const;

    std::vector<PlannedItem> items_;
    std::optional<Color4B> veil_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine

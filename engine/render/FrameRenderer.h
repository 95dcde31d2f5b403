#pragma once
// Draws the screen frame after frame into a kept framebuffer, redrawing only the
// rectangles where this frame's draw list differs from the last one and keeping
// last frame's pixels everywhere else. A frame with no change draws nothing.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/PixelRect.h"
#include "engine/render/ScaledArt.h"

namespace engine {

class FrameRenderer {
public:
    FrameRenderer(int width, int height);

    // The running scene (and a fade) as SceneRenderer::renderFrame draws it; returns
    // the rectangles redrawn (empty: the frame is unchanged).
    const std::vector<PixelRect>& renderFrame();
    // The same for a given list at a given scale, with an optional colour over it all.
    const std::vector<PixelRect>& render(DrawList list, float scale, std::optional<Color4B> veil = std::nullopt);

    const Framebuffer& frame() const { return frame_; }
    const std::vector<PixelRect>& damage() const { return damage_; }
    // Share of the frame's pixels the last frame redrew, 0..1.
    double redrawnShare() const;

    // When false every frame is redrawn whole (the damage is the whole frame).
    void setPartialRedraw(bool partial) { partial_ = partial; }
    // When false, scaled art is always resampled as it is drawn (no copies kept).
    void setKeepScaledArt(bool keep) { keepScaledArt_ = keep; }
    const ScaledArt& scaledArt() const { return art_; }
    // When true everything is drawn on the calling thread alone (measuring one core).
    void setSingleThread(bool single) { singleThread_ = single; }
    // The next frame is redrawn whole.
    void invalidate() { damageFinder_.forget(); }
    // Draws the last frame whole into target (of the same size): what a full
    // redraw gives, to hold the kept frame against.
    void redrawWhole(Framebuffer& target) const;

private:
    void drawDamage();

    Framebuffer frame_;
    DrawList list_;
    std::unique_ptr<DrawPlan> plan_;
    FrameDamage damageFinder_;
    ScaledArt art_;
    bool keepScaledArt_ = true;
    std::vector<PixelRect> damage_;
    bool partial_ = true;
    bool singleThread_ = false;
};

}  // namespace engine

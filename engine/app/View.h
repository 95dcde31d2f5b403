#pragma once
// The surface the game draws on: its size in pixels and how design units map onto it.

#include <string>

#include "engine/math/Geometry.h"

namespace engine {

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
};

enum class ResolutionPolicy { FixedHeight, ExactFit };

class View {
public:
    View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {}

    const std::string& title() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size size) { frameSize_ = size; }

    // Fixed height: one scale on both axes from the heights; the visible width follows.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return designSize_.width > 0 && designSize_.height > 0; }
    Size getDesignResolutionSize() const { return designSize_; }
    // Before a design resolution: the frame size; afterwards: the visible design size.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // View pixels (y down) to design units (y up).
    Vec2 convertToGL(Vec2 viewPoint) const;
    // Design units to view pixels (y up kept), as the host's ad layout wants them.
    Rect designToScreen(const Rect& designRect) const;

    ContextAttributes contextAttributes;

private:
    std::string title_;
    Size frameSize_;
    Size designSize_;
    Size visibleSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine

/*
 * Converts between frame pixels and design units with one scale per axis, set by
 * setDesignResolutionSize from the frame size at that moment.
 */
#include "engine/app/View.h"

namespace engine {

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || width <= 0 || height <= 0) {
        scaleX_ = scaleY_ = 1;
        visibleSize_ = designSize_;
        return;
    }
    if (policy == ResolutionPolicy::ExactFit) {
        scaleX_ = frameSize_.width / width;
        scaleY_ = frameSize_.height / height;
        visibleSize_ = designSize_;
        return;
    }
    // A 1920x1080 frame with a design height of 720 gives scale 1.5 and a visible width of 1280,
    // whatever design width was passed.
    scaleX_ = scaleY_ = frameSize_.height / height;
    visibleSize_ = {frameSize_.width / scaleX_, height};
}

Size View::getVisibleSize() const { return hasDesignResolution() ? visibleSize_ : frameSize_; }

Vec2 View::convertToGL(Vec2 viewPoint) const {
    return {viewPoint.x / scaleX_, (frameSize_.height - viewPoint.y) / scaleY_};
}

Rect View::designToScreen(const Rect& r) const {
    return {r.origin.x * scaleX_, r.origin.y * scaleY_, r.size.width * scaleX_, r.size.height * scaleY_};
}

}  // namespace engine

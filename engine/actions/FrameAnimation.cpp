// Shows a sprite's images one after another; the last image stays on.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionMemory.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

namespace engine::actions {

namespace {

class FrameAnimation : public Action {
public:
    // The base is initialised first, so the frame count is read before the names are moved out.
    FrameAnimation(std::vector<std::string> frames, double delayPerFrame)
        : Action(delayPerFrame * static_cast<double>(frames.size())), frames_(std::move(frames)),
          delayPerFrame_(delayPerFrame) {}
    // Matches no index, so the first update after each start sets an image, also when a repeat
    // runs the action again.
    void onStart() override { shown_ = -1; }
    void update(double t) override {
        if (frames_.empty()) return;
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (!sprite) return;
        int last = static_cast<int>(frames_.size()) - 1;
        // Stands when progress is at or past the end, or when the delay is not positive and cannot
        // be divided by.
        int index = last;
        if (t < 1.0 && delayPerFrame_ > 0) {
            double time = std::max(0.0, t) * getDuration();
            // The small addition keeps a time that rounding left just under a frame boundary from
            // showing the previous image. With 4 frames of 0.1 seconds, t = 0.5 gives time 0.2 and
            // index 2.
            index = std::min(last, static_cast<int>(std::floor(time / delayPerFrame_ + 1e-9)));
        }
        if (index == shown_) return;
        shown_ = index;
        sprite->setTexture(frames_[static_cast<std::size_t>(index)]);
    }

private:
    std::vector<std::string> frames_;
    double delayPerFrame_;
    int shown_ = -1;
};

}  // namespace

ActionPtr animateFrames(std::vector<std::string> fileNames, double delayPerFrame) {
    return makeAction<FrameAnimation>(std::move(fileNames), delayPerFrame);
}

}  // namespace engine::actions

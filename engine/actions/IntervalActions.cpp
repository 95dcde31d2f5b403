// Actions that change one property of their node over a duration.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionMemory.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"

namespace engine::actions {

namespace {

// Progress outside 0 to 1 extrapolates: from 10 to 20, t = 1.1 gives 21.
float lerp(float from, float to, double t) { return static_cast<float>(from + (to - from) * t); }

// Moves in a straight line. The start is read when the action starts, not when it is built, so a
// move in a sequence sets off from where the step before it ended, and a repeated relative move
// adds up: (10, 0) three times from the origin ends at (30, 0).
class MoveAction : public Action {
public:
    MoveAction(double duration, Vec2 value, bool relative) : Action(duration), value_(value), relative_(relative) {}
    void onStart() override {
        start_ = target_->getPosition();
        end_ = relative_ ? start_ + value_ : value_;
    }
    void update(double t) override {
        // Rounding in lerp could miss the end by a little, so it is set directly. The test is for
        // exactly 1.0, which leaves an eased overshoot such as 1.1 to extrapolate below.
        if (t == 1.0) {
            target_->setPosition(end_);
            return;
        }
        // Worked out from start_ each time and not from the current position, so errors do not
        // build up, and two moves running at once on a node overwrite each other instead of
        // adding.
        target_->setPosition({lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)});
    }

private:
    Vec2 value_, start_, end_;
    bool relative_;
};

// A straight move with a parabola per jump added to y.
class JumpAction : public Action {
public:
    // Fewer than one jump is treated as one.
    JumpAction(double duration, Vec2 value, float height, int jumps, bool relative)
        : Action(duration), value_(value), height_(height), jumps_(std::max(1, jumps)), relative_(relative) {}
    void onStart() override {
        start_ = target_->getPosition();
        end_ = relative_ ? start_ + value_ : value_;
    }
    void update(double t) override {
        if (t == 1.0) {
            target_->setPosition(end_);
            return;
        }
        double cycle = t * jumps_;
        double fraction = cycle - std::floor(cycle);
        // The factor 4 makes the arc peak at height_, since fraction * (1 - fraction) is at most
        // 0.25. With 2 jumps and height 40, t = 0.25 is halfway through the first jump and lifts
        // by 40; t = 0.5 is back on the line with lift 0.
        float lift = static_cast<float>(height_ * 4.0 * fraction * (1.0 - fraction));
        target_->setPosition({lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t) + lift});
    }

private:
    Vec2 value_, start_, end_;
    float height_;
    int jumps_;
    bool relative_;
};

class ScaleAction : public Action {
public:
    ScaleAction(double duration, float x, float y, bool relative)
        : Action(duration), valueX_(x), valueY_(y), relative_(relative) {}
    void onStart() override {
        startX_ = target_->getScaleX();
        startY_ = target_->getScaleY();
        endX_ = relative_ ? startX_ * valueX_ : valueX_;
        endY_ = relative_ ? startY_ * valueY_ : valueY_;
    }
    void update(double t) override {
        if (t == 1.0) {
            target_->setScale(endX_, endY_);
            return;
        }
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }

private:
    float valueX_, valueY_, startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
    bool relative_;
};

// Interpolates the plain numbers and does not look for the shorter way round: rotating to 10 from
// a rotation of 350 turns back through 340 degrees.
class RotateAction : public Action {
public:
    RotateAction(double duration, float degrees, bool relative)
        : Action(duration), value_(degrees), relative_(relative) {}
    void onStart() override {
        start_ = target_->getRotation();
        end_ = relative_ ? start_ + value_ : value_;
    }
    void update(double t) override { target_->setRotation(t == 1.0 ? end_ : lerp(start_, end_, t)); }

private:
    float value_, start_ = 0, end_ = 0;
    bool relative_;
};

// Fades from whatever opacity the node has at the start, so a fade to 255 on a node already at 255
// changes nothing.
class FadeAction : public Action {
public:
    FadeAction(double duration, std::uint8_t opacity) : Action(duration), end_(opacity) {}
    void onStart() override { start_ = target_->getOpacity(); }
    void update(double t) override {
        if (t == 1.0) {
            target_->setOpacity(end_);
            return;
        }
        // Clamped before the cast because an eased overshoot can leave the 8-bit range, and
        // converting such a value is undefined. Halfway from 0 to 255 is 127.5, which is cut to
        // 127.
        double value = std::clamp(start_ + (static_cast<double>(end_) - start_) * t, 0.0, 255.0);
        target_->setOpacity(static_cast<std::uint8_t>(value));
    }

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Only its duration matters: it takes up time in a sequence and leaves the node alone.
class DelayAction : public Action {
public:
    using Action::Action;
    void update(double) override {}
};

}  // namespace

// The last argument of the To and By factories picks between an absolute end value and one
// relative to the start.
ActionPtr moveTo(double duration, Vec2 position) { return makeAction<MoveAction>(duration, position, false); }
ActionPtr moveBy(double duration, Vec2 delta) { return makeAction<MoveAction>(duration, delta, true); }
ActionPtr jumpTo(double duration, Vec2 position, float height, int jumps) {
    return makeAction<JumpAction>(duration, position, height, jumps, false);
}
ActionPtr jumpBy(double duration, Vec2 delta, float height, int jumps) {
    return makeAction<JumpAction>(duration, delta, height, jumps, true);
}
ActionPtr scaleTo(double duration, float scale) { return makeAction<ScaleAction>(duration, scale, scale, false); }
ActionPtr scaleTo(double duration, float scaleX, float scaleY) {
    return makeAction<ScaleAction>(duration, scaleX, scaleY, false);
}
ActionPtr scaleBy(double duration, float factor) { return makeAction<ScaleAction>(duration, factor, factor, true); }
ActionPtr rotateTo(double duration, float degrees) { return makeAction<RotateAction>(duration, degrees, false); }
ActionPtr rotateBy(double duration, float degrees) { return makeAction<RotateAction>(duration, degrees, true); }
ActionPtr fadeIn(double duration) { return makeAction<FadeAction>(duration, 255); }
ActionPtr fadeOut(double duration) { return makeAction<FadeAction>(duration, 0); }
ActionPtr fadeTo(double duration, std::uint8_t opacity) { return makeAction<FadeAction>(duration, opacity); }
ActionPtr delay(double duration) { return makeAction<DelayAction>(duration); }

}  // namespace engine::actions

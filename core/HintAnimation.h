#pragma once
// The hints shown to small children: a tapping hand, a bobbing arrow, a pulsing
// ring and a few longer hand and arrow paths. One layer shows at most one of each;
// showing restarts that sprite's animation, hiding parks it far off-screen.

#include <cstdint>

#include "core/Seconds.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class HintAnimation : public engine::Layer {
public:
    static std::shared_ptr<HintAnimation> create();
    // A scene holding one hint layer.
    static engine::ScenePtr scene();

    bool init() override;
    const char* kindName() const override { return "HintAnimation"; }

    // Used by the activities.
    void ShowTapHintHand(engine::Vec2 pos, float angle, Seconds delay);
    // direction 0..7 picks the bob (down, up, right, left, then the diagonals); any
    // other value gives an arrow that stands still.
    void ShowArrowHint(engine::Vec2 pos, float angle, Seconds delay, int direction);
    void HideArrowHint();
    void HideHint();
    void RoundHint(engine::Vec2 pos, Seconds delay);
    void HideRoundHint();

    // The longer paths. A negative times wraps to a huge count, as a repeat count does.
    void ShowTapHintArrow(engine::Vec2 pos, float angle, Seconds delay);
    void OneWayArrowHint(Seconds delay, float angle, float x1, float y1, float x2, float y2, int times, int duration);
    void TwoWayArrowHint(Seconds delay, float angle, engine::Vec2 from, engine::Vec2 to, int times, int duration);
    void RoundWayArrowHint(Seconds delay, float angle, float x, float y, int times, int duration);
    void OneWayHintAnimation(Seconds delay, float x1, float y1, float x2, float y2, int times, int duration);
    void TwoWayHintAnimation(Seconds delay, float x1, float y1, float x2, float y2, int times, int duration);
    void BlinkHint(engine::Vec2 pos, int times);
    void BlinkHint(engine::Vec2 pos, Seconds delay, int times);
    void RoundHint_small(engine::Vec2 pos, Seconds delay);
    void setScalingEffect(engine::Node* node);
    void StopScalingEffect(engine::Node* node);

    // The rotation the hand and the ring take, in degrees.
    void setHandAngle(int degrees) { handAngle_ = degrees; }
    int handAngle() const { return handAngle_; }

    engine::Sprite* hand() const { return hand_.get(); }
    engine::Sprite* ring() const { return ring_.get(); }
    engine::Sprite* tapHand() const { return tapHand_.get(); }
    engine::Sprite* arrow() const { return arrow_.get(); }

    // A repeat count that never ends in practice (the unsigned value of -2).
    static constexpr std::uint32_t kForever = 4294967294u;
    // Where hidden sprites wait.
    static constexpr engine::Vec2 kHandParking{10000, 100000};
    static constexpr engine::Vec2 kArrowParking{10000, 10000};
    // How far an arrow bobs for a direction (0, 0 for an unknown one).
    static engine::Vec2 arrowBobOffset(int direction);

private:
    void startRing(engine::Vec2 pos, Seconds delay, float startScale, float pulseLow, float pulseHigh);

    engine::SpritePtr hand_;
    engine::SpritePtr ring_;
    engine::SpritePtr tapHand_;
    engine::SpritePtr arrow_;
    int handAngle_ = 0;
};

/*
 * Shows tutorial hints with four sprites, a hand, a ring, an arrow and a tapping hand, which init
 * builds once and every hint reuses. A hint stops what its sprite was doing, sets the starting
 * state and runs a sequence that usually begins with the delay. A new hint therefore replaces the
 * old one on the same sprite, while hints on different sprites can run together. Idle sprites are
 * not removed but parked, made transparent or made invisible, and HideHint brings all four to
 * rest.
 */
#include "core/HintAnimation.h"

#include <array>

#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"

namespace act = engine::actions;

namespace {

constexpr const char* kHandImage = "Common_Indication_Hand.png";
constexpr const char* kRingImage = "Common_Indication_Round.png";
constexpr const char* kArrowImage = "Common_ArrowIndication.png";

// Far enough that no screen ever shows it, before the first hint parks it.
constexpr engine::Vec2 kBuiltOffScreen{1000000, 1000000};
constexpr int kArrowZ = 20;
constexpr int kRingZ = 100000;
constexpr float kBob = 15;

// The index is the direction passed to ShowArrowHint, so the order must not change. Diagonals move
// 15 on both axes, about 21 units in all.
constexpr std::array<engine::Vec2, 8> kBobOffsets = {{
    {0, -kBob},      // 0 down
    {0, kBob},       // 1 up
    {kBob, 0},       // 2 right
    {-kBob, 0},      // 3 left
    {-kBob, -kBob},  // 4 down-left
    {kBob, kBob},    // 5 up-right
    {kBob, -kBob},   // 6 down-right
    {-kBob, kBob},   // 7 up-left
}};

// Callers pass counts as ints; -2 and the like mean "forever" once unsigned.
std::uint32_t repeatCount(int times) { return static_cast<std::uint32_t>(times); }

// Used as the last step of a sequence, since no step after it would be reached.
engine::ActionPtr forever(engine::ActionPtr action) { return act::repeat(std::move(action), HintAnimation::kForever); }

// Opacity, scale and anchor stay as the previous hint left them.
void restart(engine::Node& node, float angle, engine::Vec2 position) {
    node.stopAllActions();
    node.setRotation(angle);
    node.setVisible(true);
    node.setPosition(position);
}

}  // namespace

std::shared_ptr<HintAnimation> HintAnimation::create() { return engine::makeNode<HintAnimation>(); }

engine::ScenePtr HintAnimation::scene() {
    engine::ScenePtr scene = engine::Scene::create();
    // When the layer cannot be built, the caller still gets a scene, only an empty one.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

bool HintAnimation::init() {
    if (!engine::Layer::init()) return false;

    hand_ = createSprite(this, kHandImage, kBuiltOffScreen);
    // Hand and ring are hidden by opacity, which is why their hints begin by fading in; the
    // tapping hand is hidden by visibility and the arrow by its position alone.
    hand_->setOpacity(0);
    ring_ = createSprite(this, kRingImage, kBuiltOffScreen);
    ring_->setOpacity(0);

    // Its top-left corner is the fingertip, so a position names the spot it taps.
    tapHand_ = engine::Sprite::createWithTexture(hand_->getTexture());
    tapHand_->setAnchorPoint({0, 1});
    tapHand_->setPosition(kArrowParking);
    tapHand_->setVisible(false);
    addChild(tapHand_);

    arrow_ = createSprite(this, kArrowImage, kArrowParking, kArrowZ);
    return true;
}

engine::Vec2 HintAnimation::arrowBobOffset(int direction) {
    // An unknown direction gives no offset, so the arrow moves from its position to the same
    // position and appears to stand still.
    if (direction < 0 || direction >= static_cast<int>(kBobOffsets.size())) return {0, 0};
    return kBobOffsets[static_cast<std::size_t>(direction)];
}

void HintAnimation::ShowTapHintHand(engine::Vec2 pos, float angle, Seconds delay) {
    tapHand_->stopAllActions();
    // Hidden until the delay ends, so the jump to the new position is not seen early. One tap
    // round then lasts 0.3 + 0.1 + 0.3 + 0.3 = 1 second.
    tapHand_->setVisible(false);
    tapHand_->setAnchorPoint({0, 1});
    tapHand_->setRotation(angle);
    tapHand_->setPosition(pos);
    tapHand_->runAction(act::sequence({
        act::delay(delay),
        act::show(),
        forever(act::sequence(
            {act::scaleTo(0.3, 0.8f), act::delay(0.1), act::scaleTo(0.3, 1.0f), act::delay(0.3)})),
    }));
}

void HintAnimation::ShowArrowHint(engine::Vec2 pos, float angle, Seconds delay, int direction) {
    arrow_->stopAllActions();
    arrow_->setRotation(angle);
    // With pos (200, 300) and direction 4 the arrow swings between (200, 300) and (185, 285), once
    // a second. It is placed at pos only after the delay and stays where it was until then.
    const engine::Vec2 bobbed = pos + arrowBobOffset(direction);
    arrow_->runAction(act::sequence({
        act::delay(delay),
        act::place(pos),
        forever(act::sequence({act::moveTo(0.5, bobbed), act::moveTo(0.5, pos)})),
    }));
}

void HintAnimation::HideArrowHint() {
    arrow_->stopAllActions();
    arrow_->setPosition(kArrowParking);
}

void HintAnimation::HideHint() {
    // Actions stop before the sprites are parked; a move still running would pull its sprite back
    // into view.
    for (engine::Sprite* sprite : {hand_.get(), ring_.get(), arrow_.get(), tapHand_.get()}) sprite->stopAllActions();
    hand_->setPosition(kHandParking);
    ring_->setPosition(kHandParking);
    arrow_->setPosition(kArrowParking);
    tapHand_->setPosition(kArrowParking);
    hand_->setOpacity(0);
    ring_->setOpacity(0);
    // ShowTapHintArrow moves the anchor to the tip; a later bobbing arrow wants the centre back.
    arrow_->setAnchorPoint({0.5f, 0.5f});
}

void HintAnimation::startRing(engine::Vec2 pos, Seconds delay, float startScale, float pulseLow, float pulseHigh) {
    ring_->setScale(startScale);
    // Must come before both runAction calls below, because the fade-in and the pulse run side by
    // side on the ring.
    ring_->stopAllActions();
    ring_->setLocalZOrder(kRingZ);
    // The pulse starts now; the delay only holds back the fade-in.
    ring_->runAction(act::sequence({act::delay(delay), act::fadeTo(0.01, 255), act::scaleTo(0, pulseHigh)}));
    ring_->setRotation(static_cast<float>(handAngle_));
    ring_->setVisible(true);
    ring_->setPosition(pos);
    ring_->runAction(forever(act::sequence(
        {act::scaleTo(0.5, pulseLow), act::delay(0.01), act::scaleTo(0.5, pulseHigh), act::delay(0.01)})));
}

void HintAnimation::RoundHint(engine::Vec2 pos, Seconds delay) { startRing(pos, delay, 1.0f, 0.3f, 0.8f); }

void HintAnimation::RoundHint_small(engine::Vec2 pos, Seconds delay) { startRing(pos, delay, 0.5f, 0.1f, 0.4f); }

void HintAnimation::HideRoundHint() {
    ring_->stopAllActions();
    ring_->setPosition(kHandParking);
    // startRing does not set the opacity itself: the ring stays unseen during its delay only if it
    // was left transparent here or in HideHint.
    ring_->setOpacity(0);
}

void HintAnimation::ShowTapHintArrow(engine::Vec2 pos, float angle, Seconds delay) {
    arrow_->stopAllActions();
    arrow_->setVisible(false);
    // The anchor is the middle of the top edge, so pos names the tip and the tip stays put while
    // the arrow scales.
    arrow_->setAnchorPoint({0.5f, 1});
    arrow_->setRotation(angle);
    arrow_->setPosition(pos);
    arrow_->runAction(act::sequence({
        act::delay(delay),
        act::show(),
        forever(act::sequence({act::scaleTo(0.3, 0.8f), act::scaleTo(0.3, 1.0f)})),
    }));
}

void HintAnimation::OneWayArrowHint(Seconds delay, float angle, float x1, float y1, float x2, float y2, int times,
                                    int duration) {
    const engine::Vec2 start{x1, y1};
    restart(*arrow_, angle, start);
    // fadeIn(0) undoes the transparency in which the two-way and round-way hints end. Each round
    // moves to the end, jumps back unseen and pauses 0.2 s, so 3 rounds with duration 2 take 6.6 s
    // before the arrow is parked.
    arrow_->runAction(act::sequence({
        act::delay(delay),
        act::fadeIn(0),
        act::repeat(act::sequence({act::moveTo(duration, {x2, y2}), act::hide(), act::place(start), act::delay(0.2),
                                   act::show()}),
                    repeatCount(times)),
        act::place(kArrowParking),
    }));
}

void HintAnimation::TwoWayArrowHint(Seconds delay, float angle, engine::Vec2 from, engine::Vec2 to, int times,
                                    int duration) {
    restart(*arrow_, angle, from);
    // A round goes there and back, so 2 rounds with duration 1 take 4 s. The arrow ends
    // transparent at its start, not parked.
    arrow_->runAction(act::sequence({
        act::delay(delay),
        act::fadeIn(0),
        act::repeat(act::sequence({act::moveTo(duration, to), act::moveTo(duration, from)}), repeatCount(times)),
        act::fadeOut(0),
    }));
}

void HintAnimation::RoundWayArrowHint(Seconds delay, float angle, float x, float y, int times, int duration) {
    restart(*arrow_, angle, {x, y});
    // The path is a flat diamond: from (300, 400) through (215, 430), (300, 450) and (385, 430)
    // back to the start. The last leg is a moveTo, so rounding in the relative moves cannot add up
    // over many rounds.
    arrow_->runAction(act::sequence({
        act::delay(delay),
        act::fadeIn(0),
        act::repeat(act::sequence({act::moveBy(duration, {-85, 30}), act::moveBy(duration, {85, 20}),
                                   act::moveBy(duration, {85, -20}), act::moveTo(duration, {x, y})}),
                    repeatCount(times)),
        act::fadeOut(0),
    }));
}

void HintAnimation::OneWayHintAnimation(Seconds delay, float x1, float y1, float x2, float y2, int times,
                                        int duration) {
    // Both ends are shifted 50 to the right: x1 = 100 and x2 = 300 make the hand travel from 150
    // to 350. TwoWayHintAnimation uses its coordinates unshifted.
    const engine::Vec2 start{x1 + 50, y1};
    hand_->stopAllActions();
    hand_->setRotation(static_cast<float>(handAngle_));
    hand_->setPosition(start);
    hand_->runAction(act::sequence({
        act::delay(delay),
        act::fadeIn(0),
        act::repeat(act::sequence({act::moveTo(duration, {x2 + 50, y2}), act::hide(), act::place(start),
                                   act::delay(0.2), act::show()}),
                    repeatCount(times)),
        act::place(kArrowParking),
    }));
}

void HintAnimation::TwoWayHintAnimation(Seconds delay, float x1, float y1, float x2, float y2, int times,
                                        int duration) {
    restart(*hand_, static_cast<float>(handAngle_), {x1, y1});
    // Nothing follows the last round, so the hand stays visible at (x1, y1) until HideHint or
    // another hand hint.
    hand_->runAction(act::sequence({
        act::delay(delay),
        act::fadeIn(0),
        act::repeat(act::sequence({act::moveTo(duration, {x2, y2}), act::moveTo(duration, {x1, y1})}),
                    repeatCount(times)),
    }));
}

void HintAnimation::BlinkHint(engine::Vec2 pos, int times) {
    restart(*hand_, static_cast<float>(handAngle_), pos);
    // One blink lasts 0.5 + 0.5 + 0.3 + 0.2 = 1.5 s and ends transparent.
    hand_->runAction(act::repeat(
        act::sequence({act::fadeIn(0.5), act::delay(0.5), act::fadeOut(0.3), act::delay(0.2)}), repeatCount(times)));
}

void HintAnimation::BlinkHint(engine::Vec2 pos, Seconds delay, int times) {
    // Scale 0 keeps the hand unseen during the delay whatever its opacity; the instant scaleTo
    // brings it back before the first blink. A blink here takes 1.2 s, so 5 of them last 6 s.
    hand_->setScale(0);
    restart(*hand_, static_cast<float>(handAngle_), pos);
    hand_->runAction(act::sequence({
        act::delay(delay),
        act::scaleTo(0, 1.0f),
        act::repeat(act::sequence({act::fadeIn(0.3), act::delay(0.5), act::fadeOut(0.2), act::delay(0.2)}),
                    repeatCount(times)),
    }));
}

void HintAnimation::setScalingEffect(engine::Node* node) {
    if (!node) return;
    // This ends every action on the node, not only an earlier pulse, so a move in progress stops
    // too.
    node->stopAllActions();
    node->setScale(1);
    node->runAction(forever(act::sequence({act::scaleTo(0.3, 1.1f), act::scaleTo(0.3, 1.0f)})));
}

void HintAnimation::StopScalingEffect(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    // Stopping in mid-pulse can leave the node at, say, 1.07, so the scale is put back by hand.
    node->setScale(1);
}

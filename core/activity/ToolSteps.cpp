/*
 * Plays throttled or looping effects, delays a step, hangs particles on a copy and shifts opacity.
 * Timing rests on actions of the node passed in, so no timer state is kept here.
 */
#include "core/activity/ToolSteps.h"

#include <algorithm>

#include "core/SoundHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/services/Services.h"

namespace act = engine::actions;

engine::SoundId playThrottled(engine::Node* throttle, const std::string& file, Seconds seconds) {
    if (!throttle || throttle->isBusy()) return 0;
    // The delay only keeps the node busy. Any other action running on the node silences the sound
    // just as well.
    throttle->runAction(act::delay(seconds));
    return PlaySound(file);
}

engine::SoundId playLooping(const std::string& file) { return engine::audio().playEffect(file, true, 1.0f, 0.0f, 1.0f); }

void runAfter(engine::Node* runner, Seconds seconds, std::function<void()> step) {
    if (!runner) return;
    runner->runAction(act::sequence({act::delay(seconds), act::callFunc(std::move(step))}));
}

engine::ParticleSystemPtr carryParticles(engine::Node& copy, const std::string& file, engine::Vec2 fromCentre, int z,
                                         bool mirrored) {
    engine::ParticleSystemPtr system = engine::ParticleSystem::create(file);
    const engine::Size size = copy.getContentSize();
    system->setPosition(engine::Vec2{size.width / 2, size.height / 2} + fromCentre);
    if (mirrored) system->setScaleX(-1);
    copy.addChild(system, z);
    return system;
}

void stepOpacity(engine::Node& node, int delta) {
    // The sum is clamped as an int before narrowing: 250 plus 20 gives 255, where a bare cast of
    // 270 would wrap to 14.
    node.setOpacity(static_cast<std::uint8_t>(std::clamp(node.getOpacity() + delta, 0, 255)));
}

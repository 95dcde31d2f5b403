/*
 * Builds scale animations from action sequences and starts them on the given node without waiting
 * for them. Both motions come to rest at scale 1 or pass through it, whatever scale the node had
 * before.
 */
#include "menus/MenuEffects.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"

namespace act = engine::actions;

namespace {
constexpr double kGrowSeconds = 0.3;
constexpr double kGrowElasticPeriod = 0.3;
}  // namespace

void growAndPulse(engine::Node* node, float pulseScale, double pulseSeconds) {
    node->runAction(act::easeElasticIn(act::scaleTo(kGrowSeconds, 1.0f), kGrowElasticPeriod));
    node->runAction(act::repeatForever(
        act::sequence({act::scaleTo(pulseSeconds, pulseScale), act::scaleTo(pulseSeconds, 1.0f)})));
}

void bounceThen(engine::Node* node, float scale, double stepSeconds, std::function<void()> afterwards) {
    std::vector<engine::ActionPtr> steps = {act::scaleTo(stepSeconds, scale), act::scaleTo(stepSeconds, 1.0f)};
    // As the last step, the callback runs after 2 * stepSeconds; an empty function adds no step.
    if (afterwards) steps.push_back(act::callFunc(std::move(afterwards)));
    node->runAction(act::sequence(std::move(steps)));
}

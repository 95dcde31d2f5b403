/*
 * Turns a bot's wishes into touch events and time-limited waits on the simulated game. down_ and
 * finger_ hold the state of the one finger. Moves and lifts let a tick pass before they send their
 * event, so the parts of a gesture fall on successive ticks. A wait that runs out ends in fail,
 * which throws BotFailure and so abandons the bot's run.
 */
#include "testkit/bots/BotContext.h"

#include <cstdio>

#include "engine/app/Director.h"
#include "testkit/SceneName.h"

namespace testkit {

void BotContext::fail(const std::string& why) const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", game_.seconds());
    throw BotFailure{runningSceneName() + ": step '" + step_ + "' " + why + " (at " + seconds + " s simulated)"};
}

void BotContext::waitUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    if (!game_.waitUntil(predicate, timeoutSeconds)) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.1f", timeoutSeconds);
        fail(std::string("did not progress within ") + limit + " s");
    }
}

void BotContext::waitForScene(const std::string& name, double timeoutSeconds) {
    waitUntil([&] { return runningSceneName() == name; }, timeoutSeconds);
}

void BotContext::waitForSettledScene(const std::string& name, double timeoutSeconds) {
    const engine::Director& director = engine::Director::instance();
    waitUntil([&] { return isRunning(name) && !director.isInTransition() && !director.hasPendingScene(); },
              timeoutSeconds);
}

void BotContext::press(engine::Vec2 world) {
    // A finger still down is lifted first, which costs a tick, so two presses never overlap.
    if (down_) release();
    finger_ = world;
    down_ = true;
    game_.touchDown(world);
}

void BotContext::moveTo(engine::Vec2 world) {
    // With the finger up, this only spends a tick and records the position.
    game_.tick();
    finger_ = world;
    if (down_) game_.touchMove(world);
}

void BotContext::release() {
    if (!down_) return;
    game_.tick();
    down_ = false;
    game_.touchUp(finger_);
}

void BotContext::tap(engine::Vec2 world) {
    press(world);
    release();
}

void BotContext::tapNode(const engine::Node* node) {
    if (!node) fail("found no node to tap");
    tap(game_.worldCentre(node));
}

void BotContext::drag(const std::vector<engine::Vec2>& path) {
    if (path.empty()) return;
    press(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) moveTo(path[i]);
    release();
}

// Neither presses nor lifts, so the caller must hold the finger down. Three moves around x = 100
// with offset 6 visit 94, 106 and 94.
void BotContext::rub(engine::Vec2 world, int moves, float offset) {
    for (int i = 0; i < moves; ++i) moveTo({world.x + (i % 2 == 0 ? -offset : offset), world.y});
}

}  // namespace testkit

#pragma once
// What a level bot plays with: the booted game, one finger that moves once per
// tick as a real finger does, waits that fail loudly instead of looping forever.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "testkit/Harness.h"

namespace testkit {

// Thrown when a scene does not progress; the message names the scene, the step
// and the simulated time.
struct BotFailure {
    std::string message;
};

class BotContext {
public:
    explicit BotContext(Harness& game) : game_(game) {}

    Harness& game() { return game_; }
    // Names what the bot is doing now, for failure messages.
    void step(std::string name) { step_ = std::move(name); }
    const std::string& currentStep() const { return step_; }

    // Ticks until the predicate holds; throws BotFailure after timeoutSeconds.
    void waitUntil(const std::function<bool()>& predicate, double timeoutSeconds);
    void waitSeconds(double seconds) { game_.advance(seconds); }
    void waitForScene(const std::string& name, double timeoutSeconds);
    // Until the named scene (or its stand-in) runs with no transition under way and
    // no scene waiting to replace it: the point where a scene's own start begins.
    void waitForSettledScene(const std::string& name, double timeoutSeconds);
    [[noreturn]] void fail(const std::string& why) const;

    // The finger. Moves send one event per tick.
    void press(engine::Vec2 world);
    void moveTo(engine::Vec2 world);
    void release();
    void tap(engine::Vec2 world);
    void tapNode(const engine::Node* node);
    // Press at the first point, move through the rest, release at the last.
    void drag(const std::vector<engine::Vec2>& path);
    // Rubs back and forth around a point: count moves alternating by +-offset in x.
    void rub(engine::Vec2 world, int moves, float offset = 6);
    engine::Vec2 fingerAt() const { return finger_; }

private:
    Harness& game_;
    std::string step_ = "start";
    engine::Vec2 finger_;
    bool down_ = false;
};

}  // namespace testkit

/*
 * Plays one scripted world several times and compares hashes of the resulting node trees. runWorld
 * boots its own harness from a seed, lets a timer and a touch listener change the scene, and
 * returns the tree's hash. Equal seeds must give equal hashes, and a different seed must not,
 * which shows that the hash notices the random draws.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/services/Services.h"
#include "testkit/Harness.h"

namespace actions = engine::actions;

namespace {

// A small busy world: random motions, a timer that spawns and removes nodes, and
// a listener that reacts to touches.
std::uint64_t runWorld(std::uint32_t seed) {
    testkit::BootOptions options;
    options.seed = seed;
    options.useManifestSizes = false;
    testkit::Harness harness(options);
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Director::instance().runWithScene(scene);
    // A raw pointer, because the layer keeps these callbacks itself; an owning one would let the
    // layer hold itself alive.
    engine::Node* layerRaw = layer.get();
    layer->schedule("spawn", 0.1, [layerRaw](float) {
        auto node = engine::Node::create();
        node->setPosition(static_cast<float>(engine::random().uniformInt(0, 768)),
                          static_cast<float>(engine::random().uniformReal() * 1300));
        layerRaw->addChild(node, engine::random().uniformInt(-2, 2));
        // Each node moves, fades and then removes itself, so the tree shrinks as well as grows
        // during the run.
        node->runAction(actions::sequence({actions::moveBy(engine::random().uniformReal(), {30, -20}),
                                           actions::fadeOut(0.2), actions::removeSelf()}));
    });
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [layerRaw](engine::Touch& touch) {
        layerRaw->runAction(actions::moveTo(0.3, touch.getLocation()));
        return true;
    };
    engine::EventDispatcher::instance().addListener(listener, layer.get());
    // Thirty rounds of 7 ticks make 210 ticks, with taps walking from (0, 0) to (580, 870).
    for (int i = 0; i < 30; ++i) {
        harness.tick(7);
        harness.tap({static_cast<float>(i * 20), static_cast<float>(i * 30)});
    }
    return harness.treeHash();
}

TEST(Determinism, SameInputsAndSeedGiveTheSameTree) {
    std::uint64_t first = runWorld(42);
    std::uint64_t second = runWorld(42);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, runWorld(43)) << "the hash must see the random draws";
}

}  // namespace

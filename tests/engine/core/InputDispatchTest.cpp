/*
 * Drives the event dispatcher by hand and checks who hears a touch or a key release, in which
 * order, and when nobody does. The touch tests hang listeners on nodes, feed pointer events in,
 * and compare a journal string to which the callbacks append as they run, so one comparison covers
 * both the set of calls and their order. A listener's answer to the beginning of a touch decides
 * whether it hears the rest of that touch. Nodes must be in the scene that the fixture runs, or
 * their listeners stay silent.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EngineFixture.h"
#include "engine/input/EventDispatcher.h"

using engine::EventDispatcher;
using engine::TouchListener;

namespace {

class InputDispatch : public enginetest::EngineFixture {
protected:
    // A listener on a new node that records "<name><phase>" into the journal.
    std::shared_ptr<TouchListener> listen(engine::Node* parent, int z, const std::string& name, bool claim,
                                          bool swallow) {
        auto node = engine::Node::create();
        parent->addChild(node, z);
        auto listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The returned claim decides what follows: after true the moves and the end of this touch
        // are delivered here, after false they are not.
        listener->onTouchBegan = [this, name, claim](engine::Touch&) {
            journal += name + "b ";
            return claim;
        };
        listener->onTouchMoved = [this, name](engine::Touch&) { journal += name + "m "; };
        listener->onTouchEnded = [this, name](engine::Touch&) { journal += name + "e "; };
        listener->onTouchCancelled = [this, name](engine::Touch&) { journal += name + "c "; };
        EventDispatcher::instance().addListener(listener, node.get());
        // Shares ownership with the parent, so a test can still reach the node through
        // nodes.back() and take it out of the tree.
        nodes.push_back(node);
        return listener;
    }
    std::string journal;
    std::vector<std::shared_ptr<engine::Node>> nodes;
    EventDispatcher& input = EventDispatcher::instance();
};

TEST_F(InputDispatch, WhatIsDrawnOnTopIsAskedFirst) {
    auto layerNode = engine::Node::create();
    scene->addChild(layerNode);
    auto own = TouchListener::create();
    own->onTouchBegan = [this](engine::Touch&) {
        journal += "layer ";
        return false;
    };
    input.addListener(own, layerNode.get());
    // Nobody claims, so the dispatcher asks all four. Of the two at z 1000 the later arrival,
    // popup, comes first; the layer's own listener comes after its children with positive z and
    // before the child at -5.
    listen(layerNode.get(), 1000, "panel", false, false);
    listen(layerNode.get(), -5, "behind", false, false);
    listen(layerNode.get(), 1000, "popup", false, false);
    input.touchBegan(1, {10, 10});
    EXPECT_EQ(journal, "popupb panelb layer behindb ");
}

TEST_F(InputDispatch, NonFinitePointsAreDroppedAndATouchStillEndsWhereItWasLastSeen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto listener = listen(scene.get(), 0, "a", true, false);
    // Starts at a point that no event below uses, so the final comparison can only pass if the end
    // callback ran.
    engine::Vec2 lastSeen{-1, -1};
    // Replaces the recorder installed by listen(), hence the same "ae " mark is written by hand.
    listener->onTouchEnded = [&](engine::Touch& touch) {
        journal += "ae ";
        lastSeen = touch.getLocation();
    };
    input.touchBegan(1, {nan, 10});
    input.touchEnded(1, {nan, 10});
    EXPECT_EQ(journal, "") << "no touch starts at a point that is not one";

    input.touchBegan(1, {10, 20});
    input.touchMoved(1, {nan, 20});
    input.touchMoved(1, {30, inf});
    // The second point is checked as well: one bad coordinate in either is enough to drop the
    // move. Of the four moves only the next one is delivered, which gives the single "am".
    input.touchMoved(1, {30, 40}, {nan, nan});
    input.touchMoved(1, {30, 40});
    // An end cannot be dropped like a move, or the pointer would stay held and block later
    // touches. It is delivered with the last good location, (30, 40).
    input.touchEnded(1, {nan, nan});
    EXPECT_EQ(journal, "ab am ae ");
    EXPECT_EQ(lastSeen, (engine::Vec2{30, 40}));

    input.touchBegan(1, {5, 5});
    EXPECT_EQ(journal, "ab am ae ab ") << "the touch ended: the next one begins";
}

TEST_F(InputDispatch, SwallowingClaimerHidesTheTouchFromEverythingBelow) {
    listen(scene.get(), 0, "low", true, false);
    listen(scene.get(), 1, "mid", false, true);  // swallows only what it claims
    // Highest z, so asked first. It claims and swallows at the beginning of the touch, so neither
    // mid nor low is even asked, and the later phases go to top alone.
    listen(scene.get(), 2, "top", true, true);
    input.touchBegan(1, {0, 0});
    input.touchMoved(1, {1, 1});
    input.touchEnded(1, {1, 1});
    EXPECT_EQ(journal, "topb topm tope ");
}

TEST_F(InputDispatch, NonSwallowingClaimersAllGetTheTouch) {
    listen(scene.get(), 0, "low", true, false);
    listen(scene.get(), 1, "high", true, false);
    // Both claim and neither swallows, so the end goes to both again, in the same top-down order
    // as the beginning.
    input.touchBegan(1, {0, 0});
    input.touchEnded(1, {0, 0});
    EXPECT_EQ(journal, "highb lowb highe lowe ");
}

TEST_F(InputDispatch, DisabledListenerGetsNothingNotEvenTheEndOfItsClaim) {
    auto listener = listen(scene.get(), 0, "a", true, false);
    input.touchBegan(1, {0, 0});
    listener->setEnabled(false);
    // The claim made above does not help: a disabled listener is skipped for moves and for the
    // end, and nothing is stored for later.
    input.touchMoved(1, {1, 1});
    input.touchEnded(1, {1, 1});
    EXPECT_EQ(journal, "ab ");
    input.touchBegan(1, {0, 0});
    EXPECT_EQ(journal, "ab ");
    listener->setEnabled(true);
    input.touchMoved(1, {2, 2});  // the finger still down: delivery resumes
    EXPECT_EQ(journal, "ab ");    // that touch began while disabled, so it was never claimed
}

TEST_F(InputDispatch, ReenablingWhileTheClaimingFingerIsDownResumesDelivery) {
    auto listener = listen(scene.get(), 0, "a", true, false);
    input.touchBegan(1, {0, 0});
    listener->setEnabled(false);
    // This move is lost, not queued, so the journal holds one "am" although two moves were sent.
    // The claim itself survives the pause.
    input.touchMoved(1, {1, 1});
    listener->setEnabled(true);
    input.touchMoved(1, {2, 2});
    input.touchEnded(1, {2, 2});
    EXPECT_EQ(journal, "ab am ae ");
}

TEST_F(InputDispatch, ListenerAddedDuringADispatchJoinsAtTheNextEvent) {
    auto node = engine::Node::create();
    scene->addChild(node);
    auto first = TouchListener::create();
    first->onTouchBegan = [&](engine::Touch&) {
        journal += "first ";
        // Placed at z -1, below the node being asked, so a dispatcher walking its live list would
        // still reach it in this pass. It would claim if asked; since it is not, it does not hear
        // the end either.
        listen(scene.get(), -1, "late", true, false);
        return false;
    };
    input.addListener(first, node.get());
    input.touchBegan(1, {0, 0});
    input.touchEnded(1, {0, 0});
    EXPECT_EQ(journal, "first ");
}

TEST_F(InputDispatch, ListenersOfNodesOutsideTheRunningSceneAndRemovedNodesAreSilent) {
    auto loose = engine::Node::create();
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch&) {
        journal += "loose ";
        return true;
    };
    input.addListener(listener, loose.get());
    listen(scene.get(), 0, "gone", true, false);
    // Takes out the node that listen() has just made. It stays alive in the nodes list, so the
    // silence comes from having left the scene and not from being destroyed.
    nodes.back()->removeFromParent();
    input.touchBegan(1, {0, 0});
    EXPECT_EQ(journal, "");
}

TEST_F(InputDispatch, TheSwitchTurnsAllInputOff) {
    listen(scene.get(), 0, "a", true, false);
    input.setEnabled(false);
    input.touchBegan(1, {0, 0});
    input.touchEnded(1, {0, 0});
    // The dispatcher is one shared instance, so the switch is put back on for whatever uses it
    // next. Events sent while it was off are not replayed: the journal is still empty after this.
    input.setEnabled(true);
    EXPECT_EQ(journal, "");
}

// One sequence of pointer events and the journal it must leave behind; name labels a failure.
struct PointerCase {
    const char* name;
    std::vector<std::pair<char, int>> events;  // (d)own (m)ove (u)p (c)ancel, pointer id
    const char* expected;
};

TEST_F(InputDispatch, OnlyTheFirstFingerDownIsFollowed) {
    // In the third case finger 1 begins (ab), finger 2 is ignored, and the cancel of finger 1
    // gives ac. Finger 2 is still down but is not promoted, so its release adds nothing.
    const PointerCase cases[] = {
        {"second finger ignored", {{'d', 1}, {'d', 2}, {'m', 2}, {'u', 2}, {'u', 1}}, "ab ae "},
        {"second finger after the first lifts", {{'d', 1}, {'u', 1}, {'d', 2}, {'u', 2}}, "ab ae ab ae "},
        {"first cancelled, second held from before is ignored", {{'d', 1}, {'d', 2}, {'c', 1}, {'u', 2}}, "ab ac "},
        {"moves of the first finger only", {{'d', 1}, {'d', 2}, {'m', 1}, {'m', 2}, {'u', 1}}, "ab am ae "},
    };
    listen(scene.get(), 0, "a", true, false);
    for (const auto& c : cases) {
        // The cases share one listener and one dispatcher, so the journal starts afresh each time.
        journal.clear();
        for (auto [kind, id] : c.events) {
            if (kind == 'd') input.touchBegan(id, {0, 0});
            if (kind == 'm') input.touchMoved(id, {1, 1});
            if (kind == 'u') input.touchEnded(id, {1, 1});
            if (kind == 'c') input.touchCancelled(id, {1, 1});
        }
        EXPECT_EQ(journal, c.expected) << c.name;
        // With a pointer still held, the first press of the next case would count as a second
        // finger and be ignored.
        EXPECT_FALSE(input.activePointer().has_value()) << c.name;
    }
}

TEST_F(InputDispatch, KeyReleasesReachEnabledKeyboardListeners) {
    auto node = engine::Node::create();
    scene->addChild(node);
    auto keys = engine::KeyboardListener::create();
    int released = 0;
    keys->onKeyReleased = [&](engine::KeyCode key) {
        if (key == engine::KeyCode::Back) ++released;
    };
    input.addListener(keys, node.get());
    input.keyReleased(engine::KeyCode::Back);
    keys->setEnabled(false);
    // Sent while the listener is disabled, so the count stays at 1.
    input.keyReleased(engine::KeyCode::Back);
    EXPECT_EQ(released, 1);
}

}  // namespace

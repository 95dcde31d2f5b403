#pragma once
// Boots the game headless on a tall phone (HeightAdjust 182) and runs one beauty
// scene (the face spa, the hair salon, the nail spa...). Fingers go through the
// real input path, one move per tick, at world points taken from the live nodes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/beauty/Salon.h"
#include "activities/beauty/SpaView.h"
#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/activities/ActivitySceneTest.h"
#include "tests/core/CoreTestSupport.h"

template <typename Scene>
class BeautySceneTest : public ActivitySceneTest<Scene, 2> {
protected:
    using Base = ActivitySceneTest<Scene, 2>;
    using Base::centreOf;
    using Base::harness;
    using Base::lastIdOf;
    using Base::lift;
    using Base::moveTo;
    using Base::scene;
    using Base::world;

    bool idle() const { return !scene->background()->isBusy(); }
    void waitIdle(double limit = 6) { ASSERT_TRUE(harness->waitUntil([&] { return idle(); }, limit)); }

    void advanceTo(double seconds) { harness->waitUntil([&] { return harness->seconds() >= seconds; }, 60); }
    // A thumbnail a finger can pick now: idle background, shown, at 255, not tagged in use.
    bool offered(int tool) const {
        const engine::Sprite* t = scene->thumbnail(tool);
        return idle() && t->isVisible() && t->getScaleX() > 0 && t->getOpacity() == 255 && t->getTag() != 10;
    }
    void waitOffered(int tool, double limit = 6) {
        ASSERT_TRUE(harness->waitUntil([&] { return offered(tool); }, limit)) << "tool " << tool;
    }

    void press(const engine::Node* thumbnail) { harness->touchDown(centreOf(thumbnail)); }
    // moves moves around a world point, 1 either side, one per tick; the finger stays down.
    void moveAround(engine::Vec2 at, int moves) {
        for (int move = 0; move < moves; ++move) {
            harness->tick();
            harness->touchMove({at.x + (move % 2 == 0 ? -1.0f : 1.0f), at.y});
        }
    }
    // Picks, makes moves around the target and lifts there.
    void drag(const engine::Node* thumbnail, engine::Vec2 at, int moves) {
        press(thumbnail);
        moveAround(at, moves);
        lift(at);
    }

    engine::Sprite* held() const { return scene->heldTool(); }

    // Siblings of one z-order draw in the order they were added.
    static void expectDrawnInOrder(const std::vector<const engine::Node*>& nodes) {
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            const engine::Node* below = nodes[i - 1];
            const engine::Node* above = nodes[i];
            ASSERT_EQ(above->getParent(), below->getParent()) << "node " << i;
            ASSERT_EQ(above->getLocalZOrder(), below->getLocalZOrder()) << "node " << i;
            EXPECT_GT(above->getOrderOfArrival(), below->getOrderOfArrival())
                << "node " << i << " (" << nameOf(above) << ") should draw over node " << i - 1 << " ("
                << nameOf(below) << ")";
        }
    }
    static std::string nameOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite ? sprite->getFileName() : "?";
    }
};

#pragma once
// Boots the game headless (a tall phone by default: HeightAdjust 182) and runs one
// of the bath scenes. Fingers go through the real input path at world points; the
// scenes' own figures are written in layer units and raised by world().

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/activities/ActivitySceneTest.h"
#include "testkit/SceneName.h"
#include "testkit/bots/BotContext.h"

template <typename Scene>
class BathSceneTest : public ActivitySceneTest<Scene, 5> {
protected:
    using Base = ActivitySceneTest<Scene, 5>;
    using Base::harness;
    using Base::scene;

    void tapAt(engine::Vec2 worldPoint) {
        harness->touchDown(worldPoint);
        harness->tick();
        harness->touchUp(worldPoint);
    }
    // Down at from, one move to to, up there.
    void dragTo(engine::Vec2 from, engine::Vec2 to) {
        harness->touchDown(from);
        harness->tick();
        harness->touchMove(to);
        harness->tick();
        harness->touchUp(to);
    }

    // Plays one scene's part of the level bot; a failure fails the test with its message.
    void playBot(void (*part)(testkit::BotContext&)) {
        testkit::BotContext bot(*harness);
        try {
            part(bot);
        } catch (const testkit::BotFailure& failure) {
            FAIL() << failure.message;
        }
    }

    // The last loop of file started and not stopped since (by id or by a stop of all).
    bool loopStillPlaying(const std::string& file) const {
        engine::SoundId id = 0;
        for (const auto& call : harness->audio().calls()) {
            using Kind = engine::RecordingAudio::CallKind;
            if (call.kind == Kind::PlayEffect && call.file == file && call.loop) id = call.id;
            if ((call.kind == Kind::StopEffect && call.id == id) || call.kind == Kind::StopAllEffects) id = 0;
        }
        return id != 0;
    }
    // Children of the layer at the copy's z-order.
    int copiesOnLayer() const {
        int count = 0;
        for (const auto& child : scene->getChildren())
            if (child->getLocalZOrder() == 100) ++count;
        return count;
    }
    engine::Sprite* copy() const {
        for (const auto& child : scene->getChildren())
            if (child->getLocalZOrder() == 100) return dynamic_cast<engine::Sprite*>(child.get());
        return nullptr;
    }
    // Where the main hint's tap hand stands, in layer units, and whether it is due.
    engine::Vec2 tapHandAt() const { return scene->mainHint()->tapHand()->getPosition(); }
};

#define EXPECT_NEAR_POINT(actual, expectedX, expectedY) \
    do {                                                 \
        const engine::Vec2 at_ = (actual);               \
        EXPECT_NEAR(at_.x, (expectedX), 0.01) << "x";    \
        EXPECT_NEAR(at_.y, (expectedY), 0.01) << "y";    \
    } while (0)

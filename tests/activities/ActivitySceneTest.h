#pragma once
// Boots the game headless (a tall phone unless a test says otherwise, so HeightAdjust
// is 182) and runs one activity scene of the given level, its audio and log records
// cleared. Fingers go through the real input path.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/core/CoreTestSupport.h"

template <typename Scene, int Level>
class ActivitySceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        harness = std::make_unique<testkit::Harness>(bootOptions());
        WhichLevel = level();
        engine::Director::instance().replaceScene(Scene::createScene());
        harness->tick();
        scene = harness->template find<Scene>();
        ASSERT_NE(scene, nullptr);
        harness->audio().clearCalls();
        harness->log().clear();
    }
    void TearDown() override {
        harness.reset();
        CoreTest::TearDown();
    }
    // A fresh scene for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }
    virtual int screenWidth() const { return 1080; }
    virtual int screenHeight() const { return 2340; }
    // The level a scene of a later level's part reads from WhichLevel (Level by default).
    virtual int level() const { return Level; }
    virtual testkit::BootOptions bootOptions() const { return gameOptions(screenWidth(), screenHeight()); }

    engine::Vec2 centreOf(const engine::Node* node) const { return harness->worldCentre(node); }
    // A point of the scene's own layer, in world units.
    engine::Vec2 world(engine::Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
    std::size_t played(const std::string& file) const { return harness->audio().timesPlayed(file); }
    // A finger's move or lift, a tick after the last event, as a real finger comes.
    void moveTo(engine::Vec2 worldPoint) {
        harness->tick();
        harness->touchMove(worldPoint);
    }
    void lift(engine::Vec2 worldPoint) {
        harness->tick();
        harness->touchUp(worldPoint);
    }

    std::unique_ptr<testkit::Harness> harness;
    Scene* scene = nullptr;
};

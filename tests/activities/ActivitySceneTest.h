#pragma once
// Boots the game headless (a tall phone unless a test says otherwise, so HeightAdjust
// is 182) and runs one activity scene of the given level, its audio and log records
// cleared. Fingers go through the real input path.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/core/CoreTestSupport.h"

template <typename Scene, int Level>
class ActivitySceneTest : public CoreTest {
protected:
    using ImageSizes = std::vector<std::tuple<std::string, float, float>>;

    void SetUp() override {
        CoreTest::SetUp();
        harness = std::make_unique<testkit::Harness>(bootOptions());
        WhichLevel = level();
        if (entersSceneAtSetUp()) restartScene();
    }
    void TearDown() override {
        harness.reset();
        CoreTest::TearDown();
    }
    // A fresh scene for the next case of a table, on a freshly booted game.
    void restart() {
        TearDown();
        SetUp();
    }
    // A fresh scene in place of the running one, the game and its clock kept.
    void restartScene() {
        prepare();
        engine::Director::instance().replaceScene(Scene::createScene());
        harness->tick();
        scene = harness->template find<Scene>();
        ASSERT_NE(scene, nullptr);
        started = harness->seconds();
        harness->audio().clearCalls();
        harness->log().clear();
    }
    virtual int screenWidth() const { return 1080; }
    virtual int screenHeight() const { return 2340; }
    // The level a scene of a later level's part reads from WhichLevel (Level by default).
    virtual int level() const { return Level; }
    // Image sizes a test puts over the manifest's.
    virtual ImageSizes imageSizes() const { return {}; }
    virtual testkit::BootOptions bootOptions() const {
        testkit::BootOptions options = gameOptions(screenWidth(), screenHeight());
        options.imageSizes = imageSizes();
        return options;
    }
    // Runs before each scene is built (scripted random draws, say).
    virtual void prepare() {}
    // False for a fixture whose tests set the game up first and then call restartScene().
    virtual bool entersSceneAtSetUp() const { return true; }

    engine::Vec2 centreOf(const engine::Node* node) const { return harness->worldCentre(node); }
    // A point of the scene's own layer, in world units.
    engine::Vec2 world(engine::Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
    std::size_t played(const std::string& file) const { return harness->audio().timesPlayed(file); }
    // The id the last effect of that file was given, 0 if none played.
    engine::SoundId lastIdOf(const std::string& file) const {
        engine::SoundId id = 0;
        for (const auto& call : harness->audio().calls())
            if (call.kind == engine::RecordingAudio::CallKind::PlayEffect && call.file == file) id = call.id;
        return id;
    }
    double secondsSinceStart() const { return harness->seconds() - started; }
    // Runs the clock until the given seconds after the scene started.
    void advanceToSinceStart(double sinceStart) {
        harness->waitUntil([&] { return secondsSinceStart() >= sinceStart - 1e-9; }, 600);
    }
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
    // The clock when the scene was entered.
    double started = 0;
};

#pragma once
// Boots the game headless on a tall phone (so HeightAdjust is not 0) and runs the
// test-only wash activity in the chosen input style.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestArt.h"
#include "WashActivity.h"
#include "engine/app/Director.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/core/CoreTestSupport.h"

class ActivityTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        harness = std::make_unique<testkit::Harness>(gameOptions(1080, 2340));
        washtest::addTestArt();
    }
    void TearDown() override {
        harness.reset();
        CoreTest::TearDown();
    }

    // The activity replaces whatever runs and is entered on the next tick.
    WashActivity& start(InputStyle style) {
        engine::Director::instance().replaceScene(WashActivity::createScene(style));
        harness->tick();
        activity = harness->find<WashActivity>();
        EXPECT_NE(activity, nullptr);
        harness->audio().clearCalls();
        harness->log().clear();
        return *activity;
    }
    // Style A registers its listeners 2 s after it was built.
    WashActivity& startReady(InputStyle style) {
        start(style);
        if (style == InputStyle::ListenerSwitch) harness->advance(2.05);
        return *activity;
    }

    engine::Sprite* thumbnail(int tool) const { return activity->tools().thumbnail(tool); }
    // Where a finger touches a node's centre (world design units).
    engine::Vec2 centreOf(const engine::Node* node) const { return harness->worldCentre(node); }
    engine::Vec2 plateCentre() const { return centreOf(activity->plate()); }

    // Picks a tool up and leaves it held over the plate without a stroke.
    void pickUp(int tool) {
        harness->touchDown(centreOf(thumbnail(tool)));
        harness->tick();
    }
    // Moves the held tool over the plate for the given number of strokes.
    void strokes(int count) {
        const engine::Vec2 centre = plateCentre();
        for (int i = 0; i < count; ++i) {
            harness->touchMove(centre + engine::Vec2(static_cast<float>(i % 2) * 20, 0));
            harness->tick();
        }
    }
    // A whole use of a tool: pick, enough strokes, lift.
    void useUp(int tool) {
        pickUp(tool);
        strokes(WashActivity::kStrokesPerTool);
        harness->touchUp(plateCentre());
        harness->tick();
    }

    std::size_t played(const std::string& file) const { return harness->audio().timesPlayed(file); }

    std::unique_ptr<testkit::Harness> harness;
    WashActivity* activity = nullptr;
};

// Both styles, for tests of what they share.
inline const std::vector<InputStyle> kBothStyles = {InputStyle::ListenerSwitch, InputStyle::BusyLock};

inline std::string styleName(InputStyle style) {
    return style == InputStyle::ListenerSwitch ? "style A" : "style B";
}

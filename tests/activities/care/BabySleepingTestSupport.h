#pragma once
// Boots the game headless on a tall phone (HeightAdjust 182, so the bedroom's layer
// stands 60.667 up) and runs the bedroom with every raw draw at 2^31 (r = 0.5). The
// level bot brings a test to the step it is about; fingers go through the real input
// path, one move per tick, at world points taken from the live nodes.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "activities/care/BabySleeping.h"
#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/services/Random.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "testkit/bots/BabySleepingBot.h"
#include "tests/activities/ActivitySceneTest.h"

class BabySleepingTest : public ActivitySceneTest<BabySleeping, 8> {
protected:
    void SetUp() override {
        ActivitySceneTest::SetUp();
        bot = std::make_unique<testkit::BotContext>(*harness);
    }
    void TearDown() override {
        bot.reset();
        ActivitySceneTest::TearDown();
    }
    // The blink's draw and the six flights' draws all give r = 0.5.
    void prepare() override {
        harness->rawRandom().script({1u << 31, 1u << 31, 1u << 31, 1u << 31, 1u << 31, 1u << 31, 1u << 31});
    }
    // A fresh bedroom and a fresh bot finger, the game kept.
    void restart() {
        restartScene();
        bot = std::make_unique<testkit::BotContext>(*harness);
    }
    void playUntil(testkit::BedtimeStep next) { testkit::playBabySleepingUntil(*bot, next); }

    using ActivitySceneTest::centreOf;
    engine::Vec2 centreOf(const engine::Rect& layerRect) const {
        return world({layerRect.getMidX(), layerRect.getMidY()});
    }
    engine::Sprite* thumb(int tool) const { return scene->thumbnail(tool); }
    bool lit(int tool) const { return thumb(tool)->getScaleX() > 0 && thumb(tool)->getOpacity() == 255; }
    bool listening() const { return scene->isTakingTouches(); }
    void advanceTo(double seconds) {
        harness->waitUntil([&] { return harness->seconds() >= seconds - 1e-9; }, 120);
    }
    std::size_t bursts() const { return played("PARTICLE.mp3"); }
    // Where the main hint's tap hand stands, in the layer's space.
    engine::Vec2 handAt() const { return scene->mainHint()->tapHand()->getPosition(); }

    // The bot's finger: a move a tick, the lift where the finger last was.
    void press(engine::Vec2 at) { bot->press(at); }
    void moveTo(engine::Vec2 at) { bot->moveTo(at); }
    void lift() { bot->release(); }
    // Moves the finger with a live mosquito, the probe's height below it, until it is swatted.
    double swat(int mosquito, int maxMoves = 300) {
        engine::Sprite* target = scene->mosquito(mosquito);
        for (int move = 0; move < maxMoves && target->getOpacity() == 255; ++move)
            moveTo(centreOf(target) - engine::Vec2{0, 130});
        EXPECT_EQ(target->getOpacity(), 254) << "mosquito " << mosquito + 1;
        return harness->seconds();
    }

    std::unique_ptr<testkit::BotContext> bot;
};

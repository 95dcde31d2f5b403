// Button pulses and the tap bounce; panel and popup motion: when the sounds play,
// which earlier sound each one cuts off, where the node ends, and the pop-in and
// pop-out timings.
#include <algorithm>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/EffectHelpers.h"
#include "engine/services/RecordingAudio.h"

namespace {

using Kind = engine::RecordingAudio::CallKind;

// Runs the panel, popup, pulse and tap effects on nodes in a blank running scene and checks them
// by stepping the harness clock. Sounds are read from the recording audio just before and just
// after a delay should end, and sizes and positions at chosen ticks. The slides also leave the id
// of their latest sound in the globals SoundEntry and SoundExit; a later slide of the same kind
// stops the sound its global names before playing its own.
class EffectHelpersTest : public BlankSceneTest {
protected:
    engine::RecordingAudio& audio() { return harness->audio(); }
};

struct SlideCase {
    const char* name;
    void (*slide)(engine::Node*, engine::Vec2, Seconds);
    const char* sound;
    // The global that must hold the id of the last sound this slide played.
    engine::SoundId* slot;
};

const std::vector<SlideCase> slides = {
    {"ToolEntry", ToolEntry, "panel_come.mp3", &SoundEntry},
    {"ToolExit", ToolExit, "pop_up_close.mp3", &SoundExit},
};

TEST_F(EffectHelpersTest, ASecondSlideCutsOffTheFirstOnesSound) {
    for (const SlideCase& c : slides) {
        SCOPED_TRACE(c.name);
        // Both rows share one audio record; uncleared, the second row would start with the first
        // row's calls.
        audio().clearCalls();
        engine::NodePtr first = addNode();
        engine::NodePtr second = addNode();
        c.slide(first.get(), {100, 200}, 0.5f);
        // The delays differ by 0.05 s, so the first node's sound is sure to start before the
        // second's.
        c.slide(second.get(), {300, 400}, 0.55f);
        EXPECT_TRUE(audio().calls().empty()) << "sounds wait for the delay";

        // 0.7 s is past both delays, 0.5 and 0.55. The end positions are read only after a further
        // 0.5 s, when the motion is over too.
        harness->advance(0.7);
        const auto& calls = audio().calls();
        ASSERT_EQ(calls.size(), 4u);
        // Each start stops the slot's old sound before it plays. This first stop has no earlier
        // sound from this row to name, so its id is not checked.
        EXPECT_EQ(calls[0].kind, Kind::StopEffect);
        EXPECT_EQ(calls[1].kind, Kind::PlayEffect);
        EXPECT_EQ(calls[1].file, c.sound);
        EXPECT_EQ(calls[2].kind, Kind::StopEffect);
        EXPECT_EQ(calls[2].id, calls[1].id);
        EXPECT_EQ(calls[3].kind, Kind::PlayEffect);
        EXPECT_EQ(calls[3].file, c.sound);
        EXPECT_FALSE(audio().isEffectPlaying(calls[1].id));
        EXPECT_TRUE(audio().isEffectPlaying(calls[3].id));
        EXPECT_EQ(*c.slot, calls[3].id);

        harness->advance(0.5);
        EXPECT_EQ(first->getPosition(), engine::Vec2(100, 200));
        EXPECT_EQ(second->getPosition(), engine::Vec2(300, 400));
        EXPECT_FALSE(first->isBusy());
    }
}

TEST_F(EffectHelpersTest, EntryAndExitSoundsDoNotCutEachOther) {
    engine::NodePtr panel = addNode();
    engine::NodePtr popup = addNode();
    ToolEntry(panel.get(), {0, 0}, 0);
    ToolExit(popup.get(), {0, 0}, 0);
    harness->tick(2);
    // Nonzero ids show that both slots were filled, so the two checks below ask about sounds that
    // were really started.
    EXPECT_NE(SoundEntry, 0u);
    EXPECT_NE(SoundExit, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(SoundEntry));
    EXPECT_TRUE(audio().isEffectPlaying(SoundExit));
}

TEST_F(EffectHelpersTest, EntryOvershootsItsTargetBeforeSettling) {
    engine::NodePtr panel = addNode();
    ToolEntry(panel.get(), {0, 500}, 0);
    float highest = 0;
    // Sampled at every tick, because the end position alone would not show the overshoot. 40 ticks
    // are two thirds of a second.
    for (int tick = 0; tick < 40; ++tick) {
        harness->tick();
        highest = std::max(highest, panel->getPositionY());
    }
    EXPECT_GT(highest, 500.0f);
    EXPECT_EQ(panel->getPositionY(), 500.0f);
}

TEST_F(EffectHelpersTest, ToolExitIgnoresANullNode) {
    ToolExit(nullptr, {0, 0}, 0);
    // Five ticks are enough for a zero delay to end, so a sound started for the null node would be
    // on record by now.
    harness->tick(5);
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(EffectHelpersTest, PopupOpenSoundsWhenTheDelayEndsAndGrowsToFullSizeInHalfASecond) {
    engine::NodePtr popup = addNode();
    popup->setPosition(10, 20);
    popup->setScale(0);
    PopupOpen(popup.get(), {999, 999}, 1.0f);

    // The steps add up to 0.95 s and 1.05 s, on either side of the 1.0 s delay, and then to 1.25
    // s, halfway through the growth, and 1.55 s, just after its end.
    harness->advance(0.95);
    EXPECT_EQ(audio().timesPlayed("panel_come.mp3"), 0u);
    EXPECT_EQ(popup->getScale(), 0.0f);

    harness->advance(0.1);
    EXPECT_EQ(audio().timesPlayed("panel_come.mp3"), 1u);

    harness->advance(0.2);
    EXPECT_GT(popup->getScale(), 0.0f);
    EXPECT_LT(popup->getScale(), 1.0f);

    harness->advance(0.3);
    EXPECT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(10, 20)) << "the position argument is not used";
    EXPECT_FALSE(popup->isBusy());
}

TEST_F(EffectHelpersTest, PopupCloseShrinksThenRemovesTheNode) {
    engine::NodePtr popup = addNode();
    PopupClose(popup.get(), {999, 999}, 0.5f);

    harness->advance(0.45);
    EXPECT_EQ(audio().timesPlayed("pop_up_close.mp3"), 0u);
    harness->advance(0.1);
    EXPECT_EQ(audio().timesPlayed("pop_up_close.mp3"), 1u);
    EXPECT_EQ(popup->getParent(), scene.get());

    // The clock is now at 0.85 s, 0.35 s after the delay, and the next step takes it to 1.1 s. The
    // node must stay attached until the shrink is over.
    harness->advance(0.3);
    EXPECT_EQ(popup->getParent(), scene.get()) << "still shrinking";
    EXPECT_GT(popup->getScale(), 0.0f);

    harness->advance(0.25);
    // popup still owns the node after the scene has let go of it, so its parent and scale can be
    // read.
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(popup->getScale(), 0.0f);
}

struct PulseCase {
    const char* name;
    void (*effect)(engine::Node*);
    int ticksPerStep;  // each half of the pulse, at 60 ticks a second
    bool forever;
};

// Catches a wrong step length, a wrong peak or a pulse that stops or never stops.
const std::vector<PulseCase> pulses = {
    {"ScaleInOutEffect", ScaleInOutEffect, 30, true},
    {"ScaleInOutEffectOnce", ScaleInOutEffectOnce, 12, false},
};

TEST_F(EffectHelpersTest, PulsesPeakAtOnePointOneAndReturnOnTime) {
    for (const PulseCase& c : pulses) {
        SCOPED_TRACE(c.name);
        engine::NodePtr button = addNode();
        c.effect(button.get());
        harness->tick(c.ticksPerStep);  // the start tick adds no time: one tick short of the peak
        EXPECT_LT(button->getScale(), 1.1f);
        // With 30 ticks a step the peak falls on tick 31, the return on tick 61 and the next peak
        // on tick 91. With 12 ticks a step the single pulse peaks on tick 13, is back on tick 25
        // and still rests at 1.0 on tick 37.
        harness->tick();
        EXPECT_NEAR(button->getScale(), 1.1f, 1e-5);
        harness->tick(c.ticksPerStep);
        EXPECT_EQ(button->getScale(), 1.0f);
        // Both pulses are at 1.0 here, so only the running action tells the endless one from the
        // finished one.
        EXPECT_EQ(button->isBusy(), c.forever);
        harness->tick(c.ticksPerStep);
        EXPECT_NEAR(button->getScale(), c.forever ? 1.1f : 1.0f, 1e-5);
        button->removeFromParent();
    }
}

// The back-out easing spans both steps: the bounce overshoots on the way back down
// and still lands on 1.0 when the 0.4 s are over.
TEST_F(EffectHelpersTest, TapBounceSpringsPastItsRestingSizeAndSettlesAtOne) {
    engine::NodePtr button = addNode();
    TapEffect(button.get());
    float highest = 0;
    // Starts above any size the bounce reaches, so the first sample taken after the peak replaces
    // it.
    float lowestAfterPeak = 2;
    for (int tick = 0; tick < 25; ++tick) {  // the start tick and 0.4 s
        harness->tick();
        EXPECT_EQ(button->getScaleX(), button->getScaleY());
        highest = std::max(highest, button->getScale());
        // The button also starts near 1.0, so the minimum is followed only once the growth has
        // passed 1.09; samples on the way up must not count as the spring back.
        if (highest > 1.09f) lowestAfterPeak = std::min(lowestAfterPeak, button->getScale());
    }
    EXPECT_GT(highest, 1.09f);
    EXPECT_LE(highest, 1.1f + 1e-5f);
    EXPECT_LT(lowestAfterPeak, 1.0f);
    EXPECT_EQ(button->getScale(), 1.0f);
    EXPECT_FALSE(button->isBusy());
}

}  // namespace

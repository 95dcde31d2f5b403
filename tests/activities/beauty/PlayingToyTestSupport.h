#pragma once
// The toy room on a tall phone (HeightAdjust 182, so the panel layer rests at 91 in
// the world): taps through the real input path and the clock of a toy's actions,
// which starts with the tick after the tap.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "activities/beauty/PlayingToy.h"
#include "tests/activities/ActivitySceneTest.h"

class PlayingToyTest : public ActivitySceneTest<PlayingToy, 9> {
protected:
    static constexpr double kTick = 1.0 / 60;

    // Taps and starts the clock of what the tap started.
    void tapAt(engine::Vec2 worldPoint) {
        harness->tap(worldPoint);
        tapped = harness->seconds();
    }
    void tapToy(int toy) { tapAt(centreOf(scene->thumbnail(toy))); }
    // Action time since the last tap (the tap's own tick adds none).
    double sinceTap() const { return harness->seconds() - tapped; }
    void advanceToSinceTap(double seconds) {
        while (sinceTap() < seconds - 1e-9) harness->tick();
    }
    // Ticks until the predicate holds; the action time then, or -1 within the limit.
    double sinceTapWhen(const std::function<bool()>& holds, double limit = 60) {
        while (!holds()) {
            if (sinceTap() > limit) return -1;
            harness->tick();
        }
        return sinceTap();
    }
    // Lights toys up to toy as the toys before it would have left them.
    void lightUpTo(int toy) {
        for (int k = 0; k <= toy; ++k) scene->thumbnail(k)->setOpacity(255);
    }
    bool idle() const { return !scene->background()->isBusy() && !scene->panelLayer()->isBusy(); }
    void waitIdle(double limit = 60) { ASSERT_TRUE(harness->waitUntil([&] { return idle(); }, limit)); }
    // A touch that was claimed is logged when it ends.
    std::size_t touchEndsLogged() const { return harness->log().count("Vec2("); }
    engine::Vec2 tapHandInWorld() const {
        const engine::Sprite& hand = *scene->mainHint()->tapHand();
        return hand.getParent()->convertToWorldSpace(hand.getPosition());
    }

    double tapped = 0;
};

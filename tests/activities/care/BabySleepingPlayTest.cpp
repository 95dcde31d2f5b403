// The bedroom's tools through real touches: the swatter's probe and its one kill a
// second, the tissue's 118 wipes kept across a drop, one spoon however the first pick
// ends, flaps that fold once and in order, toys and the radio, and drops that snap
// back without losing what was done.
#include <string>
#include <vector>

#include "BabySleepingTestSupport.h"
#include "testkit/bots/SceneSprites.h"

namespace {

using namespace baby_layout;
using testkit::BedtimeStep;
using engine::Vec2;

constexpr double kTick = 1.0 / 60;

class BabySleepingPlayTest : public BabySleepingTest {
protected:
    std::size_t spoons() const { return testkit::spritesShowing(*harness, "BS_UseItem5.png").size(); }
    // Mosquitoes 1 and 3 fly across the screen from the start; 2 comes later.
    void pickSwatter() {
        playUntil(BedtimeStep::Swatter);
        press(centreOf(thumb(Swatter)));
        ASSERT_NE(scene->heldTool(), nullptr);
    }
};

TEST_F(BabySleepingPlayTest, OnlyTheProbeAboveTheFingerSwatsAndAtMostOneMosquitoASecond) {
    pickSwatter();
    // The finger itself on a mosquito: the probe is 130 higher and misses.
    engine::Sprite* first = scene->mosquito(0);
    for (int move = 0; move < 30; ++move) moveTo(centreOf(first));
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(played("germ kill 1.mp3"), 0u);

    const double firstKill = swat(0);
    EXPECT_EQ(played("germ kill 1.mp3"), 1u);
    // The next mosquito is under the probe at once, but dies only when the probe has rested 1 s.
    const double secondKill = swat(2);
    EXPECT_GE(secondKill - firstKill, 1.0 - 1e-9);
    EXPECT_LE(secondKill - firstKill, 1.0 + 2 * kTick);
    EXPECT_EQ(scene->mosquito(1)->getOpacity(), 255);
}

TEST_F(BabySleepingPlayTest, TheThirdKillFinishesTheSwatterOnceThenTheNoseGrowsAndTheTissueLights) {
    pickSwatter();
    swat(0);
    swat(2);
    swat(1);
    const double third = harness->seconds();
    harness->audio().clearCalls();
    // Keep moving over the dead ones: nothing more happens.
    for (int move = 0; move < 30; ++move) moveTo(centreOf(scene->mosquito(1)) - Vec2{0, 130});
    EXPECT_EQ(bursts(), 1u) << "one burst, after the last kill's 0.4 s";
    EXPECT_EQ(scene->heldTool(), nullptr);
    EXPECT_EQ(thumb(Swatter)->getOpacity(), 150);
    EXPECT_FALSE(listening()) << "held 1 s at the finish";
    // (b) of the lock windows: off, then busy, then the tissue picks.
    const double end = third + 0.4;
    advanceTo(end + 1.2);
    EXPECT_TRUE(listening());
    lift();
    press(centreOf(thumb(Tissue)));
    EXPECT_EQ(scene->heldTool(), nullptr) << "the background still runs at end + 1.2 s";
    lift();
    advanceTo(end + 1.6);
    EXPECT_EQ(scene->nose()->getScaleX(), 1.0f);
    EXPECT_TRUE(lit(Tissue));
    press(centreOf(thumb(Tissue)));
    EXPECT_NE(scene->heldTool(), nullptr) << "the tissue at end + 1.6 s";
}

TEST_F(BabySleepingPlayTest, TheNoseTakesOneHundredEighteenWipesKeptAcrossADrop) {
    playUntil(BedtimeStep::Tissue);
    harness->audio().clearCalls();
    const Vec2 nose = centreOf(scene->nose());
    const auto wipe = [&](int moves) {
        for (int move = 0; move < moves; ++move) moveTo({nose.x + (move % 2 == 0 ? -2.0f : 2.0f), nose.y});
    };
    const double first = harness->seconds();
    press(centreOf(thumb(Tissue)));
    EXPECT_TRUE(thumb(Tissue)->isVisible()) << "the tissue's thumbnail stays while it is dragged";
    wipe(60);
    EXPECT_EQ(scene->nose()->getOpacity(), 135);
    lift();
    EXPECT_EQ(scene->heldTool(), nullptr);
    harness->advance(1.2);
    EXPECT_EQ(scene->nose()->getOpacity(), 135) << "a drop keeps the wipes";

    press(centreOf(thumb(Tissue)));
    ASSERT_NE(scene->heldTool(), nullptr);
    wipe(57);
    EXPECT_EQ(scene->nose()->getOpacity(), 21);
    EXPECT_EQ(bursts(), 0u);
    wipe(1);
    const double wiped = harness->seconds();
    EXPECT_EQ(scene->nose()->getOpacity(), 0) << "19 is taken as wiped";
    EXPECT_EQ(bursts(), 1u);
    EXPECT_EQ(scene->heldTool(), nullptr);
    // The wipe sound rests 1.15 s between plays.
    const auto rests = static_cast<std::size_t>((wiped - first) / 1.15) + 1;
    EXPECT_GE(played("towel clean.mp3"), 2u);
    EXPECT_LE(played("towel clean.mp3"), rests);
    EXPECT_TRUE(harness->waitUntil([&] { return lit(Milk); }, 2));
    EXPECT_NEAR(harness->seconds() - wiped, 1.3, 2 * kTick);
}

// A quick tap on the spoon loses its lift under the pour's hold: the spoon stays in
// the hand, and a second touch on the same slot carries it instead of making another.
TEST_F(BabySleepingPlayTest, OneSpoonOnlyWhenTheFirstTapEndsUnderThePour) {
    playUntil(BedtimeStep::Spoon);
    EXPECT_EQ(scene->bottle()->getTag(), -1) << "no tag until the pour ends";
    const Vec2 slot = centreOf(thumb(Spoon));
    harness->tap(slot);
    EXPECT_EQ(spoons(), 1u);
    advanceTo(harness->seconds() + 1.2);
    EXPECT_EQ(scene->bottle()->getTag(), kBottlePoured);
    ASSERT_NE(scene->heldTool(), nullptr) << "the spoon is still in the hand";

    press(slot);
    EXPECT_EQ(spoons(), 1u) << "a second touch on the slot makes no second spoon";
    moveTo(world({600, 400}));
    EXPECT_EQ(scene->bottle()->getTag(), kBottleSpoonMoved);
    moveTo(world({600, 400}));
    EXPECT_EQ(spoons(), 1u);
    EXPECT_EQ(scene->heldTool()->getPosition(), (Vec2{600, 400}));
    lift();
    EXPECT_EQ(spoons(), 0u);
    EXPECT_TRUE(thumb(Spoon)->isVisible());

    // Picked again once the bottle has gone: with its medicine at once, at the finger,
    // and no second pour.
    harness->advance(0.5);
    ASSERT_FALSE(scene->bottle()->isBusy());
    press(slot);
    engine::Sprite* spoon = scene->heldTool();
    ASSERT_NE(spoon, nullptr);
    EXPECT_NE(spoon->getChildByTag(kMedicineTag), nullptr);
    EXPECT_EQ(spoon->getPosition(), scene->convertToNodeSpace(slot));
    EXPECT_FALSE(scene->bottle()->isBusy());
    EXPECT_EQ(scene->bottle()->getPosition(), kBottleGoesTo);
    moveTo(centreOf(kMouth));
    const double delivered = harness->seconds();
    EXPECT_EQ(played("drink.mp3"), 1u);
    lift();
    EXPECT_TRUE(harness->waitUntil([&] { return lit(Mobile); }, 4));
    EXPECT_NEAR(harness->seconds() - delivered, 3.0, 2 * kTick);
}

TEST_F(BabySleepingPlayTest, FlapsFoldOnceAndInOrderThenThePopupClosesOnTheCleanDiaper) {
    playUntil(BedtimeStep::Flaps);
    engine::Sprite* flap2 = scene->diaperItem(2);
    harness->tap(centreOf(flap2));
    EXPECT_TRUE(flap2->isFlippedX());
    EXPECT_EQ(flap2->getPositionX(), 513);
    harness->advance(1.05);
    ASSERT_TRUE(listening());

    const auto tapTurnedAway = [&](Vec2 at, const char* what) {
        harness->audio().clearCalls();
        harness->tap(at);
        EXPECT_EQ(played("TapSound.mp3"), 0u) << what;
        EXPECT_EQ(bursts(), 0u) << what;
        EXPECT_TRUE(listening()) << what << " holds no input";
    };
    // A folded flap stays folded: no sound, no burst, no second 100 aside, no hold.
    tapTurnedAway(world({513, 691}), "flap 2 again");
    EXPECT_EQ(flap2->getPositionX(), 513);
    tapTurnedAway(centreOf(scene->diaperItem(4)), "flap 4 before flap 3");
    EXPECT_FALSE(scene->diaperItem(4)->isFlippedX());

    for (int item : {3, 4}) {
        harness->tap(centreOf(scene->diaperItem(item)));
        EXPECT_TRUE(scene->diaperItem(item)->isFlippedX()) << "flap " << item;
        harness->advance(1.05);
    }
    harness->tap(centreOf(scene->diaperItem(5)));
    const double fifth = harness->seconds();
    advanceTo(fifth + 1.45);
    EXPECT_TRUE(scene->isDiaperPopupOpen());
    advanceTo(fifth + 1.75);
    EXPECT_EQ(scene->diaperLayer()->getScaleX(), 0.0f);
    advanceTo(fifth + 2.55);
    EXPECT_EQ(scene->diaper()->getFileName(), "BS_UseItem4.png");
    EXPECT_TRUE(scene->diaper()->isVisible());
    EXPECT_FALSE(lit(Spoon));
    advanceTo(fifth + 4.55);
    EXPECT_TRUE(lit(Spoon));
}

TEST_F(BabySleepingPlayTest, EachToyChangesBothToysByTheBedAndOnlyTheFirstLightsTheRadio) {
    playUntil(BedtimeStep::Toy);
    EXPECT_FALSE(lit(Radio));
    for (int toy : {3, 5, 3}) {
        const std::size_t before = bursts();
        harness->tap(centreOf(scene->toyThumb(toy)));
        for (int side : {0, 1}) {
            EXPECT_EQ(scene->toySprite(side)->getFileName(), "BS_ToyUse" + std::to_string(toy) + ".png");
            EXPECT_EQ(scene->toySprite(side)->getOpacity(), 255);
        }
        EXPECT_EQ(bursts(), before + 1) << "toy " << toy;
        EXPECT_TRUE(lit(Radio));
    }
    harness->tap(centreOf(thumb(Radio)));
    ASSERT_TRUE(harness->waitUntil([&] { return lit(Lamp) && listening(); }, 5));
    const Vec2 lampHand = kTools[Lamp].slot + Vec2{0, 50};
    EXPECT_EQ(handAt(), lampHand);
    harness->tap(centreOf(scene->toyThumb(1)));
    EXPECT_EQ(scene->toySprite(0)->getFileName(), "BS_ToyUse1.png");
    EXPECT_EQ(thumb(Radio)->getOpacity(), 150) << "the radio lights once";
    EXPECT_EQ(handAt(), lampHand) << "the hand stays on the lamp";
}

// Dropped off target, every dragged tool goes back to its slot and the hand points
// at it again; the work done before the drop stays done.
TEST_F(BabySleepingPlayTest, DropsOffTargetSnapBackAndKeepWhatWasDone) {
    struct Row {
        const char* name;
        BedtimeStep step;
        int tool;
    };
    const std::vector<Row> rows = {{"swatter", BedtimeStep::Swatter, Swatter},
                                   {"tissue", BedtimeStep::Tissue, Tissue},
                                   {"milk", BedtimeStep::Milk, Milk},
                                   {"dirty diaper", BedtimeStep::DirtyDiaper, DiaperTool}};
    const Vec2 offTarget = world({100, 1000});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        playUntil(row.step);
        press(row.tool == DiaperTool ? centreOf(scene->diaper()) : centreOf(thumb(row.tool)));
        ASSERT_NE(scene->heldTool(), nullptr);
        if (row.tool == Swatter) swat(0);
        if (row.tool == Tissue) {
            for (int move = 0; move < 10; ++move) moveTo(centreOf(scene->nose()));
        }
        moveTo(offTarget);
        lift();
        EXPECT_EQ(scene->heldTool(), nullptr);
        EXPECT_TRUE(thumb(row.tool)->isVisible());
        if (row.tool == DiaperTool) {
            EXPECT_TRUE(scene->diaper()->isVisible());
            EXPECT_EQ(handAt(), kDiaper.position);
        } else {
            const Vec2 aboveSlot = kTools[static_cast<std::size_t>(row.tool)].slot + Vec2{0, 50};
            EXPECT_EQ(handAt(), aboveSlot);
        }
        if (row.tool == Swatter) {
            EXPECT_EQ(scene->mosquito(0)->getOpacity(), 254);
        }
        if (row.tool == Tissue) {
            EXPECT_EQ(scene->nose()->getOpacity(), 235);
        }
        EXPECT_EQ(testkit::spritesShowing(*harness, kTools[static_cast<std::size_t>(row.tool)].copy).size(), 0u);
    }
}

}  // namespace

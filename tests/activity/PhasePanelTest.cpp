// The phase panel and the hand-over run from a table row: which thumbnails a phase
// shows, the lock, the two steps on their runner, the marks, the hand at the last
// step, the phase change and the scene's extras, and which row a lookup picks.
#include <vector>

#include "ActivityTestSupport.h"
#include "core/SpriteHelpers.h"

namespace {

using engine::Vec2;
using namespace tool_marks;

// The values double as thumbnail indices, so their order must match the order in which init adds
// the tools. ToolCount is the number of tools and not one itself.
enum Tool { Brush, Rinse, Dry, ToolCount };

// A tool without a slot is put away, so Dry is absent here and showing this phase scales it to 0.
constexpr PhaseSlot kFirstPhase[] = {{Brush, kPickable}, {Rinse, kWaiting}};
constexpr PhaseSlot kSecondPhase[] = {{Dry, kPickable}};
// The index in this table is the phase number, as used by the nextPhase and inPhase fields of the
// rows.
constexpr PhaseSlots kPhases[] = {kFirstPhase, kSecondPhase};

// The tests name some rows by index, so a row added in the middle shifts them. Rinse has two rows,
// one for phase 0 and one for no phase in particular, so that a lookup has to choose.
constexpr HandOverRow kRows[] = {
    offerNextTool(Brush, Rinse, 2.0, 0.8, 0.7),
    {.tool = Rinse, .inPhase = 0, .lockSeconds = 1.0, .firstWait = 0.5, .handTool = Dry,
     .handOffset = Vec2{0, 30}, .handDelay = 0, .nextPhase = 1},
    {.tool = Rinse, .lockSeconds = 1.0, .firstWait = 0.5},
    {.tool = Brush, .inPhase = 1, .lockSeconds = 0, .firstWait = 0.5, .offered = Rinse},
    // Dry lights up slowly over the last 0.5 s before the hand points at it.
    {.tool = Dry, .inPhase = 1, .lockSeconds = 1.1, .firstWait = 0, .secondWait = 1.0, .finishedMark = kPickable, .offered = Rinse,
     .offerFade = 0.5, .handTool = Rinse, .handOffset = Vec2{-20, 0}},
};

class PhasedActivity : public ActivityLayer {
public:
    bool init() override {
        if (!ActivityLayer::init()) return false;
        background = addBackground({"WashTest_Background.png", {384, 650}}, 1.2);
        // The steps run on this sprite and not on the background, because starting a busy lock
        // stops whatever actions the background is running.
        runner = createSprite(this, "WashTest_Panel.png", {384, 150}, 1).get();
        for (int i = 0; i < ToolCount; ++i) {
            ToolLook look;
            look.tapHandOffset = {0, 50};
            addTool(createSprite(this, "WashTest_Sponge.png", {150.0f + 200.0f * static_cast<float>(i), 150}), look);
        }
        // Comes last, as it sets the scale and opacity of thumbnails that must already have been
        // added.
        showPhase(kPhases[0]);
        return true;
    }
    engine::Sprite* background = nullptr;
    engine::Sprite* runner = nullptr;
    int phase = 0;
    std::vector<HandOverStep> extras;

protected:
    void onHandOverStep(const HandOverRow&, HandOverStep step) override { extras.push_back(step); }
    void onHandOverPhase(int next) override {
        // The hand-over only announces the new phase number; recording it and showing that phase's
        // panel is done here.
        phase = next;
        showPhase(kPhases[next]);
    }
};

class PhasePanelTest : public ActivityTest {
protected:
    PhasedActivity& startPhased() {
        engine::Director::instance().replaceScene(sceneWith<PhasedActivity>());
        harness->tick();
        phased = harness->find<PhasedActivity>();
        EXPECT_NE(phased, nullptr);
        return *phased;
    }
    engine::Sprite* tool(int index) const { return phased->tools().thumbnail(index); }
    Vec2 handSpotOver(int index, Vec2 offset) const {
        return phased->mainHint()->convertToNodeSpace(phased->convertToWorldSpace(tool(index)->getPosition())) + offset;
    }
    PhasedActivity* phased = nullptr;
};

TEST_F(PhasePanelTest, APhaseShowsItsSlotsAtTheirMarksAndHidesTheRest) {
    startPhased();
    EXPECT_TRUE(phased->isInputBusy()) << "the background's start lock";
    EXPECT_EQ(phased->busyNode(), phased->background);
    EXPECT_FLOAT_EQ(tool(Brush)->getScale(), 1);
    EXPECT_EQ(tool(Brush)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(tool(Rinse)->getScale(), 1);
    // A waiting tool is shown at full size but at opacity 100, which also keeps it from being
    // picked, since a pick needs 255.
    EXPECT_EQ(tool(Rinse)->getOpacity(), 100);
    EXPECT_FLOAT_EQ(tool(Dry)->getScale(), 0);
    phased->showPhase(kPhases[1]);
    EXPECT_FLOAT_EQ(tool(Brush)->getScale(), 0);
    EXPECT_FLOAT_EQ(tool(Dry)->getScale(), 1);
}

TEST_F(PhasePanelTest, AHandOverLocksThenMarksThenPointsTheHandOnItsRunner) {
    startPhased();
    harness->advance(1.3);
    // Stands in for a tool in the hand, whose thumbnail is hidden, so that the first step has to
    // bring it back.
    tool(Brush)->setVisible(false);
    phased->runHandOver(*findHandOver(kRows, Brush, 0), phased->runner);
    EXPECT_TRUE(phased->isInputBusy());
    // The row waits 0.8 s for step A and 0.7 s more for step B, under a 2 s lock. The checks fall
    // at 0.75, 0.85, 1.55 and 2.05 s, just before or after each of these moments.
    harness->advance(0.75);
    EXPECT_TRUE(phased->extras.empty());
    harness->advance(0.1);
    EXPECT_EQ(phased->extras, std::vector<HandOverStep>{HandOverStep::A});
    EXPECT_TRUE(tool(Brush)->isVisible());
    EXPECT_EQ(tool(Brush)->getOpacity(), 150) << "done";
    EXPECT_EQ(tool(Rinse)->getOpacity(), 255) << "offered";
    harness->advance(0.7);
    EXPECT_EQ(phased->extras, (std::vector<HandOverStep>{HandOverStep::A, HandOverStep::B}));
    EXPECT_EQ(phased->mainHint()->tapHand()->getPosition(), handSpotOver(Rinse, {0, 50}));
    harness->advance(0.5);
    EXPECT_FALSE(phased->isInputBusy()) << "the 2 s lock is over";
}

TEST_F(PhasePanelTest, ARowForThePhaseWinsAndItsLastStepChangesThePhase) {
    startPhased();
    EXPECT_EQ(findHandOver(kRows, Rinse, 0), &kRows[1]);
    // No Rinse row names phase 1, so the one without a phase serves. Dry has a row for phase 1
    // alone, and in phase 0 the lookup gives null.
    EXPECT_EQ(findHandOver(kRows, Rinse, 1), &kRows[2]);
    EXPECT_EQ(findHandOver(kRows, Dry, 0), nullptr);

    phased->runHandOver(kRows[1], phased->runner);
    // The row has no second wait, so step A at 0.5 s is also the last step and brings the hand and
    // the phase change with it.
    harness->advance(0.55);
    EXPECT_EQ(phased->extras, std::vector<HandOverStep>{HandOverStep::A}) << "one step only";
    EXPECT_EQ(phased->phase, 1);
    EXPECT_FLOAT_EQ(tool(Dry)->getScale(), 1);
    // The row's own offset of (0, 30) replaces the (0, 50) from the tool's look.
    EXPECT_EQ(phased->mainHint()->tapHand()->getPosition(), handSpotOver(Dry, {0, 30}));
}

TEST_F(PhasePanelTest, ARowWithoutALockLeavesTheBusyNodeRunning) {
    startPhased();
    harness->advance(0.5);
    ASSERT_TRUE(phased->isInputBusy()) << "the start lock has 0.7 s to go";
    phased->runHandOver(*findHandOver(kRows, Brush, 1), phased->runner);
    // This makes 0.9 s of the 1.2 s start lock, and the next advance 1.3 s. The row's step at 0.5
    // s falls in between without touching the lock.
    harness->advance(0.4);
    EXPECT_TRUE(phased->isInputBusy()) << "not stopped by the hand-over";
    harness->advance(0.4);
    EXPECT_FALSE(phased->isInputBusy()) << "nor made longer";
    EXPECT_EQ(tool(Rinse)->getOpacity(), 255) << "its step still runs";

    phased->runHandOver(kRows[3], phased->runner);
    EXPECT_FALSE(phased->isInputBusy()) << "no lock of its own";
}

TEST_F(PhasePanelTest, AnOfferThatFadesInLandsOnPickableWithTheLastStepAndNotBefore) {
    startPhased();
    harness->advance(1.3);
    // Neither pickable nor a mark used here, so that the change to 255 can only come from the
    // finished mark.
    tool(Dry)->setOpacity(200);
    const double called = harness->seconds();
    // The runner is the offered thumbnail itself, so the steps run on the very sprite whose
    // opacity is being faded.
    phased->runHandOver(*findHandOver(kRows, Dry, 1), tool(Rinse));
    harness->tick();
    EXPECT_EQ(tool(Dry)->getOpacity(), 255) << "the finished mark comes with step A, at once";
    EXPECT_EQ(tool(Rinse)->getOpacity(), 100) << "no jump to pickable at step A";
    // The last step comes at 1.0 s and the fade takes 0.5 s, so it starts at 0.5 s. The first tick
    // added no time, so the action clock stands just there now, and at 0.75 s the fade is halfway.
    harness->advance(0.5);
    EXPECT_EQ(tool(Rinse)->getOpacity(), 100) << "the fade has not begun";
    harness->advance(0.25);
    EXPECT_GT(tool(Rinse)->getOpacity(), 100);
    EXPECT_LT(tool(Rinse)->getOpacity(), 255);
    // 1.0 s of action time from the call (its first tick adds none): the tick of step B.
    while (phased->extras.size() < 2) {
        EXPECT_LT(tool(Rinse)->getOpacity(), 255) << "pickable before the hand points at it";
        harness->tick();
    }
    EXPECT_EQ(tool(Rinse)->getOpacity(), 255) << "exactly, or the scene's gate stays shut";
    EXPECT_EQ(phased->mainHint()->tapHand()->getPosition(), handSpotOver(Rinse, {-20, 0}));
    // Sixty ticks of 1/60 s and the starting one that adds no time. The tolerance of half a tick
    // admits that one tick and neither neighbour.
    EXPECT_NEAR(harness->seconds() - called, 1.0 + 1.0 / 60, 0.5 / 60);
}

TEST_F(PhasePanelTest, HintLayersMovedIntoAPanelLayerSlideWithItAndStillPointAtItsThumbnails) {
    startPhased();
    auto panel = engine::Layer::create();
    phased->addChild(panel, 15);
    // Moved off the activity's origin, so a hand placed without converting between the two layers
    // would miss by 91.
    panel->setPosition({0, -91});
    phased->moveHintLayersInto(*panel);
    EXPECT_EQ(phased->mainHint()->getParent(), panel.get());
    EXPECT_EQ(phased->mainHint()->getLocalZOrder(), 20);
    for (int index = 0; index < phased->arrowHintCount(); ++index)
        EXPECT_EQ(phased->arrowHint(index)->getParent(), panel.get()) << index;
    phased->moveHintLayersInto(*panel);
    EXPECT_EQ(phased->mainHint()->getParent(), panel.get()) << "a second move changes nothing";

    phased->showTapHandOver(Brush);
    const engine::Sprite& hand = *phased->mainHint()->tapHand();
    const Vec2 over = hand.getParent()->convertToWorldSpace(hand.getPosition());
    EXPECT_EQ(over, phased->convertToWorldSpace(tool(Brush)->getPosition() + Vec2{0, 50}));
    // Another 700 down from -91. The thumbnails are children of the activity and stay, while the
    // hand keeps its place within the panel and goes along.
    panel->setPosition({0, -791});
    EXPECT_EQ(hand.getParent()->convertToWorldSpace(hand.getPosition()), over - Vec2(0, 700)) << "the hand slides away";
}

}  // namespace

// The drag-a-copy tool as the scenes use it: the pick, the thumbnails that must not
// be picked, the copy under the finger, the snap-back, cancels, drops under the busy
// lock, and a finished tool.
#include <cstdio>
#include <functional>
#include <memory>

#include "ActivityTestSupport.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using engine::RecordingAudio;
using engine::Vec2;

// Adds to the shared fixture the conversions between world, activity and hint layer space, and
// searches through the recorded sound calls. Touches are sent in world space while the copy's
// position is in the layer's, so expected places go through these helpers.
class DragToolTest : public ActivityTest {
protected:
    // The copy's parent is the activity layer, raised by HeightAdjust.
    Vec2 inLayer(Vec2 world) const { return activity->convertToNodeSpace(world); }

    // Where the tap hand should stand over a thumbnail, in the main hint layer.
    Vec2 tapHandSpotOver(int tool) const {
        // The thumbnail's position is in its parent's space, so it goes through world space into
        // the hint layer before the offset is added there.
        engine::Sprite* thumb = thumbnail(tool);
        const Vec2 world = thumb->getParent()->convertToWorldSpace(thumb->getPosition());
        return activity->mainHint()->convertToNodeSpace(world) + WashActivity::kTapHandOffset;
    }

    // A removed copy is out of the tree, whoever still holds it.
    static bool removed(const std::weak_ptr<engine::Node>& copy) {
        // The tests keep a weak pointer so as not to prolong the copy's life themselves. A copy
        // that something else still owns counts as removed once it has no parent.
        return copy.expired() || copy.lock()->getParent() == nullptr;
    }
    // Matches the id of one started sound, so stopping some other effect does not count.
    bool stopped(engine::SoundId id) const {
        for (const auto& call : harness->audio().calls())
            if (call.kind == RecordingAudio::CallKind::StopEffect && call.id == id) return true;
        return false;
    }
    // Gives the id of the first looping start of that file, or 0 when there was none. Callers that
    // go on to ask whether the loop stopped should check for 0 first, or a loop that never started
    // looks like one that was not stopped.
    engine::SoundId loopStartedFor(const std::string& file) const {
        for (const auto& call : harness->audio().calls())
            if (call.kind == RecordingAudio::CallKind::PlayEffect && call.file == file && call.loop) return call.id;
        return 0;
    }
};

TEST_F(DragToolTest, PickHidesTheThumbnailAndPutsATaggedCopyUnderTheFinger) {
    for (InputStyle style : kBothStyles) {
        SCOPED_TRACE(styleName(style));
        startReady(style);
        // Slightly off the centre, so that a copy placed at the thumbnail's own position instead
        // of under the finger fails the test.
        const Vec2 finger = centreOf(thumbnail(WashActivity::kTowel)) + Vec2(7, -5);
        harness->touchDown(finger);
        harness->tick();

        ASSERT_TRUE(activity->isToolHeld());
        engine::Sprite* copy = activity->heldTool();
        EXPECT_EQ(copy->getParent(), activity);
        EXPECT_EQ(copy->getTag(), WashActivity::kTowel);
        EXPECT_EQ(copy->getLocalZOrder(), WashActivity::kCopyZ);
        EXPECT_EQ(copy->getPosition(), inLayer(finger));
        EXPECT_EQ(copy->getTexture(), thumbnail(WashActivity::kTowel)->getTexture());
        EXPECT_FALSE(thumbnail(WashActivity::kTowel)->isVisible());
        EXPECT_EQ(played("TapSound.mp3"), 1u);
        // The tap hand that pointed at the panel is put away; the tool's own arrow shows.
        EXPECT_EQ(activity->mainHint()->tapHand()->getPosition(), Vec2(10000, 10000));
        EXPECT_EQ(activity->arrowHint(WashActivity::kTowel)->arrow()->getPosition(), WashActivity::kArrowOverPlate);

        // Each move puts the copy exactly under the finger, in the copy's parent's space.
        const Vec2 moved{250, 1400};
        harness->touchMove(moved);
        EXPECT_EQ(copy->getPosition(), inLayer(moved));
        // The remembered touch point is kept in the layer's space too, not in the world space the
        // touch came in.
        EXPECT_EQ(activity->lastTouchPoint(), inLayer(moved));
        harness->touchUp(moved);
    }
}

TEST_F(DragToolTest, OnlyAnAvailableThumbnailIsPickedEvenAtItsExactAnchorPoint) {
    struct Case {
        const char* name;
        // Applied to the sponge after the start and before the touch. Each case starts a new
        // scene, so no mark carries over into the next.
        std::function<void(engine::Sprite&)> mark;
        bool picked;
    };
    const std::vector<Case> cases = {
        {"available", [](engine::Sprite&) {}, true},
        {"used (254)", [](engine::Sprite& s) { s.setOpacity(254); }, false},
        {"waiting (150)", [](engine::Sprite& s) { s.setOpacity(150); }, false},
        {"hidden", [](engine::Sprite& s) { s.setVisible(false); }, false},
        // Other phases' tools are put away at scale 0 with opacity 255: a box that is a
        // single point at the anchor, which an edge-inclusive test would still hit.
        {"scale 0", [](engine::Sprite& s) { s.setScale(0); }, false},
        {"flat (scale y 0)", [](engine::Sprite& s) { s.setScaleY(0); }, false},
        {"shrunk, not gone", [](engine::Sprite& s) { s.setScale(0.05f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startReady(InputStyle::BusyLock);
        engine::Sprite& sponge = *thumbnail(WashActivity::kSponge);
        c.mark(sponge);
        // Read after the mark is applied: a refused pick must leave visibility as it found it,
        // which is false in the hidden case and true in the other refused ones.
        const bool wasVisible = sponge.isVisible();
        // The touch goes to the anchor because that is the one point a thumbnail scaled to 0 still
        // covers. Anywhere else the scale cases would pass for the wrong reason.
        const Vec2 anchorPoint = sponge.getParent()->convertToWorldSpace(sponge.getPosition());

        harness->touchDown(anchorPoint);
        EXPECT_EQ(activity->isToolHeld(), c.picked);
        // The sound count starts afresh with each start, so both picked cases expect exactly 1 and
        // not a running total.
        EXPECT_EQ(played("TapSound.mp3"), c.picked ? 1u : 0u);
        EXPECT_EQ(sponge.isVisible(), c.picked ? false : wasVisible);
        harness->touchUp(anchorPoint);
    }
}

TEST_F(DragToolTest, WhereThumbnailsOverlapThePickTakesTheFirstOrOnAskTheLastAdded) {
    startReady(InputStyle::BusyLock);
    engine::Sprite& sponge = *thumbnail(WashActivity::kSponge);
    engine::Sprite& towel = *thumbnail(WashActivity::kTowel);
    towel.setPosition(sponge.getPosition());
    // A panel of its own, apart from the activity's, holding the same two sprites. Its indices
    // follow the order of adding: the sponge is 0 and the towel 1.
    DragTool panel;
    panel.add(std::static_pointer_cast<engine::Sprite>(sponge.shared()));
    panel.add(std::static_pointer_cast<engine::Sprite>(towel.shared()));
    const Vec2 onBoth = centreOf(&sponge);
    EXPECT_EQ(panel.availableAt(onBoth, nullptr), 0);
    // The last argument turns the search round to prefer the tool added last; without it the first
    // added wins.
    EXPECT_EQ(panel.availableAt(onBoth, nullptr, true), 1);
    // An unavailable tool on top lets the pick through to the one below it.
    const auto notTowel = [&](int, const engine::Sprite& thumb) { return &thumb != &towel; };
    EXPECT_EQ(panel.availableAt(onBoth, notTowel, true), 0);
}

TEST_F(DragToolTest, ADropOffTheTargetSnapsTheToolBackAndChangesNothingElse) {
    for (InputStyle style : kBothStyles) {
        SCOPED_TRACE(styleName(style));
        startReady(style);
        pickUp(WashActivity::kSponge);
        ASSERT_NE(activity->heldTool(), nullptr);
        // Taken while the tool is held, since heldTool() gives null after the drop and the copy
        // could no longer be followed.
        std::weak_ptr<engine::Node> copy = activity->heldTool()->shared();
        // The rub loop starts with the pick, before any stroke, so a drop that never touched the
        // target still has a sound to stop.
        const engine::SoundId loop = loopStartedFor("shampoo rub.mp3");
        ASSERT_NE(loop, 0u);
        const Vec2 offTarget{120, 1100};
        harness->touchMove(offTarget);
        harness->tick();
        harness->touchUp(offTarget);
        harness->tick();

        EXPECT_FALSE(activity->isToolHeld());
        EXPECT_EQ(activity->heldTool(), nullptr);
        EXPECT_TRUE(removed(copy));
        engine::Sprite& sponge = *thumbnail(WashActivity::kSponge);
        EXPECT_TRUE(sponge.isVisible());
        EXPECT_EQ(sponge.getTag(), 0);
        EXPECT_EQ(sponge.getOpacity(), 255);
        EXPECT_TRUE(stopped(loop));
        EXPECT_EQ(activity->arrowHint(WashActivity::kSponge)->arrow()->getPosition(), Vec2(10000, 10000));
        engine::Sprite* hand = activity->mainHint()->tapHand();
        EXPECT_TRUE(hand->isVisible());
        // The hand goes back to the sponge, as a tool that was dropped without finishing is still
        // the next one to use.
        EXPECT_EQ(hand->getPosition(), tapHandSpotOver(WashActivity::kSponge));
        // The drag counted no stroke and the dirt is still fully opaque, so picking up and
        // dropping alone makes no progress.
        EXPECT_EQ(activity->strokes(WashActivity::kSponge), 0);
        EXPECT_EQ(activity->dirt()->getOpacity(), 255);

        // And it can be picked again at once.
        pickUp(WashActivity::kSponge);
        EXPECT_TRUE(activity->isToolHeld());
        harness->touchUp(offTarget);
    }
}

TEST_F(DragToolTest, ACancelIsADropInStyleAAndLeavesTheToolInHandInStyleB) {
    struct Case {
        InputStyle style;
        bool stillHeld;
        bool logsCancel;
    };
    for (Case c : {Case{InputStyle::ListenerSwitch, false, false}, Case{InputStyle::BusyLock, true, true}}) {
        SCOPED_TRACE(styleName(c.style));
        startReady(c.style);
        pickUp(WashActivity::kTowel);
        harness->touchCancel({300, 900});
        EXPECT_EQ(activity->isToolHeld(), c.stillHeld);
        EXPECT_EQ(thumbnail(WashActivity::kTowel)->isVisible(), !c.stillHeld);
        EXPECT_EQ(harness->log().contains("touch cancelled"), c.logsCancel);
        // In style A the cancel has already put the tool back, so there is nothing left to drag
        // on.
        if (!c.stillHeld) continue;

        // The next touch that moves drags the held tool on, and its end drops it.
        harness->touchDown({500, 1000});
        harness->touchMove({520, 1010});
        ASSERT_NE(activity->heldTool(), nullptr);
        EXPECT_EQ(activity->heldTool()->getPosition(), inLayer({520, 1010}));
        harness->touchUp({520, 1010});
        EXPECT_FALSE(activity->isToolHeld());
    }
}

TEST_F(DragToolTest, TheBusyLockHoldsBackADropButNeverTheScenesOwnReturn) {
    startReady(InputStyle::BusyLock);
    pickUp(WashActivity::kSponge);
    harness->touchMove({200, 1000});
    // Locked only after the move, so that the release is the one event the lock can hold back.
    activity->Touch_Method(2);
    harness->touchUp({200, 1000});
    ASSERT_TRUE(activity->isToolHeld()) << "a drop under the busy lock is ignored";
    // The end is still logged, with the copy's place.
    const Vec2 copyAt = activity->heldTool()->getPosition();
    char line[64];
    // The numbers must be formatted just as the log does it: rounded to whole units and padded
    // with spaces to a width of 3, so 60 would print with a space in front.
    std::snprintf(line, sizeof line, "Vec2(%3.0f,%3.0f)", copyAt.x, copyAt.y);
    EXPECT_TRUE(harness->log().contains(line)) << line;

    // A scene finishing a tool from its own path calls toolTouchEnd while still busy.
    ASSERT_TRUE(activity->isInputBusy());
    // The busy check belongs to the touch handler and not to this method, so a direct call puts
    // the tool back even during the lock.
    activity->toolTouchEnd();
    EXPECT_FALSE(activity->isToolHeld());
    EXPECT_TRUE(thumbnail(WashActivity::kSponge)->isVisible());
}

TEST_F(DragToolTest, TheTowelFinishesThroughTheDropPathUnderItsOwnBusyLock) {
    for (InputStyle style : kBothStyles) {
        SCOPED_TRACE(styleName(style));
        startReady(style);
        pickUp(WashActivity::kTowel);
        ASSERT_NE(activity->heldTool(), nullptr);
        std::weak_ptr<engine::Node> copy = activity->heldTool()->shared();
        // The finger is still down after the last stroke. Whatever is checked before the release
        // below was therefore done by the stroke that finished the tool, not by lifting the
        // finger.
        strokes(WashActivity::kStrokesPerTool);

        EXPECT_TRUE(activity->isInputBusy());
        EXPECT_FALSE(activity->isToolHeld());
        EXPECT_TRUE(removed(copy)) << "the copy must not stay on screen";
        engine::Sprite& towel = *thumbnail(WashActivity::kTowel);
        EXPECT_TRUE(towel.isVisible());
        // The thumbnail comes back visible but at 254, the mark that keeps it from being picked
        // again, although to the eye it looks the same as 255.
        EXPECT_EQ(towel.getOpacity(), 254);
        EXPECT_EQ(played("towel clean.mp3"), static_cast<std::size_t>(WashActivity::kStrokesPerTool));
        harness->touchUp(plateCentre());

        // Used now: another touch on it does nothing.
        harness->advance(1);
        // Forgets the tap sound of the first pick, so that the count of 0 below speaks only of the
        // second touch.
        harness->audio().clearCalls();
        pickUp(WashActivity::kTowel);
        EXPECT_FALSE(activity->isToolHeld());
        EXPECT_EQ(played("TapSound.mp3"), 0u);
        harness->touchUp(plateCentre());
    }
}

TEST_F(DragToolTest, APickIsRefusedWhileAToolIsHeld) {
    startReady(InputStyle::BusyLock);
    pickUp(WashActivity::kSponge);
    engine::Sprite& towel = *thumbnail(WashActivity::kTowel);
    const Vec2 towelInLayer = inLayer(centreOf(&towel));
    // Called directly with a point in the layer's space, past the touch handlers. The towel is
    // free to be picked, so the held sponge is the only ground for refusing it.
    EXPECT_FALSE(activity->pickToolAt(towelInLayer));
    EXPECT_EQ(activity->heldToolIndex(), WashActivity::kSponge);
    EXPECT_TRUE(towel.isVisible());
    harness->touchUp(plateCentre());
}

TEST_F(DragToolTest, AFinishedToolIsMarkedUsedBurstsAndHandsTheTapHandOn) {
    struct Case {
        InputStyle style;
        // How the scene locks input for a second after a finished tool.
        std::function<bool(WashActivity&)> locked;
    };
    const std::vector<Case> cases = {
        {InputStyle::ListenerSwitch, [](WashActivity& a) { return !a.touchListener()->isEnabled(); }},
        {InputStyle::BusyLock, [](WashActivity& a) { return a.isInputBusy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(styleName(c.style));
        startReady(c.style);
        pickUp(WashActivity::kSponge);
        ASSERT_NE(activity->heldTool(), nullptr);
        std::weak_ptr<engine::Node> copy = activity->heldTool()->shared();
        // Kept from before the strokes, so the check below asks whether this very loop was stopped
        // when the tool finished.
        const engine::SoundId loop = loopStartedFor("shampoo rub.mp3");
        strokes(WashActivity::kStrokesPerTool);

        EXPECT_FALSE(activity->isToolHeld());
        EXPECT_TRUE(removed(copy));
        EXPECT_EQ(thumbnail(WashActivity::kSponge)->getOpacity(), 254);
        EXPECT_EQ(activity->dirt()->getOpacity(), 0);
        EXPECT_TRUE(stopped(loop));
        EXPECT_EQ(played("PARTICLE.mp3"), 1u);
        auto* burst = harness->find<engine::ParticleSystem>();
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getParent(), activity);
        EXPECT_EQ(burst->getPosition(), WashActivity::kPlatePosition);
        EXPECT_EQ(burst->getLocalZOrder(), 10);
        // The sponge now counts as used, so the hand passes it over and points at the towel, the
        // one tool left.
        EXPECT_EQ(activity->mainHint()->tapHand()->getPosition(), tapHandSpotOver(WashActivity::kTowel));
        EXPECT_TRUE(c.locked(*activity));
        harness->touchUp(plateCentre());
        // A little more than the one second lock, because the tick that starts an action adds no
        // time to it; exactly 1 s would end one tick too early.
        harness->advance(1.05);
        EXPECT_FALSE(c.locked(*activity));
    }
}

TEST_F(DragToolTest, AMissingThumbnailAndASecondFinishAreHarmless) {
    startReady(InputStyle::BusyLock);
    // A null thumbnail is refused with -1 and a log line and takes up no index, so the two tools
    // already there keep theirs.
    EXPECT_EQ(activity->addTool(nullptr), -1);
    EXPECT_EQ(activity->tools().count(), 2);
    EXPECT_TRUE(harness->log().contains("without a thumbnail"));

    pickUp(WashActivity::kTowel);
    activity->finishHeldTool(WashActivity::kPlatePosition, 10);
    // The first call emptied the hand, so this one finds no tool and must not burst or play the
    // sound again.
    activity->finishHeldTool(WashActivity::kPlatePosition, 10);
    EXPECT_EQ(played("PARTICLE.mp3"), 1u);
    // Every tool used: the tap hand has nowhere left to go.
    thumbnail(WashActivity::kSponge)->setOpacity(254);
    // The towel was used up by the finish above and the sponge by its opacity of 254, so the
    // search finds no tool and reports false.
    EXPECT_FALSE(activity->showTapHandAtNextTool());
    harness->touchUp(plateCentre());
}

TEST_F(DragToolTest, StyleBLogsEveryTouchEndWithTheLayerPointAndStyleANever) {
    for (InputStyle style : kBothStyles) {
        SCOPED_TRACE(styleName(style));
        startReady(style);
        // Fractions are used on purpose: the log line carries whole numbers, rounded and not cut
        // off.
        harness->tap({301.4f, 1000.6f});
        char line[64];
        const Vec2 inside = inLayer({301.4f, 1000.6f});
        std::snprintf(line, sizeof line, "Vec2(%.0f,%.0f)", inside.x, inside.y);
        // Both styles look for the same text, so the check fails if style A writes the line as
        // well as if style B leaves it out.
        EXPECT_EQ(harness->log().contains(line), style == InputStyle::BusyLock) << line;
    }
}

TEST_F(DragToolTest, AStyleBSceneWithItsOwnEndLogRuleGetsNoEndLineFromTheSkeletonButKeepsTheCancelLine) {
    ActivitySetup setup;
    setup.logTouchEnds = false;
    engine::Director::instance().replaceScene(WashActivity::createScene(setup));
    harness->tick();
    activity = harness->find<WashActivity>();
    ASSERT_NE(activity, nullptr);
    // Drops whatever the start logged, so the checks below see only lines caused by these touches.
    harness->log().clear();

    harness->tap({301.4f, 1000.6f});
    pickUp(WashActivity::kSponge);
    harness->touchUp({300, 900});
    // Looks for the opening of the line alone, which catches it whatever the numbers or their
    // padding, after both an empty tap and a real drop.
    EXPECT_FALSE(harness->log().contains("Vec2(")) << "the scene writes that line itself, or not at all";
    harness->touchDown({301, 1000});
    harness->touchCancel({301, 1000});
    EXPECT_TRUE(harness->log().contains("touch cancelled"));
}

}  // namespace

// The popup form over the wash activity: no panel of its own and the parent's within
// reach, its own offset, swallowing and the claim under the busy lock chosen per
// popup, the call back into the parent and the hand-back, the close, and a level end
// that opens the parent's panel; in both input styles.
#include <memory>
#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "RinsePopup.h"
#include "core/activity/ActivityPanel.h"

namespace {

using engine::Vec2;

constexpr int kPopupZ = 1000;
constexpr int kPopupTag = 1515;

// Keeps a plain pointer to the popup and a count of its hand-backs. The pointer owns nothing: once
// a closed popup has been removed, it must not be followed.
class PopupTest : public ActivityTest {
protected:
    // Setting the count to zero here lets a test open one popup per loop pass and still expect
    // exact hand-back counts. The cast down holds because the node passed in was made as a
    // RinsePopup.
    RinsePopup& openPopup(ActivitySetup setup) {
        handBacks = 0;
        auto made = engine::makeNode<RinsePopup>(setup);
        EXPECT_NE(made, nullptr);
        popup = static_cast<RinsePopup*>(
            ActivityPopup::open(*activity, made, kPopupZ, kPopupTag, [this] { ++handBacks; }));
        return *popup;
    }
    // Opens it and lets its scale-in and (style A) its late registration run.
    RinsePopup& openReady(ActivitySetup setup) {
        openPopup(setup);
        // Style A waits out the 2.0 s registration delay from popupSetup plus 0.05 s; the other
        // style needs only the scale-in, which is over by 0.55 s.
        harness->advance(setup.style == InputStyle::ListenerSwitch ? 2.05 : 0.55);
        return *popup;
    }
    // A tap on the wash activity's sponge, below the popup: true when the activity took it.
    bool activityTakesASpongeTap() {
        // The held tool is read while the finger is still down, since the question is who took the
        // touch and not what the release did with it.
        harness->touchDown(centreOf(thumbnail(WashActivity::kSponge)));
        const bool taken = activity->isToolHeld();
        harness->touchUp({60, 1200});
        harness->tick();
        return taken;
    }
    void tapGlass() {
        harness->tap(centreOf(popup->glass()));
        // Waits 0.3 + 0.05 s, so the lock set by this tap has run out before a following tap
        // arrives.
        harness->advance(RinsePopup::kTapLockSeconds + 0.05);
    }

    RinsePopup* popup = nullptr;
    int handBacks = 0;
};

// The delay is filled in for both styles, though openReady waits for it only with ListenerSwitch.
ActivitySetup popupSetup(InputStyle style) {
    ActivitySetup setup;
    setup.style = style;
    setup.touchRegistrationDelay = 2.0;
    return setup;
}

TEST_F(PopupTest, OpensIntoItsParentAtScaleZeroWithoutAPanelOfItsOwn) {
    for (InputStyle style : kBothStyles) {
        SCOPED_TRACE(styleName(style));
        startReady(style);
        openPopup(popupSetup(style));
        EXPECT_EQ(popup->getParent(), activity);
        EXPECT_EQ(popup->getLocalZOrder(), kPopupZ);
        EXPECT_EQ(popup->getTag(), kPopupTag);
        EXPECT_FLOAT_EQ(popup->getScale(), 0);
        EXPECT_EQ(popup->settingPanel(), nullptr);
        EXPECT_EQ(popup->parentActivity(), activity);
        EXPECT_EQ(popup->parentAs<WashActivity>(), activity);
        // With no panel of its own, the popup must resolve both its parent's panel and its level
        // panel to the same object, the one the activity holds.
        EXPECT_EQ(popup->parentSettingPanel(), activity->settingPanel());
        EXPECT_EQ(popup->levelPanel(), activity->settingPanel());
        EXPECT_NE(popup->mainHint(), nullptr) << "a popup shows its own hints";
        EXPECT_EQ(popup->getPosition(), Vec2(0, 0)) << "its parent is raised already";
        // The scale is checked on both sides of this wait: 0 straight after opening, 1 once the
        // scale-in has run.
        harness->advance(0.55);
        EXPECT_FLOAT_EQ(popup->getScale(), 1);
        EXPECT_EQ(played("panel_come.mp3"), 1u);
    }
}

TEST_F(PopupTest, APopupMovesItselfByItsOwnOffset) {
    startReady(InputStyle::BusyLock);
    ActivitySetup setup = popupSetup(InputStyle::BusyLock);
    setup.ownOffset = {0, -100};
    openPopup(setup);
    EXPECT_EQ(popup->getPosition(), Vec2(0, -100));
}

// Each row opens a popup over a fresh activity and taps the sponge, which lies outside the glass.
// Swallowing keeps the touch from the activity, unless the popup is busy and does not claim
// touches in that state: then the sponge is picked up after all.
TEST_F(PopupTest, SwallowingAndTheClaimUnderTheBusyLockDecideWhatTheActivityBelowSees) {
    struct Case {
        const char* name;
        InputStyle style;
        bool swallow;
        bool claimWhileBusy;
        bool busy;
        bool activitySees;
    };
    const std::vector<Case> cases = {
        {"swallowing popup (room cleaning, scooter)", InputStyle::BusyLock, true, false, false, false},
        {"popup that does not swallow (nail painting)", InputStyle::BusyLock, false, false, false, true},
        {"style A popup that does not swallow (bone, eye drop)", InputStyle::ListenerSwitch, false, true, false, true},
        {"busy, not claimed: the touch passes", InputStyle::BusyLock, true, false, true, true},
        {"busy, claimed: still swallowed", InputStyle::BusyLock, true, true, true, false},
        {"style A busy and claimed", InputStyle::ListenerSwitch, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The activity below keeps the BusyLock style in every row; only the popup's style varies.
        startReady(InputStyle::BusyLock);
        ActivitySetup setup = popupSetup(c.style);
        setup.swallowTouches = c.swallow;
        setup.claimTouchesWhileBusy = c.claimWhileBusy;
        openReady(setup);
        // A five-second lock easily outlasts the tap that follows, so the popup is still busy when
        // the touch comes.
        if (c.busy) popup->Touch_Method(5);
        EXPECT_EQ(activityTakesASpongeTap(), c.activitySees);
        EXPECT_EQ(popup->taps(), 0);
    }
}

TEST_F(PopupTest, TheThirdTapCallsIntoTheParentAndHandsBackOnceThenTheCloseRemovesIt) {
    for (InputStyle style : kBothStyles) {
        SCOPED_TRACE(styleName(style));
        startReady(InputStyle::BusyLock);
        ActivitySetup setup = popupSetup(style);
        setup.swallowTouches = true;
        openReady(setup);
        // A weak pointer can be asked about the popup after the close without keeping it alive,
        // which the plain pointer cannot.
        std::weak_ptr<engine::Node> kept = popup->shared();

        tapGlass();
        tapGlass();
        EXPECT_EQ(activity->rinses(), 0);
        EXPECT_EQ(handBacks, 0);
        tapGlass();
        EXPECT_EQ(activity->rinses(), 1);
        EXPECT_EQ(handBacks, 1);
        EXPECT_TRUE(popup->handedBack());
        // Called directly a second time, because the count must stay at 1 whoever asks.
        popup->handBack();
        EXPECT_EQ(handBacks, 1) << "a hand-back happens once";

        popup->close();
        // The two waits bracket the removal: the child is still found by its tag at 0.3 s and is
        // gone by 0.6 s.
        harness->advance(0.3);
        EXPECT_EQ(activity->getChildByTag(kPopupTag), popup) << "still scaling away";
        harness->advance(0.3);
        EXPECT_EQ(activity->getChildByTag(kPopupTag), nullptr);
        EXPECT_EQ(played("pop_up_close.mp3"), 1u);
        // Either outcome passes: the node is destroyed, or something still holds it but it has
        // left its parent.
        EXPECT_TRUE(kept.expired() || kept.lock()->getParent() == nullptr);
    }
}

TEST_F(PopupTest, StyleAPopupTakesNoTouchForItsFirstTwoSeconds) {
    startReady(InputStyle::BusyLock);
    openPopup(popupSetup(InputStyle::ListenerSwitch));
    // The first tap comes about 1.0 s after opening and the second about 2.1 s, one on each side
    // of the 2.0 s registration delay.
    harness->advance(1.0);
    harness->tap(centreOf(popup->glass()));
    EXPECT_EQ(popup->taps(), 0);
    harness->advance(1.1);
    harness->tap(centreOf(popup->glass()));
    EXPECT_EQ(popup->taps(), 1);
}

TEST_F(PopupTest, ALevelEndInsideThePopupOpensTheParentsPanel) {
    startReady(InputStyle::BusyLock);
    openReady(popupSetup(InputStyle::BusyLock));
    // The next button has to start hidden, or its being visible afterwards would prove nothing
    // about the popup's call.
    ASSERT_FALSE(activity->settingPanel()->nextButton()->isVisible());
    popup->completeLevel({});
    EXPECT_TRUE(activity->settingPanel()->nextButton()->isVisible());
    EXPECT_EQ(played("cheer.mp3"), 1u);
}

}  // namespace

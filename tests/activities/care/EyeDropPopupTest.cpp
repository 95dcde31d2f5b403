// The eye-drop close-up: four counted taps whatever the tapping, a redness that never
// wraps below 0, the tilted dropper's box, the drop's path and the hand-back.
#include <string>
#include <vector>

#include "DoctorTestSupport.h"
#include "activities/care/EyeDropPopupLayout.h"

namespace {

using engine::Vec2;

// Length of one simulated frame, used for tolerances and for stepping just before or just past a
// deadline.
constexpr double kTick = 1.0 / 60;

// Opens the close-up through the doctor, as the game does, and taps it in world coordinates. The
// helpers work on whatever popup points to, so a test may set that itself instead of calling
// open().
class EyeDropPopupTest : public DoctorTest {
protected:
    // Removes the popup still open first, so that a test can call it once per row and the doctor
    // has one popup at a time. The new one takes no taps until waitRegistered() has returned.
    EyeDropPopup& open() {
        if (engine::Node* old = doctor->popup()) old->removeFromParent();
        // Held here too, so that a popup the doctor has removed can still be read.
        kept = engine::makeNode<EyeDropPopup>();
        doctor->openPopup(kept, doctor_layout::kEyeDropItem);
        popup = kept.get();
        return *popup;
    }
    void waitRegistered() {
        ASSERT_TRUE(harness->waitUntil([&] { return !popup->isScheduled("registerTouch"); }, 3));
    }
    Vec2 worldOf(Vec2 popupPoint) const { return popup->convertToWorldSpace(popupPoint); }
    Vec2 dropperCentre() const { return centreOf(popup->dropper()); }
    // A tap; true when the dropper took it.
    bool tapDropper(Vec2 at) {
        // The dropper's tag is its frame number, and a counted tap moves it on by one. Comparing
        // it before and after the tap therefore tells a counted tap from an ignored one.
        const int frame = popup->dropper()->getTag();
        harness->tap(at);
        return popup->dropper()->getTag() == frame + 1;
    }

    std::shared_ptr<EyeDropPopup> kept;
    EyeDropPopup* popup = nullptr;
};

TEST_F(EyeDropPopupTest, FourCountedTapsCureTheEyeWhateverTheTapping) {
    struct Row {
        const char* name;
        double every;
    };
    for (const Row& row : {Row{"every 0.1 s", 0.1}, Row{"every 1 s", 1.0}, Row{"just after each wait", 0.7 + kTick}}) {
        SCOPED_TRACE(row.name);
        open();
        waitRegistered();
        harness->audio().clearCalls();
        const std::size_t particles = particlesOn(popup).size();
        std::vector<int> rednessSeen;
        std::vector<int> frames;
        std::vector<double> countedAt;
        const double first = harness->seconds();
        // Ignored taps use up tries too: tapping every 0.1 s needs many for each counted one. 60
        // tries then last about 6 s, ample for four waits of 0.7 s.
        for (int tap = 0; tap < 60 && countedAt.size() < 4; ++tap) {
            // Each tap is timed from the first one, so rounding to whole ticks does not build up.
            // The 1e-9 keeps a rounding error from costing an extra tick.
            harness->waitUntil([&] { return harness->seconds() >= first + tap * row.every - 1e-9; }, 10);
            // Read before the tap, so each value shows what the earlier drops have done: 70 less
            // each time, 255, 185, 115, 45.
            const int redness = popup->redness()->getOpacity();
            if (!tapDropper(dropperCentre())) continue;
            rednessSeen.push_back(redness);
            frames.push_back(popup->dropper()->getTag());
            countedAt.push_back(harness->seconds());
        }
        EXPECT_FALSE(tapDropper(dropperCentre())) << "a fifth tap";
        EXPECT_EQ(rednessSeen, (std::vector<int>{255, 185, 115, 45}));
        EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5}));
        for (std::size_t k = 1; k < countedAt.size(); ++k) {
            EXPECT_GE(countedAt[k] - countedAt[k - 1], 0.7) << "tap " << k + 1;
            // A tap that just misses the end of the wait is followed by the next one a full
            // interval later. At 0.1 s that allows 0.7 + 0.1 and two ticks, about 0.83 s.
            EXPECT_LE(countedAt[k] - countedAt[k - 1], 0.7 + row.every + 2 * kTick) << "tap " << k + 1;
        }
        // The fourth tap cures the eye at once from 45, without waiting for its drop to land.
        EXPECT_EQ(popup->redness()->getOpacity(), 0);
        ASSERT_EQ(particlesOn(popup).size(), particles + 1) << "one burst, at the cure";
        EXPECT_EQ(particlesOn(popup).back()->getPosition(), Vec2(379.2f, 796.8f));
        EXPECT_EQ(played("Water_drop.mp3"), 4u);
    }
}

TEST_F(EyeDropPopupTest, TheLastDropLandsOnACuredEyeWithoutWrappingAndLaterTapsDoNothing) {
    open();
    waitRegistered();
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(harness->waitUntil([&] { return !popup->backdrop()->isBusy() && !popup->dropper()->isBusy(); }, 1));
        ASSERT_TRUE(tapDropper(dropperCentre())) << "tap " << tap + 1;
    }
    // Longer than the half-second fall, so the fourth drop has landed on a redness that was
    // already 0.
    harness->advance(0.6);
    EXPECT_EQ(popup->redness()->getOpacity(), 0) << "0 - 70 must not wrap to 186";
    EXPECT_EQ(popup->redness()->getPosition(), Vec2(100000, 100000));
    EXPECT_FALSE(tapDropper(dropperCentre()));
    EXPECT_EQ(popup->dropper()->getFileName(), "DC_EyeDropperTool1_5.png");
}

TEST_F(EyeDropPopupTest, OnlyTheTiltedDroppersBoxTakesATapAndOnlyOnceTouchIsRegistered) {
    open();
    harness->advance(1.9);
    EXPECT_FALSE(tapDropper(dropperCentre())) << "at 1.9 s";
    waitRegistered();
    // The middle of these edges is (465, 1065.9), the dropper's centre in the popup. The tilt
    // makes the box differ from the upright picture's, and the tap at x 342 falls 4.7 to the left
    // of it.
    const engine::Rect box = popup->dropper()->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 346.7f, 0.1f);
    EXPECT_NEAR(box.getMaxX(), 583.3f, 0.1f);
    EXPECT_NEAR(box.getMinY(), 911, 0.1f);
    EXPECT_NEAR(box.getMaxY(), 1220.8f, 0.1f);
    EXPECT_FALSE(tapDropper(worldOf({342, 1200}))) << "inside the untilted picture, outside the tilted box";
    EXPECT_FALSE(tapDropper(centreOf(popup->eyePicture(0))));
    EXPECT_TRUE(tapDropper(dropperCentre()));
}

TEST_F(EyeDropPopupTest, TheDropFallsFromTheTipAlongTheTiltAndIsGoneWhenItLands) {
    open();
    waitRegistered();
    ASSERT_TRUE(tapDropper(dropperCentre()));
    ASSERT_EQ(popup->dropper()->getChildrenCount(), 1u);
    // A plain pointer to a child of the dropper. It must not be read after the landing below,
    // which removes the drop.
    engine::Node* drop = popup->dropper()->getChildren().front().get();
    const Vec2 start = popup->dropper()->convertToWorldSpace({50, 0});
    // The tap's own tick started the fall without adding time to it.
    harness->advance(0.25);
    // The drop's position is in the tilted dropper's own space, so it is converted to the world
    // first. The whole fall is 22.7 left and 79.3 down and takes 0.5 s; after 0.25 s half of each
    // is done.
    const Vec2 halfway = popup->dropper()->convertToWorldSpace(drop->getPosition());
    EXPECT_NEAR(halfway.x, start.x - 22.7f / 2, 0.5f);
    EXPECT_NEAR(halfway.y, start.y - 79.3f / 2, 0.5f);
    harness->advance(0.25 + kTick);
    EXPECT_EQ(popup->dropper()->getChildrenCount(), 0u);
    // The redness drops by 70, from 255 to 185, when the drop lands and not when the dropper is
    // tapped.
    EXPECT_EQ(popup->redness()->getOpacity(), 185);
}

TEST_F(EyeDropPopupTest, TwoSecondsAfterTheCureTheDoctorClosesItAndShowsPageThree) {
    open();
    waitRegistered();
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(harness->waitUntil([&] { return !popup->backdrop()->isBusy() && !popup->dropper()->isBusy(); }, 1));
        ASSERT_TRUE(tapDropper(dropperCentre()));
    }
    const double cured = harness->seconds();
    // One tick short of the 2 s wait, so the popup must still be at full size and page 3 hidden.
    harness->advance(2.0 - kTick);
    EXPECT_EQ(popup->getScale(), 1);
    EXPECT_EQ(doctor->thumbnail(doctor_layout::Syringe)->getScaleX(), 0);
    // Brings the time to one tick past 2.5 s, when the popup has shrunk and gone. Page 3 counts
    // its second from the hand-back at 2 s, not from the removal, and so comes at 3 s.
    harness->advance(0.5 + 2 * kTick);
    EXPECT_EQ(doctor->popup(), nullptr);
    EXPECT_EQ(doctor->thumbnail(doctor_layout::Syringe)->getScaleX(), 0) << "page 3 waits a second";
    ASSERT_TRUE(harness->waitUntil([&] { return doctor->thumbnail(doctor_layout::Syringe)->getScaleX() == 1; }, 1));
    EXPECT_NEAR(harness->seconds() - cured, 3.0, 2 * kTick);
    EXPECT_EQ(doctor->redEye(0)->getOpacity(), 0);
    EXPECT_EQ(doctor->redEye(1)->getOpacity(), 0);
}

TEST_F(EyeDropPopupTest, UnderAnotherParentTheCureCallsNoOneAndThePopupStays) {
    // The popup hangs on a plain layer, so its direct parent is not the doctor although the doctor
    // is further up. That must be enough to stop the hand-back.
    auto plain = engine::Layer::create();
    doctor->addChild(plain, 50);
    auto orphan = engine::makeNode<EyeDropPopup>();
    plain->addChild(orphan);
    popup = orphan.get();
    waitRegistered();
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(harness->waitUntil([&] { return !popup->backdrop()->isBusy() && !popup->dropper()->isBusy(); }, 1));
        ASSERT_TRUE(tapDropper(dropperCentre()));
    }
    // Under the doctor the popup would have been gone after about 2.5 s, so one that is still in
    // place now was not closed.
    harness->advance(3.0);
    EXPECT_EQ(popup->getParent(), plain.get());
    EXPECT_EQ(doctor->thumbnail(doctor_layout::Syringe)->getScaleX(), 0);
}

class EyeDropPopupOnATabletTest : public EyeDropPopupTest {
protected:
    int screenWidth() const override { return 1536; }
    int screenHeight() const override { return 2048; }
};

TEST_F(EyeDropPopupOnATabletTest, TheDropperIsTappedAtTheSamePlaceInThePopup) {
    ASSERT_EQ(HeightAdjust, 0);
    open();
    waitRegistered();
    const Vec2 expected = worldOf({465, 1065.9f});
    EXPECT_NEAR(dropperCentre().x, expected.x, 0.1f);
    EXPECT_NEAR(dropperCentre().y, expected.y, 0.1f);
    // With HeightAdjust 0 the doctor's layer adds nothing, so the world height is 1065.9 - 100 =
    // 965.9.
    EXPECT_NEAR(expected.y, 1065.9f - 100, 0.1f) << "the popup's 100 below is all there is on a tablet";
    EXPECT_TRUE(tapDropper(dropperCentre()));
}

}  // namespace

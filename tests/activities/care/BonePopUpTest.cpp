// The bone puzzle: pieces fill only the silhouette whose centre their box holds, in any
// order; a dropped piece goes home; after the third the doctor closes the popup and the
// level ends.
#include <string>
#include <vector>

#include "DoctorTestSupport.h"
#include "activities/care/BonePopUpLayout.h"

namespace {

using engine::Vec2;

// The slack in the timing checks: an end time passes within two of these, about 0.033 s, of the
// expected one.
constexpr double kTick = 1.0 / 60;

// Opens the popup through the doctor, so that finishing the puzzle has a level to end. The shared
// pointer matters as much as the raw one: it keeps the popup alive after it leaves its parent,
// when a test still reads it.
class BonePopUpTest : public DoctorTest {
protected:
    // The base runs first because the doctor has to exist before it can open a popup. A second
    // call replaces both pointers with a new popup's.
    void SetUp() override {
        DoctorTest::SetUp();
        kept = engine::makeNode<BonePopUp>();
        doctor->openPopup(kept, doctor_layout::kBoneItem);
        popup = kept.get();
    }
    // Pieces can't be picked while registerTouch is still scheduled, so tests wait here before the
    // first grab. A failed ASSERT leaves only this helper; the test itself runs on.
    void waitRegistered() {
        ASSERT_TRUE(harness->waitUntil([&] { return !popup->isScheduled("registerTouch"); }, 3));
    }
    Vec2 worldOf(Vec2 popupPoint) const { return popup->convertToWorldSpace(popupPoint); }
    // Leaves the finger down; the caller must lift it.
    void grab(int piece) { harness->touchDown(centreOf(popup->piece(piece))); }
    // Piece k onto silhouette k, one move.
    void place(int piece) {
        grab(piece);
        // The silhouette fills on this move, while the finger is still down; the lift only ends
        // the touch.
        moveTo(centreOf(popup->silhouette(piece)));
        lift(centreOf(popup->silhouette(piece)));
    }

    std::shared_ptr<BonePopUp> kept;
    BonePopUp* popup = nullptr;
};

// Counted from the third fill: the backdrop is busy for 2 s with the popup at full scale, the
// popup leaves its parent at 2.5 s, and the cheer sounds at 3 s.
TEST_F(BonePopUpTest, InAnyOrderTheThirdPieceEndsTheLevelThreeSecondsLater) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(std::to_string(order[0] + 1) + "-" + std::to_string(order[1] + 1) + "-" +
                     std::to_string(order[2] + 1));
        // The first order uses the scene the fixture has already built.
        if (order != orders.front()) {
            // A fresh scene each time: the level ends once per doctor.
            TearDown();
            SetUp();
        }
        waitRegistered();
        for (int piece : order) {
            place(piece);
            EXPECT_EQ(popup->silhouette(piece)->getOpacity(), 255);
            EXPECT_EQ(popup->piece(piece)->getOpacity(), 0);
        }
        const double third = harness->seconds();
        EXPECT_TRUE(popup->backdrop()->isBusy());
        // Stops two ticks short of 2 s, so the busy check falls just inside the wait.
        harness->advance(2.0 - 2 * kTick);
        EXPECT_TRUE(popup->backdrop()->isBusy());
        EXPECT_EQ(popup->getScale(), 1);
        ASSERT_TRUE(harness->waitUntil([&] { return popup->getParent() == nullptr; }, 1));
        EXPECT_NEAR(harness->seconds() - third, 2.5, 2 * kTick);
        EXPECT_EQ(played("cheer.mp3"), 0u);
        ASSERT_TRUE(harness->waitUntil([&] { return played("cheer.mp3") > 0; }, 1));
        EXPECT_NEAR(harness->seconds() - third, 3.0, 2 * kTick);
        EXPECT_TRUE(doctor->settingPanel()->nextButton()->isVisible());
        // Leaves time for a second cheer, which would show the level ending twice.
        harness->advance(2);
        EXPECT_EQ(played("cheer.mp3"), 1u) << "the hand-back runs once";
    }
}

TEST_F(BonePopUpTest, APieceFillsOnlyWhenItsBoxHoldsItsOwnSilhouettesCentre) {
    waitRegistered();
    const Vec2 centre = popup->silhouette(0)->getPosition();
    const float halfWidth = popup->piece(0)->getContentSize().width / 2;
    struct Case {
        const char* name;
        Vec2 piece;
        bool fills;
    };
    // With the piece centred at centre.x - halfWidth, its right edge lies exactly on the
    // silhouette's centre, and that counts as held; 0.5 further left misses. The filling case must
    // stay last, because a filled silhouette keeps its 255 and would spoil the 150 expected by the
    // others.
    const std::vector<Case> cases = {
        {"boxes overlap, the centre outside", {centre.x - halfWidth - 40, centre.y}, false},
        {"half a unit short of the centre", {centre.x - halfWidth - 0.5f, centre.y}, false},
        {"over the second silhouette's centre", popup->silhouette(1)->getPosition(), false},
        {"the box's edge through the centre", {centre.x - halfWidth, centre.y}, true},
    };
    // One grab serves every case; the piece stays in the hand between moves.
    grab(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(worldOf(c.piece));
        EXPECT_EQ(popup->silhouette(0)->getOpacity(), c.fills ? 255 : 150);
        EXPECT_EQ(popup->silhouette(1)->getOpacity(), 150);
    }
    lift(worldOf(centre));
}

TEST_F(BonePopUpTest, ADroppedPieceGoesHomeAndCanBePickedAgainButAPlacedOneNever) {
    waitRegistered();
    grab(1);
    // A point away from the silhouettes, so the lift is a plain drop.
    moveTo(worldOf({700, 1100}));
    lift(worldOf({700, 1100}));
    EXPECT_EQ(popup->piece(1)->getPosition(), Vec2(400, 252));
    EXPECT_FALSE(popup->isPieceHeld());
    EXPECT_EQ(popup->mainHint()->tapHand()->getPosition(), Vec2(400, 252));
    place(1);
    EXPECT_EQ(popup->silhouette(1)->getOpacity(), 255);

    // The placed piece sits unseen on its silhouette: a touch there takes nothing.
    harness->touchDown(centreOf(popup->piece(1)));
    EXPECT_FALSE(popup->isPieceHeld());
    lift(centreOf(popup->piece(1)));
}

TEST_F(BonePopUpTest, NothingIsPickedBeforeRegistrationDuringTheLastWaitOrOnTheDoctorsShelfBelow) {
    // Registration is still pending at 1.9 s, so this grab must take nothing.
    harness->advance(1.9);
    grab(0);
    EXPECT_FALSE(popup->isPieceHeld()) << "at 1.9 s";
    lift(centreOf(popup->piece(0)));
    waitRegistered();

    doctor->setpanel(3);
    harness->touchDown(centreOf(doctor->thumbnail(doctor_layout::Medicine)));
    EXPECT_EQ(copy(), nullptr) << "the doctor refuses while the popup is open";
    lift(centreOf(doctor->thumbnail(doctor_layout::Medicine)));

    for (int piece = 0; piece < 3; ++piece) place(piece);
    // A piece put back on the panel by hand: the backdrop's last wait must still refuse it.
    popup->piece(0)->setOpacity(255);
    // Visible and back in its starting slot, the piece has only the busy backdrop to stop it from
    // being picked.
    popup->piece(0)->setPosition({200, 252});
    harness->touchDown(centreOf(popup->piece(0)));
    EXPECT_FALSE(popup->isPieceHeld()) << "during the last 2 s";
    lift(centreOf(popup->piece(0)));
}

TEST_F(BonePopUpTest, AFilledSilhouetteShowsItsOwnColoursAndTheHandGoesToTheFirstUnfilledSlot) {
    waitRegistered();
    EXPECT_EQ(popup->silhouette(2)->getColor(), engine::Color3B::black());
    // Placing the third piece first leaves slots one and two open, so the hand must choose the
    // first, at x = 200.
    place(2);
    EXPECT_EQ(popup->silhouette(2)->getColor(), engine::Color3B::white());
    EXPECT_EQ(popup->silhouette(2)->getOpacity(), 255);
    EXPECT_EQ(popup->piece(2)->getOpacity(), 0);
    EXPECT_EQ(popup->mainHint()->tapHand()->getPosition(), Vec2(200, 252));
    EXPECT_EQ(played("PARTICLE.mp3"), 1u);
}

TEST_F(BonePopUpTest, UnderAnotherParentTheLastPieceCallsNoOneAndThePopupStays) {
    kept->removeFromParent();
    auto plain = engine::Layer::create();
    // The doctor is now the popup's grandparent, so a popup that looks only at its direct parent
    // finds no doctor to call.
    doctor->addChild(plain, 50);
    kept = engine::makeNode<BonePopUp>();
    plain->addChild(kept);
    popup = kept.get();
    // The new popup has its own registration to wait for.
    waitRegistered();
    for (int piece = 0; piece < 3; ++piece) place(piece);
    harness->advance(3.0);
    EXPECT_EQ(popup->getParent(), plain.get());
    EXPECT_EQ(played("cheer.mp3"), 0u);
}

}  // namespace

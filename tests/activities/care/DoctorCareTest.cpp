// The doctor's room played through real touches: which thumbnail a touch can pick and
// when, each tool's hit, hold and return, the treatments that take the first target
// against those that take every one, the cloth's count and throttle, the stethoscope's
// probe, the x-ray's scan, the raw random draws and the popups' hand-back.
#include <cmath>
#include <string>
#include <vector>

#include "DoctorTestSupport.h"
#include "engine/services/Random.h"

namespace {

using namespace doctor_layout;
using engine::Vec2;

// Length of one simulated frame. Tick counts are turned into seconds with it, and most time
// tolerances below are one or two of them.
constexpr double kTick = 1.0 / 60;

class DoctorCareTest : public DoctorTest {
protected:
    // Ticks from now until the predicate first holds (-1 within the limit).
    int ticksUntil(const std::function<bool()>& predicate, int limit = 400) {
        // The predicate is tried before the first tick, so 0 means it already held. The limit of
        // 400 ticks is about 6.7 s, well past the longest hold of 3 s, and the -1 on a timeout
        // becomes a negative time that fails the comparison it feeds.
        for (int ticks = 0; ticks <= limit; ++ticks) {
            if (predicate()) return ticks;
            harness->tick();
        }
        return -1;
    }
    // Reads copy() while the finger is still down, because the lift puts the tool back and would
    // hide the pick. It needs a scene with no copy left from an earlier pick, or it reports that
    // one.
    bool tapPicks(Vec2 worldPoint) {
        harness->touchDown(worldPoint);
        const bool picked = copy() != nullptr;
        lift(worldPoint);
        harness->tick();
        return picked;
    }
};

TEST_F(DoctorCareTest, OnlyTheLitThumbnailOfTheShownPageCanBePickedAndOnlyOnceTouchIsRegistered) {
    // 1.95 and 2.05 bracket the moment touch is registered, so the same tap on the spray first
    // fails and then succeeds. The ointment is tried after that moment, which leaves its dimming
    // as the reason for the refusal.
    advanceToSinceStart(1.95);
    EXPECT_FALSE(tapPicks(centreOf(doctor->thumbnail(Spray)))) << "at 1.95 s";
    advanceToSinceStart(2.05);
    EXPECT_FALSE(tapPicks(centreOf(doctor->thumbnail(Ointment)))) << "dimmed at 150";
    EXPECT_TRUE(tapPicks(centreOf(doctor->thumbnail(Spray)))) << "at 2.05 s";

    // Thumbnails of other pages sit at 255 with scale 0 under the medicine's slot.
    lightTool(Medicine);
    // Both hidden thumbnails get the opacity of a lit tool, so that opacity alone cannot refuse
    // them. The medicine is lit as well, so a null copy also shows that this point misses its
    // picture.
    doctor->thumbnail(EyeDropper)->setOpacity(255);
    doctor->thumbnail(Stethoscope)->setOpacity(255);
    harness->touchDown({653, 352});
    EXPECT_EQ(copy(), nullptr);
    lift({653, 352});

    // While a popup (tag 100) is open, the lit tool is refused.
    lightTool(Syringe);
    // A bare layer is enough here: the tag makes the doctor refuse the pick, not the popup's
    // class. The same tap works again as soon as the layer is gone.
    auto stand = engine::Layer::create();
    doctor->addChild(stand, kPopupZ, kPopupTag);
    EXPECT_FALSE(tapPicks(centreOf(doctor->thumbnail(Syringe))));
    stand->removeFromParent();
    EXPECT_TRUE(tapPicks(centreOf(doctor->thumbnail(Syringe))));
}

// Both times count from the hit: backAt until the copy is gone, hold until the doctor listens
// again. In each row backAt is no later than hold, which lets the test measure one after the
// other.
struct ToolRowCase {
    const char* name;
    int tool;
    Vec2 finger;  // layer point of the hit move
    const char* sound;
    double hold;
    double backAt;
};

// Each tool's contract: the sound on the hit, how long the touch is held off, when the
// tool comes back by itself.
TEST_F(DoctorCareTest, EachToolHoldsTheTouchAndComesBackWhenItsTreatmentEnds) {
    // The cloth, the band-aid and the eye dropper have no row. As the tests below show, the last
    // two lose their copy on the move that finishes their work, and the cloth keeps its own until
    // the last mark is wiped.
    const std::vector<ToolRowCase> rows = {
        {"spray", Spray, {450, 848.4f}, "spray short 2.mp3", 1, 1},
        {"ointment", Ointment, {488.4f, 744}, "cream put.mp3", 1, 1},
        {"tweezers", Tweezers, {288, 778.8f}, "plucker hair pick.mp3", 1, 0.8},
        {"syringe", Syringe, {492, 697}, "Pimple push.mp3", 3, 2},
        {"thermometer", Thermometer, {505, 581}, "thermomiter.mp3", 3, 2.5},
        {"stethoscope", Stethoscope, {445, 503}, "steotscope_heart_beat.mp3", 3, 2.5},
        {"medicine", Medicine, {505, 581}, "eating.mp3", 3, 2},
        {"ice pack", IcePack, {558, 858}, "put_icebag.mp3", 3, 2},
        {"x-ray", XRay, {277, 420}, "x-ray.mp3", 3, 2.2},
    };
    // The rows share one scene, so their order matters: the x-ray comes last because its end opens
    // the bone popup, and an open popup refuses any further pick.
    for (const ToolRowCase& row : rows) {
        SCOPED_TRACE(row.name);
        lightTool(row.tool);
        // Ointment takes only a sprayed pimple, so the second one is put into that state by hand,
        // with both the opacity and the picture a spray would leave.
        if (row.tool == Ointment) {
            doctor->pimple(1)->setOpacity(kSprayed);
            doctor->pimple(1)->setTexture(kSprayedImage);
        }
        harness->audio().clearCalls();
        hit(row.tool, row.finger);
        EXPECT_EQ(played(row.sound), 1u);
        EXPECT_FALSE(listening());
        // The second count starts where this one stops, so the two are added for the hold. The
        // syringe is back after about 120 ticks and listens about 60 later, 3 s in all; for the
        // spray both ends fall together and the second count is about 0.
        const int back = ticksUntil([&] { return copy() == nullptr; });
        EXPECT_NEAR(back * kTick, row.backAt, 1.5 * kTick);
        EXPECT_TRUE(doctor->thumbnail(row.tool)->isVisible());
        const int listens = ticksUntil([&] { return listening(); });
        EXPECT_NEAR((back + listens) * kTick, row.hold, 1.5 * kTick);
        lift(world(row.finger));
        // Lets the follow-up timed on the background, and slower effects after it, run out before
        // the next row sets its own page and opacities.
        ASSERT_TRUE(harness->waitUntil([&] { return !doctor->background()->isBusy(); }, 8));
        harness->advance(3.1);
    }
}

TEST_F(DoctorCareTest, SprayAndOintmentTakeTheFirstPimpleTweezersClothAndBandAidTakeEveryTarget) {
    lightTool(Spray);
    hit(Spray, {413.4f, 626.4f});  // meets pimples 3 and 4
    // A pimple's opacity doubles as its state: 255 untouched, 254 sprayed, 253 with ointment. The
    // indexes start at 0, so pimple(2) is the third pimple, the first of the two that the spray
    // meets.
    EXPECT_EQ(doctor->pimple(2)->getOpacity(), 254);
    EXPECT_EQ(doctor->pimple(3)->getOpacity(), 255);
    EXPECT_EQ(doctor->pimple(2)->getFileName(), "DC_ointment_Injgry.png");
    lift(world({413.4f, 626.4f}));
    harness->advance(1.1);

    // Now both pimples under the finger are sprayed and the ointment could treat either, so 253
    // beside 254 shows that it stops at the first.
    doctor->pimple(3)->setOpacity(kSprayed);
    lightTool(Ointment);
    hit(Ointment, {413.4f, 626.4f});
    EXPECT_EQ(doctor->pimple(2)->getOpacity(), 253);
    EXPECT_EQ(doctor->pimple(3)->getOpacity(), 254);
    lift(world({413.4f, 626.4f}));
    harness->advance(1.1);

    lightTool(Tweezers);
    hit(Tweezers, {480, 375.6f});  // meets thorns 4 and 5
    EXPECT_EQ(doctor->thorn(3)->getOpacity(), 0);
    EXPECT_EQ(doctor->thorn(4)->getOpacity(), 0);
    EXPECT_EQ(doctor->thorn(0)->getOpacity(), 255);
    // Just past the 0.8 s at which the tweezers return, and still inside their 1 s hold.
    harness->advance(0.9);
    EXPECT_EQ(copy(), nullptr) << "two trips on one copy, and it comes back once";
    EXPECT_TRUE(doctor->thumbnail(Tweezers)->isVisible());
    lift(world({480, 375.6f}));

    lightTool(BandAid);
    pick(BandAid);
    // One pick covers all four cuts, one move for each with the finger kept down, so a covered cut
    // must not hold off the touch. Only the fourth sends the band-aid back and lights the eye
    // dropper.
    for (Vec2 cut : kCuts) moveTo(world(cut));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(doctor->cut(k)->getOpacity(), 254) << "cut " << k + 1;
    EXPECT_EQ(copy(), nullptr);
    EXPECT_EQ(doctor->thumbnail(EyeDropper)->getOpacity(), 255);
    EXPECT_EQ(doctor->thumbnail(BandAid)->getOpacity(), 150);
    // A covered cut stays at 254 at first and then fades, so the zeros can be read only after
    // about 3 s.
    harness->advance(3.05);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(doctor->cut(k)->getOpacity(), 0) << "faded, cut " << k + 1;
    lift(world(kCuts[3]));
}

TEST_F(DoctorCareTest, TargetsInTheWrongStateAndSpotEdgesDecideAHit) {
    lightTool(Ointment);
    hit(Ointment, kPimples[0]);
    EXPECT_EQ(doctor->pimple(0)->getOpacity(), 255) << "ointment on an unsprayed pimple";
    lift(world(kPimples[0]));

    lightTool(Spray);
    doctor->pimple(0)->setOpacity(kSprayed);
    hit(Spray, kPimples[0]);
    EXPECT_EQ(doctor->pimple(0)->getOpacity(), 254);
    // A treatment would have switched the listener off, so a doctor that still listens shows that
    // the spray started nothing.
    EXPECT_TRUE(listening()) << "spray on a sprayed pimple";
    lift(world(kPimples[0]));

    // The thermometer (60 wide) touching the mouth spot's right edge at x 515, and 0.01 clear of it.
    lightTool(Thermometer);
    // The picture is centred on the finger, so at x 545 its left edge is 545 - 30 = 515, exactly
    // on the spot's right edge, and that counts as a hit. At 545.01 the edge is at 515.01 and
    // misses.
    hit(Thermometer, {515 + 30 + 0.01f, 581});
    EXPECT_TRUE(listening());
    moveTo(world({515 + 30, 581}));
    EXPECT_FALSE(listening());
    lift(world({545, 581}));
}

TEST_F(DoctorCareTest, TheClothWipesTwoAStepKeepsADroppedRubAndPlaysItsSoundOncePerOnePointOneFiveSeconds) {
    lightTool(Cloth);
    // Swings 3 to either side of the point, so that every step is a real move and still stays on
    // the mark. The point is in the layer's coordinates.
    const auto rub = [&](Vec2 at, int steps) {
        for (int step = 0; step < steps; ++step) moveTo(world({at.x + (step % 2 == 0 ? -3.0f : 3.0f), at.y}));
    };
    pick(Cloth);
    // 255 - 117 * 2 = 21 is still a mark. One more step would leave 19, and there the mark goes
    // straight to 0 with its burst, so a full wipe takes 118 steps.
    rub(kThorns[0], 117);
    EXPECT_EQ(doctor->thornMark(0)->getOpacity(), 21);
    const std::size_t bursts = played("PARTICLE.mp3");
    rub(kThorns[0], 1);
    EXPECT_EQ(doctor->thornMark(0)->getOpacity(), 0);
    EXPECT_EQ(played("PARTICLE.mp3"), bursts + 1);
    // world() adds 182 and the subtraction takes it off again, so rub gets the layer point (700,
    // 1200). These five steps are off the second mark, or its exact count of 135 below would not
    // come out.
    rub(world({700, 1200}) - Vec2{0, 182}, 5);

    // 60 steps take 120 off, 255 - 120 = 135. The 58 steps of the next pick bring it to 19 and so
    // to 0: the same 118 in total, split over two picks.
    rub(kThorns[1], 60);
    lift(world(kThorns[1]));
    harness->tick();
    EXPECT_EQ(doctor->thornMark(1)->getOpacity(), 135) << "a drop keeps the rub";
    EXPECT_EQ(copy(), nullptr);
    pick(Cloth);
    rub(kThorns[1], 58);
    EXPECT_EQ(doctor->thornMark(1)->getOpacity(), 0);

    // Marks 4 and 5 are wiped together.
    rub({480, 375.6f}, 118);
    EXPECT_EQ(doctor->thornMark(3)->getOpacity(), 0);
    EXPECT_EQ(doctor->thornMark(4)->getOpacity(), 0);
    rub(kThorns[2], 118);
    EXPECT_EQ(doctor->thornMark(2)->getOpacity(), 0);
    EXPECT_EQ(copy(), nullptr) << "the last mark puts the cloth back";
    EXPECT_EQ(doctor->thumbnail(BandAid)->getOpacity(), 255);

    // The cloth's sound throttle and the praise's are timers of their own, not locks.
    lift(world(kThorns[2]));
    // Makes sure such a timer is still running; without it the pick that follows would prove
    // nothing.
    ASSERT_TRUE(doctor->bodyPart(0)->isBusy());
    pick(BandAid);
    EXPECT_NE(copy(), nullptr);
    lift(world(kThorns[2]));
}

TEST_F(DoctorCareTest, AFullRubPlaysTheClothSoundSevenTimes) {
    lightTool(Cloth);
    pick(Cloth);
    // Marks 4 and 5 share one point between them, so four groups wipe all five marks.
    const Vec2 groups[] = {kThorns[0], kThorns[1], kThorns[2], {480, 375.6f}};
    for (Vec2 at : groups)
        for (int step = 0; step < 118; ++step) moveTo(world({at.x + (step % 2 == 0 ? -3.0f : 3.0f), at.y}));
    EXPECT_EQ(copy(), nullptr);
    // 4 * 118 = 472 moves at one a tick last about 7.9 s. With 1.15 s between plays the sound
    // starts at 0, 1.15 and so on up to 6.9 s, which makes seven; an eighth would fall at 8.05 s.
    EXPECT_EQ(played("towel clean.mp3"), 7u);
    lift(world(kThorns[2]));
}

TEST_F(DoctorCareTest, TheStethoscopeListensFiftyAboveTheFingerAndTheHeartMonitorComesAndGoes) {
    lightTool(Stethoscope);
    // The probe, not the tool's picture, decides the hit: with the finger at 700 it is at 750, off
    // the spot. At 503 it is at 553 and the treatment starts.
    hit(Stethoscope, {445, 700});  // the tool's picture over the chest, the probe far above it
    EXPECT_TRUE(listening());
    EXPECT_EQ(played("steotscope_heart_beat.mp3"), 0u);
    // Taken before the move that hits, and that move costs a tick of its own; the two ticks of
    // tolerance below leave room for it.
    const double start = harness->seconds();
    moveTo(world({445, 503}));
    EXPECT_EQ(doctor->probe()->getPosition(), Vec2(445, 553));
    const engine::SoundId beat = lastIdOf("steotscope_heart_beat.mp3");
    ASSERT_NE(beat, 0u);
    EXPECT_TRUE(harness->audio().isEffectPlaying(beat));
    // The lift falls inside the hold and goes unseen, so the heartbeat plays on to its own end at
    // 2.5 s.
    lift(world({445, 503}));
    harness->advance(0.55);
    EXPECT_EQ(doctor->heartMonitor()->getPosition(), Vec2(123, 443));
    ASSERT_TRUE(harness->waitUntil([&] { return !harness->audio().isEffectPlaying(beat); }, 3));
    EXPECT_NEAR(harness->seconds() - start, 2.5, 2 * kTick);
    EXPECT_EQ(doctor->thumbnail(Medicine)->getScaleX(), 1) << "page 4 with the heartbeat's end";
    EXPECT_EQ(doctor->thumbnail(Medicine)->getOpacity(), 255);
    // Waits for what is left up to 3.6 s after the hit, however long the steps before took. By
    // then the monitor has slid 900 to the left, from 123 to -777.
    harness->advance(3.6 - (harness->seconds() - start));
    EXPECT_EQ(doctor->heartMonitor()->getPosition(), Vec2(-777, 443));
    EXPECT_EQ(doctor->probe()->getPosition(), Vec2(445, 553)) << "the probe stays where it was";
}

TEST_F(DoctorCareTest, TheXRayScansForTwoPointTwoSecondsThenOpensOneBonePopup) {
    lightTool(XRay);
    hit(XRay, {277, 420});
    const double start = harness->seconds();
    const engine::SoundId scan = lastIdOf("x-ray.mp3");
    EXPECT_TRUE(harness->audio().isEffectPlaying(scan));
    ASSERT_TRUE(harness->waitUntil([&] { return doctor->popup() != nullptr; }, 3));
    EXPECT_NEAR(harness->seconds() - start, 2.2, 2 * kTick);
    EXPECT_FALSE(harness->audio().isEffectPlaying(scan));
    auto* bones = dynamic_cast<BonePopUp*>(doctor->popup());
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(bones->getLocalZOrder(), 5);
    EXPECT_EQ(bones->getTag(), 100);
    EXPECT_EQ(bones->getScale(), 0);
    EXPECT_EQ(doctor->thumbnail(XRay)->getOpacity(), 150);
    EXPECT_EQ(copy(), nullptr) << "the copy and its picture and ring went with the put-back";
    harness->advance(0.55);
    EXPECT_EQ(bones->getScale(), 1);
    // The popup drops its registerTouch timer once it has fired, 2 s after opening: 2.2 + 2 = 4.2
    // s after the hit.
    ASSERT_TRUE(harness->waitUntil([&] { return !bones->isScheduled("registerTouch"); }, 3));
    EXPECT_NEAR(harness->seconds() - start, 4.2, 2 * kTick);
    lift(world({277, 420}));
}

// The listener's 1 s switch-back and the spray's 1 s wait end in one tick, before the
// next touch: the same pick can never spray a second pimple.
TEST_F(DoctorCareTest, TheHoldAndTheSpraysWaitEndInTheSameTick) {
    lightTool(Spray);
    hit(Spray, kPimples[2]);
    ASSERT_EQ(doctor->pimple(2)->getOpacity(), 254);
    ASSERT_TRUE(harness->waitUntil([&] { return listening(); }, 2));
    // Sent as soon as the doctor listens again. Were the copy still there, this move would spray
    // the fourth pimple and leave it at 254.
    harness->touchMove(world(kPimples[3]));
    EXPECT_EQ(doctor->pimple(3)->getOpacity(), 255);
    EXPECT_EQ(copy(), nullptr);
    lift(world(kPimples[3]));
}

TEST_F(DoctorCareTest, AFingerLiftedDuringAHoldIsNotSeenAndAPickDuringItIsRefused) {
    lightTool(Syringe);
    hit(Syringe, {492, 697});
    const double t = harness->seconds();
    harness->advance(0.5);
    harness->touchUp(world({492, 697}));
    EXPECT_NE(copy(), nullptr) << "the lift is not delivered";
    // Each wait is worked out from t, so the ticks spent in between do not add up. This one ends a
    // tick after 2 s.
    harness->advance(2.0 - (harness->seconds() - t) + kTick);
    EXPECT_EQ(copy(), nullptr) << "the tool comes back by itself at 2 s";
    // The next tool is already lit at 2 s, so the refusal at 2.5 s can only come from the hold,
    // which runs to 3 s.
    EXPECT_EQ(doctor->thumbnail(Thermometer)->getOpacity(), 255);
    harness->advance(2.5 - (harness->seconds() - t));
    EXPECT_FALSE(tapPicks(centreOf(doctor->thumbnail(Thermometer)))) << "still held off at 2.5 s";
    harness->advance(3.05 - (harness->seconds() - t));
    EXPECT_TRUE(tapPicks(centreOf(doctor->thumbnail(Thermometer))));
}

TEST_F(DoctorCareTest, ADropOffEveryTargetPutsTheToolBackAsItWas) {
    for (int tool = 0; tool < ToolCount; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        lightTool(tool);
        harness->audio().clearCalls();
        pick(tool);
        ASSERT_NE(copy(), nullptr);
        EXPECT_EQ(doctor->thumbnail(tool)->isVisible(), tool == Medicine) << "only the medicine stays shown";
        // A world point away from every target; the move makes this a drag and not just a tap on
        // the thumbnail.
        moveTo({700, 1450});
        lift({700, 1450});
        harness->tick();
        EXPECT_EQ(copy(), nullptr);
        EXPECT_TRUE(doctor->thumbnail(tool)->isVisible());
        EXPECT_EQ(doctor->thumbnail(tool)->getTag(), 0);
        EXPECT_EQ(doctor->thumbnail(tool)->getOpacity(), 255);
        // A tool's place on its page is its number modulo 3, so tool 7 uses slot 1. The ointment
        // has a slot of its own, and the hint's hand points 50 above whichever slot it is.
        const Vec2 slot = tool == Ointment ? kOintmentSlot : kSlots[tool % 3];
        EXPECT_EQ(doctor->mainHint()->tapHand()->getPosition(), Vec2(slot.x, slot.y + 50));
        // Some tools start a looping sound when picked. Each loop started since the calls were
        // cleared must have been stopped by the drop, or it would play on with no tool in hand.
        for (const auto& call : harness->audio().calls()) {
            if (call.kind == engine::RecordingAudio::CallKind::PlayEffect && call.loop) {
                EXPECT_FALSE(harness->audio().isEffectPlaying(call.id)) << call.file;
            }
        }
        EXPECT_TRUE(tapPicks(centreOf(doctor->thumbnail(tool)))) << "picked again";
    }
    // After a round of drops the targets are as they were at the start: no treatment was counted
    // and no popup opened.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(doctor->pimple(k)->getOpacity(), 255);
    EXPECT_EQ(doctor->injectionMark()->getScaleX(), 1);
    EXPECT_EQ(doctor->popup(), nullptr);
}

TEST_F(DoctorCareTest, ShowPanelItemClosesThePopupAndGoesOnASecondLater) {
    struct Case {
        const char* name;
        int item;
        bool withPopup;
    };
    // 5 and 11 are the items the two popups hand back; 7 is neither, so it only closes the popup.
    // The last case shows that the follow-up does not depend on a popup being there.
    const std::vector<Case> cases = {{"eye drops", 5, true}, {"bones", 11, true}, {"other", 7, true},
                                     {"no popup", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness->audio().clearCalls();
        // Held here as well, so that its parent can still be read after the doctor has removed it.
        std::shared_ptr<engine::Layer> stand;
        if (c.withPopup) {
            stand = engine::Layer::create();
            doctor->addChild(stand, kPopupZ, kPopupTag);
        }
        doctor->showPanelItem(c.item);
        // Counted before any tick has run, as the burst of the eye-drop item comes only with the
        // follow-up a second later.
        const std::size_t particles = particlesOn(doctor).size();
        harness->advance(0.55);
        EXPECT_EQ(doctor->popup(), nullptr);
        if (stand) {
            EXPECT_EQ(stand->getParent(), nullptr) << "shrunk and removed";
        }
        harness->advance(0.5);
        EXPECT_FALSE(doctor->background()->isBusy());
        if (c.item == 5) {
            EXPECT_EQ(doctor->thumbnail(Syringe)->getOpacity(), 255);
            EXPECT_EQ(doctor->thumbnail(Syringe)->getScaleX(), 1);
            EXPECT_EQ(doctor->redEye(0)->getOpacity(), 0);
            EXPECT_EQ(doctor->redEye(1)->getOpacity(), 0);
            ASSERT_EQ(particlesOn(doctor).size(), particles + 1);
            EXPECT_EQ(particlesOn(doctor).back()->getPosition(), Vec2(500.4f, 702));
            EXPECT_EQ(played("PARTICLE.mp3"), 1u);
        } else if (c.item == 11) {
            EXPECT_EQ(played("cheer.mp3"), 1u);
            // The layer stands 182 above the screen's bottom, so layer y -192 is world y -10, just
            // below the visible edge.
            EXPECT_EQ(particlesOn(doctor).back()->getPosition(), Vec2(384, -10 - 182));
            EXPECT_TRUE(doctor->settingPanel()->nextButton()->isVisible());
        } else {
            EXPECT_EQ(played("PARTICLE.mp3") + played("cheer.mp3"), 0u);
        }
    }
}

TEST_F(DoctorCareTest, APopupAndTheDoctorBothSeeATapWhileTheSettingsMenuKeepsItsOwn) {
    lightTool(Syringe);
    auto* eyes = openPopup<EyeDropPopup>(kEyeDropItem);
    ASSERT_TRUE(harness->waitUntil([&] { return !eyes->isScheduled("registerTouch"); }, 3));
    const Vec2 dropper = centreOf(eyes->dropper());
    harness->tap(dropper);
    EXPECT_EQ(eyes->dropper()->getTag(), 2) << "the popup took the tap";
    // The doctor keeps the point in its own coordinates, so it is converted back before it is
    // compared with the tap.
    EXPECT_EQ(world(doctor->lastTouchPoint()), dropper) << "and the doctor saw it too";
    EXPECT_EQ(copy(), nullptr);

    const Vec2 gear = centreOf(doctor->settingPanel()->gearButton());
    harness->tap(gear);
    EXPECT_NE(world(doctor->lastTouchPoint()), gear) << "the menu keeps the gear's touch";
    EXPECT_EQ(eyes->convertToWorldSpace(eyes->lastTouchPoint()), dropper) << "the popup neither";
}

TEST_F(DoctorCareTest, OnATallScreenTheMirrorShelfFillsTheBottomBelowTheDesignArea) {
    ASSERT_EQ(HeightAdjust, 182);
    EXPECT_EQ(doctor->getPositionY(), 182);
    const engine::Rect mirror = doctor->mirrorShelf()->getBoundingBox();
    EXPECT_LE(world({0, mirror.getMinY()}).y, 0);
    // 82 in the world is 82 - 182 = -100 in the layer. The mirror's top and the shelf's bottom
    // meet there, so no gap shows between them.
    EXPECT_EQ(world({0, mirror.getMaxY()}).y, 82);
    EXPECT_EQ(world({0, doctor->shelf()->getBoundingBox().getMinY()}).y, 82);
}

// A dropper wide enough to meet both red eyes in one move opens one close-up, not two.
class DoctorWithAWideDropperTest : public DoctorCareTest {
protected:
    // Only this picture gets a size of its own; 200 by 200 is enough to reach both eyes from the
    // point between them.
    ImageSizes imageSizes() const override {
        return {{"DC_EyeDropper1.png", 200, 200}};
    }
};

TEST_F(DoctorWithAWideDropperTest, BothRedEyesAreMarkedButOnlyOnePopupOpensAndTheLevelGoesOn) {
    lightTool(EyeDropper);
    pick(EyeDropper);
    moveTo({491.8f, 880.3f});
    EXPECT_EQ(childrenTagged(kPopupTag), 1);
    EXPECT_EQ(doctor->redEye(0)->getOpacity(), 254);
    EXPECT_EQ(doctor->redEye(1)->getOpacity(), 254);
    EXPECT_EQ(copy(), nullptr);
    lift({491.8f, 880.3f});

    auto* eyes = dynamic_cast<EyeDropPopup*>(doctor->popup());
    ASSERT_NE(eyes, nullptr);
    ASSERT_TRUE(harness->waitUntil([&] { return !eyes->isScheduled("registerTouch"); }, 3));
    for (int tap = 0; tap < 4; ++tap) {
        // A tap counts only while neither the backdrop nor the dropper is busy, so each one waits
        // for the last to finish.
        ASSERT_TRUE(harness->waitUntil([&] { return !eyes->backdrop()->isBusy() && !eyes->dropper()->isBusy(); }, 1));
        harness->tap(centreOf(eyes->dropper()));
    }
    ASSERT_EQ(eyes->redness()->getOpacity(), 0);
    // The popup waits 2 s after the cure and then needs about half a second to shrink away. Page 3
    // follows 1 s after the hand-back, so the further 0.5 s below reaches 3.05 s.
    harness->advance(2.0 + 0.55);
    EXPECT_EQ(childrenTagged(kPopupTag), 0);
    harness->advance(0.5);
    EXPECT_EQ(doctor->thumbnail(Syringe)->getOpacity(), 255);
    EXPECT_TRUE(tapPicks(centreOf(doctor->thumbnail(Syringe))));
}

class DoctorRawDrawsTest : public DoctorCareTest {
protected:
    // One draw for each cut, scripted before the scene is built. The range of a raw draw is spread
    // over 60 to 360 degrees: 0 gives 60, half gives 60 + 150 = 210, the largest gives 360, and 1
    // is too small to show.
    void prepare() override { harness->rawRandom().script({0, 2147483648u, 4294967295u, 1}); }
};

TEST_F(DoctorRawDrawsTest, CutsTurnByTheRawDrawsAndMedicineAndTrayThornsTakeTheirOwn) {
    const double expected[] = {60, 210, 360, 60};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(doctor->cut(k)->getRotation(), expected[k], 1e-3) << "cut " << k + 1;
    // A turned cut's box is the box around the turned picture.
    const engine::Rect box = doctor->cut(1)->getBoundingBox();
    // The cut is 60 by 30 and turned by 210 degrees, which is as wide as a turn by 30: 60 * 0.866
    // + 30 * 0.5, about 66.96.
    EXPECT_NEAR(box.size.width, 60 * std::cos(30 * M_PI / 180) + 30 * std::sin(30 * M_PI / 180), 0.01);

    lightTool(Medicine);
    // Each pick of the medicine takes one draw, and here the even draw gives the first picture and
    // the odd one the second.
    harness->rawRandom().script({2, 3});
    pick(Medicine);
    EXPECT_EQ(static_cast<engine::Sprite*>(copy())->getFileName(), "DC_UseTool9_1.png");
    lift({700, 1450});
    harness->tick();
    pick(Medicine);
    EXPECT_EQ(static_cast<engine::Sprite*>(copy())->getFileName(), "DC_UseTool9_2.png");
    lift({700, 1450});

    lightTool(Tweezers);
    // The draw sets where the thorn lies on the tray: 0 puts it at x 200, and the half-range draw
    // further down at 250. Scripting just before the hit keeps the value for this thorn.
    harness->rawRandom().script({0});
    hit(Tweezers, kThorns[0]);
    harness->advance(0.85);
    ASSERT_EQ(doctor->tray()->getChildrenCount(), 1u);
    EXPECT_EQ(doctor->tray()->getChildren().front()->getPosition(), Vec2(200, 80 + 30));
    lift(world(kThorns[0]));
    // With the 0.85 s before it this passes the tweezers' 1 s hold, so that the next pick is
    // accepted.
    harness->advance(0.3);
    harness->rawRandom().script({2147483648u});
    hit(Tweezers, kThorns[1]);
    harness->advance(0.85);
    ASSERT_EQ(doctor->tray()->getChildrenCount(), 2u);
    EXPECT_EQ(doctor->tray()->getChildren().back()->getPosition(), Vec2(250, 110));
    lift(world(kThorns[1]));
}

}  // namespace

// The twelve treatments of the doctor's room: what one move of the held tool does to
// its target, and the delayed steps each starts. The held copy has just been moved
// under the finger; a move that meets no target does nothing.
#include <algorithm>

#include "activities/care/BonePopUp.h"
#include "activities/care/DoctorCare.h"
#include "activities/care/EyeDropPopup.h"
#include "core/EffectHelpers.h"
#include "core/ImageNames.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"
#include "engine/services/Services.h"

using namespace doctor_layout;
namespace act = engine::actions;

namespace {

// The two bounding boxes are compared as they come, with no conversion between spaces, so the tool
// and its target have to lie in the same coordinate space. A touching corner is enough; the tool's
// tip plays no part.
bool overlaps(const engine::Node& tool, const engine::Node& target) {
    return tool.getBoundingBox().intersectsRect(target.getBoundingBox());
}

bool overlaps(const engine::Node& tool, const engine::Rect& spot) { return tool.getBoundingBox().intersectsRect(spot); }

// An empty list passes, as std::all_of does, so a treatment's closing step relies on its targets
// having been created. The test gets a reference, which is why the list may not hold a null
// pointer.
template <typename Targets, typename Test>
bool all(const Targets& targets, Test test) {
    return std::all_of(targets.begin(), targets.end(), [&](const engine::Sprite* s) { return test(*s); });
}

// Numbering starts at 1: the syringe's pattern with a count of 5 gives the names ending in
// Tool1.png to Tool5.png, in playing order.
std::vector<std::string> frames(const char* pattern, int count) {
    std::vector<std::string> names;
    for (int frame = 1; frame <= count; ++frame) names.push_back(imageName(pattern, frame));
    return names;
}

}  // namespace

// Runs on a move of the held tool and passes the copy to that tool's treatment. The stethoscope is
// placed first because listenToChest tests the probe, which has to be at the new finger position
// by then.
void DoctorCare::onToolMoved(int index, engine::Sprite& copy) {
    if (index == Stethoscope) {
        // The stethoscope hangs from the finger and listens 50 above it.
        copy.setPosition(lastTouchPoint() + kStethoscopeFromFinger);
        // With the finger at (435, 500) the probe goes to (435, 550), inside the chest spot that
        // spans 435 to 455 by 543 to 563, while the copy itself hangs at (85, 280).
        probe_->setPosition(lastTouchPoint() + kProbeFromFinger);
    }
    switch (index) {
        case Spray: spray(copy); break;
        case Ointment: applyOintment(copy); break;
        case Tweezers: pluckThorns(copy); break;
        case Cloth: wipeMarks(copy); break;
        case BandAid: coverCuts(copy); break;
        case EyeDropper: dropIntoEyes(copy); break;
        case Syringe: inject(copy); break;
        case Thermometer: takeTemperature(copy); break;
        case Stethoscope: listenToChest(copy); break;
        case Medicine: giveMedicine(copy); break;
        case IcePack: coolBruise(copy); break;
        case XRay: scanLeg(copy); break;
        default: break;
    }
}

// --- page 1 ------------------------------------------------------------------------

void DoctorCare::spray(engine::Sprite& copy) {
    // One pimple per pick: the first untreated one the spray meets.
    for (engine::Sprite* pimple : pimples_) {
        // A pimple's opacity doubles as its treatment state: 255 untreated, 254 sprayed, 253
        // creamed. The steps are too small to see, but code that fades or tints a pimple would
        // change its state.
        if (pimple->getOpacity() != kUntreated || !overlaps(copy, *pimple)) continue;
        const engine::Size size = copy.getContentSize();
        // The nozzle is turned from a top-left measure into an offset from the copy's centre. For
        // a copy 100 wide and 200 high that is (30 - 50, 100 - 5) = (-20, 95).
        carryParticles(copy, kSprayParticles, {kNozzleX - size.width / 2, size.height / 2 - kNozzleBelowTop}, 0, true);
        // A zero id is not handed on, so a call that starts no sound leaves the tools' record of
        // the looping sound as it was.
        if (engine::SoundId id = playThrottled(shelf_, kSpraySound, kSpraySoundSeconds)) tools().setLoopingSound(id);
        HideAllArrowHint();
        HoldTouchOFF(kShortHold);
        // Marked at once, before the wait, so a further move over this pimple no longer finds it
        // untreated.
        pimple->setOpacity(kSprayed);
        pimple->setTexture(kSprayedImage);
        copy.setPosition(pimple->getPosition() + kBesidePimple);
        // Runs 1 s later, the same length as the hold asked for above. The sound is stopped first,
        // then the tool goes back, and after the last pimple the shelf moves on to the ointment.
        runAfter(background_, kSprayWaitSeconds, [this, pimple] {
            tools().stopLoopingSound();
            burstAt(pimple->getPosition());
            AppriciationSound(this);
            toolTouchEnd();
            // An exact match works because the ointment is lit just below, once all pimples are
            // sprayed. A pimple already creamed would stand at 253 and keep this test from
            // passing.
            if (!all(pimples_, [](const engine::Sprite& p) { return p.getOpacity() == kSprayed; })) return;
            thumbnail(Spray)->stopAllActions();
            thumbnail(Spray)->setOpacity(tool_marks::kDone);
            thumbnail(Ointment)->setOpacity(tool_marks::kPickable);
            hideAllHints();
            showTapHandAt(kOintmentSlot);
        });
        return;
    }
}

void DoctorCare::applyOintment(engine::Sprite& copy) {
    for (engine::Sprite* pimple : pimples_) {
        // Accepts a pimple at exactly 254, so an unsprayed one is passed over and one being
        // creamed is not started twice.
        if (pimple->getOpacity() != kSprayed || !overlaps(copy, *pimple)) continue;
        HideAllArrowHint();
        HoldTouchOFF(kShortHold);
        PlaySound(kCreamSound);
        // The new mark has to be set before the fade starts, since the fade then carries the
        // opacity from 253 down to 0.
        pimple->setOpacity(kCreamed);
        pimple->setTexture(kCreamedImage);
        pimple->runAction(act::sequence({act::fadeOut(kCreamFadeSeconds), act::callFunc([this, pimple] {
            burstAt(pimple->getPosition());
            AppriciationSound(this);
            toolTouchEnd();
            // Uses "at most 253" because finished pimples have faded to 0. With 0, 0, 0 and 254
            // one is still waiting for cream; with 0 in all four the ointment is done.
            if (!all(pimples_, [](const engine::Sprite& p) { return p.getOpacity() <= kCreamed; })) return;
            thumbnail(Ointment)->stopAllActions();
            thumbnail(Ointment)->setOpacity(tool_marks::kDone);
            hideAllHints();
            // The tweezers share the first page, so no page change is needed. They are lit after a
            // further second, together with the tray's entry, and the tap hand goes to slot 2 % 3
            // = 2, at (653, 170).
            runAfter(background_, kNextPageWaitSeconds, [this] {
                thumbnail(Tweezers)->setOpacity(tool_marks::kPickable);
                ToolEntry(tray_, kTrayIn, 0);
                showTapHandAt(kSlots[Tweezers % kToolsPerPage]);
            });
        })}));
        copy.setPosition(pimple->getPosition() + kBesidePimple);
        return;
    }
}

void DoctorCare::pluckThorns(engine::Sprite& copy) {
    // Every thorn the tweezers meet comes out; each runs its own trip to the tray.
    for (engine::Sprite* thorn : thorns_) {
        // Opacity 0 means plucked. The thorn sprite stays in the list, unseen, so pluckDone can
        // count it.
        if (thorn->getOpacity() != kUntreated || !overlaps(copy, *thorn)) continue;
        HideAllArrowHint();
        PlaySound(kPluckSound);
        HoldTouchOFF(kShortHold);
        thorn->setOpacity(0);
        copy.setTexture(kTweezersShut);
        engine::Sprite* tweezers = &copy;
        // The move and the wait take 0.4 s each, so pluckDone runs 0.8 s after the pluck, within
        // the 1 s hold. The removal comes last because pluckDone still changes the copy's texture.
        copy.runAction(act::sequence({act::moveTo(kTweezersMoveSeconds, kTweezersDropAt),
                                      act::delay(kTweezersWaitSeconds),
                                      act::callFunc([this, tweezers] { pluckDone(*tweezers); }), act::removeSelf()}));
    }
}

void DoctorCare::pluckDone(engine::Sprite& tweezers) {
    tweezers.setTexture(kTweezersOpen);
    // Dividing a 32-bit draw by 2^32 gives r from 0 up to but not including 1. A draw of half the
    // range gives r = 0.5 and x = 250.
    const double r = engine::rawRandom().next() / 4294967296.0;
    const float trayMiddle = tray_->getContentSize().height / 2;
    // The landed thorn is a new sprite and a child of the tray, so its position is in the tray's
    // space and it travels with the tray when that leaves. A tray 120 high puts it at y = 60 + 30
    // = 90.
    createSprite(tray_, kThornImage,
                 {kTrayThornFromX + static_cast<float>(kTrayThornSpan * r), trayMiddle + kTrayThornAboveMiddle});
    AppriciationSound(this);
    toolTouchEnd();
    burstAt(kPluckBurstAt);
    // Until the fifth thorn is out, the tweezers stay lit and the tray stays in place for the next
    // trip.
    if (!all(thorns_, [](const engine::Sprite& t) { return t.getOpacity() == 0; })) return;
    thumbnail(Tweezers)->stopAllActions();
    thumbnail(Tweezers)->setOpacity(tool_marks::kDone);
    thumbnail(Cloth)->setOpacity(tool_marks::kPickable);
    showTapHandAt(kSlots[Cloth % kToolsPerPage]);
    ToolExit(tray_, kTray.position, 0);
    hideAllHints();
    // Pages count from 0, so 1 brings the page with the cloth, which has been lit above and whose
    // slot is 3 % 3 = 0.
    setpanel(1);
}

// --- page 2 ------------------------------------------------------------------------

void DoctorCare::wipeMarks(engine::Sprite& copy) {
    for (engine::Sprite* mark : thornMarks_) {
        // One move can wipe several marks, and a cleared one is skipped, so its burst and praise
        // come once.
        if (mark->getOpacity() == 0 || !overlaps(copy, *mark)) continue;
        HideAllArrowHint();
        playThrottled(bodyParts_[0], kClothSound, kClothSoundSeconds);
        stepOpacity(*mark, -kClothStep);
        // A mark at 255 loses 2 a move and reaches 19 after 118 moves, where it is cleared
        // outright. The smallest value still stepped is 20, so the subtraction stays above 0.
        if (mark->getOpacity() > kClothCleanAt) continue;
        mark->setOpacity(0);
        burstAt(mark->getPosition());
        AppriciationSound(this);
        // Passes once, for the mark that was cleared last: marks later in the loop are then at 0
        // and skipped, so the page does not advance twice.
        if (!all(thornMarks_, [](const engine::Sprite& m) { return m.getOpacity() == 0; })) continue;
        toolTouchEnd();
        hideAllHints();
        advanceFrom(Cloth);
    }
}

void DoctorCare::coverCuts(engine::Sprite& copy) {
    // Walks by index because cut k is paired with arrow k. Just that arrow is hidden, and the
    // others go on pointing at the open cuts.
    for (std::size_t k = 0; k < cuts_.size(); ++k) {
        engine::Sprite* cut = cuts_[k];
        if (cut->getOpacity() != kUntreated || !overlaps(copy, *cut)) continue;
        if (HintAnimation* arrow = arrowHint(static_cast<int>(k))) arrow->HideArrowHint();
        // The covered mark has to differ from 255, or the next move would cover the same cut
        // again.
        cut->setOpacity(kCovered);
        cut->setTexture(kCoveredCutImage);
        PlaySound(kBandAidSound);
        burstAt(cut->getPosition());
        AppriciationSound(this);
        if (!all(cuts_, [](const engine::Sprite& c) { return c.getOpacity() == kCovered; })) continue;
        // The fade waits until all the cuts are covered, because it changes the very opacity the
        // test above compares. Fading them one by one would make an earlier cut fail that test.
        for (engine::Sprite* covered : cuts_) covered->runAction(act::fadeOut(kCutsFadeSeconds));
        toolTouchEnd();
        hideAllHints();
        advanceFrom(BandAid);
    }
}

void DoctorCare::dropIntoEyes(engine::Sprite& copy) {
    // Both eyes may be met in one move; only the first opens the popup.
    for (engine::Sprite* eye : redEyes_) {
        if (eye->getOpacity() != kUntreated || !overlaps(copy, *eye)) continue;
        HideAllArrowHint();
        PlaySound(kDropperSound);
        // The eye is marked before the popup opens. Unlike the cloth and the band-aid, this
        // treatment does not advance the shelf itself; the popup is opened with item 5, the eye
        // dropper's own number.
        eye->setOpacity(kEyeTreated);
        toolTouchEnd();
        if (mainHint()) mainHint()->HideHint();
        openPopup(engine::makeNode<EyeDropPopup>(), kEyeDropItem);
    }
}

// --- page 3 ------------------------------------------------------------------------

void DoctorCare::inject(engine::Sprite& copy) {
    // The mark's scale is its state here: at 0 the injection has been given. It is still above 0
    // while shrinking, so the hold of 3 s is kept longer than the 2 s shrink.
    if (injectionMark_->getScaleX() <= 0 || !overlaps(copy, *injectionMark_)) return;
    HideAllArrowHint();
    if (mainHint()) {
        mainHint()->HideArrowHint();
        mainHint()->HideHint();
    }
    copy.setPosition(kSyringeAt);
    HoldTouchOFF(kLongHold);
    PlaySound(kSyringeSound);
    // Five frames of 0.4 s last 2 s, the same as the shrink below, so the syringe empties as the
    // mark vanishes. Change one time and the other has to follow.
    copy.runAction(act::animateFrames(frames(kSyringeFrames, kFrameCount), kFrameSeconds));
    injectionMark_->runAction(act::sequence({act::scaleTo(kShrinkSeconds, 0.0f), act::callFunc([this] {
                                                 burstAt(injectionMark_->getPosition());
                                                 toolTouchEnd();
                                                 advanceFrom(Syringe);
                                             })}));
}

void DoctorCare::takeTemperature(engine::Sprite& copy) {
    // The mouth is a bare rectangle from (495, 571) to (515, 591) with no sprite behind it, so
    // there is no opacity or scale to tell that it has been treated.
    if (!overlaps(copy, spotBox(kMouthSpot))) return;
    HideAllArrowHint();
    if (mainHint()) mainHint()->HideArrowHint();
    copy.setPosition(kThermometerAt);
    HoldTouchOFF(kLongHold);
    PlaySound(kThermometerSound);
    // The frames end after 2 s, and the closing step below comes at 2.5 s, which leaves the last
    // reading in view for half a second.
    copy.runAction(act::animateFrames(frames(kThermometerFrames, kFrameCount), kFrameSeconds));
    // The injection mark, long shrunk away, keeps the time.
    runAfter(injectionMark_, kThermometerSeconds, [this] {
        burstAt(kMouthBurstAt);
        toolTouchEnd();
        advanceFrom(Thermometer);
    });
}

void DoctorCare::listenToChest(engine::Sprite& copy) {
    // Tests the probe and not the copy, whose picture hangs well to the lower left of the finger.
    if (!probe_->getBoundingBox().intersectsRect(spotBox(kChestSpot))) return;
    HideAllArrowHint();
    // The sound loops until told to stop, so its id is given to the tools, and the end of the
    // heartbeat below stops it from there.
    tools().setLoopingSound(playLooping(kHeartbeatSound));
    copy.setPosition(kStethoscopeAt);
    HoldTouchOFF(kLongHold);
    ToolEntry(heartMonitor_, kHeartMonitorIn, 0);
    // Two frames of 0.3 s, five times over, keep the monitor beating for 3 s. The closing step
    // further down has its own timer on the background and comes first, at 2.5 s.
    heartMonitor_->runAction(act::sequence(
        {act::repeat(act::animateFrames({kHeartFrames[0], kHeartFrames[1]}, kHeartFrameSeconds), kHeartBeats),
         act::callFunc([this] {
             tools().stopLoopingSound();
             ToolExit(heartMonitor_, kHeartMonitorOut, 0);
         })}));
    runAfter(background_, kStethoscopeSeconds, [this] {
        burstAt(kMouthBurstAt);
        toolTouchEnd();
        // The stethoscope is the last tool of its page, so the fourth page, number 3, is called
        // for directly and not through advanceFrom.
        setpanel(3);
    });
}

// --- page 4 ------------------------------------------------------------------------

void DoctorCare::giveMedicine(engine::Sprite& copy) {
    if (!overlaps(copy, spotBox(kMouthSpot))) return;
    hideAllHints();
    copy.setPosition(kMouthSpot);
    HoldTouchOFF(kLongHold);
    PlaySound(kMedicineSound);
    // Here the copy itself shrinks, as if swallowed, and its own action ends the treatment after 2
    // s, within the 3 s hold.
    copy.runAction(act::sequence({act::scaleTo(kShrinkSeconds, 0.0f), act::callFunc([this] {
                                      burstAt(kMouthBurstAt);
                                      toolTouchEnd();
                                      advanceFrom(Medicine);
                                  })}));
}

void DoctorCare::coolBruise(engine::Sprite& copy) {
    if (!overlaps(copy, *icePackMark_)) return;
    hideAllHints();
    copy.setPosition(icePackMark_->getPosition());
    HoldTouchOFF(kLongHold);
    PlaySound(kIcePackSound);
    // The mark shrinks under an ice pack that keeps its size. Scaling leaves the mark's position
    // unchanged, so the burst still lands on the bruise at the end.
    icePackMark_->runAction(act::sequence({act::scaleTo(kShrinkSeconds, 0.0f), act::callFunc([this] {
                                               burstAt(icePackMark_->getPosition());
                                               toolTouchEnd();
                                               advanceFrom(IcePack);
                                           })}));
}

void DoctorCare::scanLeg(engine::Sprite& copy) {
    if (!overlaps(copy, spotBox(kLegSpot))) return;
    hideAllHints();
    copy.setPosition(kLegSpot);
    tools().setLoopingSound(playLooping(kXRaySound));
    HoldTouchOFF(kLongHold);
    if (mainHint()) mainHint()->HideHint();

    const engine::Size size = copy.getContentSize();
    // Picture and ring are children of the copy and are placed in its space. A copy of 200 by 100
    // has its centre at (100, 50), which puts the ring at (30, 30). Their z of -1 draws them
    // behind the copy.
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    engine::SpritePtr picture = createSprite(&copy, kXRayPicture, centre, -1);
    engine::SpritePtr ring = createSprite(&copy, kXRayRing, centre + kRingFromCentre, -1);
    // Turns without end; it needs no stop of its own because the ring is the copy's child and goes
    // with it.
    ring->runAction(act::repeatForever(act::rotateBy(kRingTurnSeconds, 360)));
    // Fades of zero length switch the picture off and on at once, so a blink is 0.2 s hidden and
    // 0.2 s shown.
    const engine::ActionPtr blink = act::sequence(
        {act::fadeOut(0), act::delay(kXRayBlinkSeconds), act::fadeIn(0), act::delay(kXRayBlinkSeconds)});
    // Three blinks of 0.4 s and a tail of 1 s open the bone popup 2.2 s after the hit, still
    // within the 3 s hold.
    picture->runAction(act::sequence({act::repeat(blink, kXRayBlinks), act::delay(kXRayScanTailSeconds),
                                      act::callFunc([this] {
                                          std::shared_ptr<BonePopUp> bones = engine::makeNode<BonePopUp>();
                                          tools().stopLoopingSound();
                                          openPopup(bones, kBoneItem);
                                          // The copy, this picture's parent, goes with the put-back.
                                          toolTouchEnd();
                                          // The X-ray is the last tool, so it is put out here and
                                          // no other is lit.
                                          thumbnail(XRay)->stopAllActions();
                                          thumbnail(XRay)->setOpacity(tool_marks::kDone);
                                          if (mainHint()) mainHint()->HideHint();
                                      })}));
}

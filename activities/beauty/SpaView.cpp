/*
 * Runs the facial as a chain of tool steps: a move of the held tool goes through onToolMoved() to
 * the method for that tool, which changes its target and tests whether the step is complete. A
 * completed step usually calls ToolsEntry(), whose table row for the tool and phase offers the
 * next tool or moves on to another phase through onHandOverPhase() and setPanel(). The lemons and
 * the presser have no such row and do this themselves. Progress is kept mostly in the sprites:
 * opacity for masks, drops and pimples, visibility for lemon slices, tags for plucked hairs. Once
 * phase_ reaches 4, the panel is cleared and the salon replaces the scene.
 */
#include "activities/beauty/SpaView.h"

#include <algorithm>

#include "activities/beauty/Salon.h"
#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/BathToolPanel.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"

using namespace spa_layout;
namespace act = engine::actions;

namespace {

ActivitySetup spaSetup() {
    ActivitySetup setup;
    setup.mainHintZ = 80;
    setup.pickedTag = kUsedTag;
    return setup;
}

// A hand-over that makes a used tool pickable again clears its mark this way.
constexpr int kRearmedTag = -1;

// Opacity doubles as the progress mark of a target, so nothing else may change it on a finished
// pimple before press() has counted them all.
bool isDone(const engine::Sprite* target) { return target->getOpacity() == kTargetDone; }

}  // namespace

engine::ScenePtr SpaView::createScene() { return sceneWith<SpaView>(); }

SpaView::SpaView() : ActivityLayer(spaSetup()) {}

bool SpaView::init() {
    if (!ActivityLayer::init()) return false;
    addBackgroundAndPanels();
    addThumbnails();
    character_ = addSpaCharacter(*this, kClosedEyesAt, HeadTop::OverEyes);
    // The marks share z-order 0 with the character and must be added after it to be drawn over the
    // face.
    addFaceMarks();
    addClock();
    // Needs the plate and the thumbnails to exist already; with phase_ still 0 it offers the green
    // mask.
    setPanel();
    runAfter(mainHint(), kFirstHandDelaySeconds, [this] { showTapHand(GreenMask, kTools[GreenMask].handAbove); });
    return true;
}

void SpaView::addBackgroundAndPanels() {
    // The layer is raised by HeightAdjust, so this is the bottom edge in the layer's own space.
    // With a HeightAdjust of 100 the plate's y is 230 - 100 = 130, which ends up 230 above the
    // bottom.
    const float bottom = -HeightAdjust;
    background_ = addBackground(kBackground, kStartLockSeconds);

    probe_ = createSprite(this, kProbe.image, kProbe.position, kProbeZ).get();
    probe_->setScale(kProbeScale);

    const BathToolPanel panel = addBathToolPanel(*this, kPanelZ);
    upperPanel_ = panel.upper;
    lowerPanel_ = panel.lower;

    // Drawn before the thumbnails so that the lemons lie on it, not under it.
    plate_ = createSprite(this, kPlate.image, {kPlate.position.x, kPlate.position.y + bottom}, kPanelZ).get();
    plate_->setAnchorPoint({0.5f, 0});
    plate_->setScale(0);
}

void SpaView::addThumbnails() {
    // Tools are later looked up by their Tool number, so they are added in the order of kTools,
    // which has to match the enum.
    for (const ToolRow& row : kTools) {
        engine::SpritePtr thumb = createSprite(this, row.thumbnail, {row.x, row.heightAboveBottom - HeightAdjust}, kPanelZ);
        thumb->setAnchorPoint({0.5f, 0});
        thumb->setScale(0);
        ToolLook look;
        look.tapHandOffset = {0, row.handAbove};
        look.copyImage = row.copy;
        addTool(thumb, look);
    }
}

void SpaView::addFaceMarks() {
    // Creation order is stacking order here: dirt lies under the masks, and the masks under the
    // drops. Masks and drops start at opacity 0 because brushing, rinsing and wiping count with
    // that value, while the lemon slices use visibility, which placeLemon() tests.
    eyeDirt_ = createSprite(this, kEyeDirt.image, kEyeDirt.position, 0).get();
    noseDirt_ = createSprite(this, kNoseDirt.image, kNoseDirt.position, 0).get();
    blueMask_ = createSprite(this, kBlueMask.image, kBlueMask.position, 0).get();
    blueMask_->setOpacity(0);
    greenMask_ = createSprite(this, kGreenMask.image, kGreenMask.position, 0).get();
    greenMask_->setOpacity(0);
    drops_ = createSprite(this, kShowerDrops.image, kShowerDrops.position, 0).get();
    drops_->setOpacity(0);
    for (std::size_t i = 0; i < hairs_.size(); ++i) {
        hairs_[i] = createSprite(this, kStrayHairs[i].image, kStrayHairs[i].position, 0).get();
        hairs_[i]->setAnchorPoint(kHairAnchor);
    }
    leftSlice_ = createSprite(this, kLeftSlice.image, kLeftSlice.position, 0).get();
    leftSlice_->setVisible(false);
    rightSlice_ = createSprite(this, kRightSlice.image, kRightSlice.position, 0).get();
    rightSlice_->setVisible(false);
    for (std::size_t i = 0; i < pimples_.size(); ++i)
        pimples_[i] = createSprite(this, kPimpleImage, kPimples[i], kPimpleZ).get();
}

void SpaView::addClock() {
    clockPopup_ = createSprite(this, kClockPopup.image, kClockPopup.position, kClockPopupZ).get();
    clockPopup_->setScale(0);
    const engine::Size size = clockPopup_->getContentSize();
    // Face and hand are children of the popup, so their positions are in its space and scaling the
    // popup shows or hides the whole clock.
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    createSprite(clockPopup_, kClockFace, centre);
    clockHand_ = createSprite(clockPopup_, kClockHand, centre).get();
    clockHand_->setAnchorPoint(kClockHandAnchor);
}

// --- the panel ---------------------------------------------------------------------

void SpaView::setPanel() {
    // Hidden first in any case, so that leaving the lemons' phase removes the plate without a step
    // of its own.
    plate_->setScale(0);
    // Guards the index into kPhases: 0 to 3 have a row, 4 ends the scene, and other values are
    // logged and leave an empty panel.
    if (phase_ < 0 || phase_ >= kLastPhase) {
        showPhase({});
        if (phase_ == kLastPhase)
            endSpa();
        else
            engine::log("SpaView: no phase %d; the panel stays empty", phase_);
        return;
    }
    showPhase(kPhases[static_cast<std::size_t>(phase_)]);
    if (phase_ == kPlatePhase) {
        plate_->setScale(1);
        plate_->setOpacity(kPickable);
    }
}

void SpaView::endSpa() {
    // Stops whatever still animates on the thumbnails before the panel leaves.
    for (int index = 0; index < tools().count(); ++index) tool(index)->stopAllActions();
    upperPanel_->setOpacity(0);
    ToolExit(lowerPanel_, kPanelLeavesTo, 0);
    AddParticle(this, {384, 0}, false, true, kEndShowerZ, false);
    // Input stays locked until the salon has taken over.
    background_->runAction(act::sequence({act::delay(kSalonAfterSeconds), act::callFunc([] {
                                              goToNextPart(Salon::createScene(), kSalonFadeSeconds);
                                          })}));
    hideAllHints();
}

void SpaView::showTapHand(int toolIndex, float above, float delay) { showTapHandOver(toolIndex, {0, above}, delay); }

// --- hand-overs --------------------------------------------------------------------

void SpaView::ToolsEntry(int n) {
    // On the plate: the background's locks must not cut the hand-over short.
    if (const HandOverRow* row = findHandOver(kHandOvers, n, phase_)) runHandOver(*row, plate_);
}

void SpaView::onHandOverStep(const HandOverRow& row, HandOverStep step) {
    // Shower and towel are used in both mask phases. Their used mark is cleared just before their
    // next turn: the towel's once the shower is done, the shower's once the blue mask is done. In
    // the first phase the towel has not been used yet, so clearing changes nothing that matters.
    if (row.tool == Shower && step == HandOverStep::A) tool(Towel)->setTag(kRearmedTag);
    if (row.tool == BlueMask && step == HandOverStep::A) tool(BlueMask)->setTexture(kTools[BlueMask].thumbnail);
    if (row.tool == BlueMask && step == HandOverStep::B) tool(Shower)->setTag(kRearmedTag);
}

void SpaView::onHandOverPhase(int phase) {
    // Hand-over rows lead to phases 1, 2 and 3 this way; the last phase is set by press() instead.
    phase_ = phase;
    setPanel();
}

void SpaView::ShowHint(int n) {
    const auto arrowAt = [this](int layer, engine::Vec2 position) {
        // A layer without an arrow hint is skipped.
        if (HintAnimation* hint = arrowHint(layer)) hint->ShowArrowHint(position, 0, 0, 0);
    };
    switch (n) {
        case GreenMask:
        case Shower:
            // Both masks sit at (367, 749), so the blue one's position serves the green mask too,
            // in either phase: the arrow lands at (367, 929).
            arrowAt(1, kBlueMask.position + kMaskArrowAbove);
            break;
        case Towel:
            arrowAt(1, kShowerDrops.position + kTargetArrowAbove);
            break;
        case BlueMask:
            arrowAt(1, kBlueMask.position + kTargetArrowAbove);
            break;
        case LeftLemon:
            arrowAt(1, kLeftSlice.position + kTargetArrowAbove);
            break;
        case RightLemon:
            arrowAt(1, kRightSlice.position + kTargetArrowAbove);
            break;
        case Steamer:
            arrowAt(1, kSteamerArrow);
            break;
        case Tweezers:
            for (const ArrowRow& arrow : kTweezerArrows) arrowAt(arrow.layer, arrow.position);
            break;
        case Presser:
            // Arrow layers count from 1, so pimple 0 takes layer 1 and pimple 3 takes layer 4.
            for (std::size_t k = 0; k < kPimples.size(); ++k) arrowAt(static_cast<int>(k) + 1, kPimples[k]);
            break;
        default:
            break;
    }
}

// --- the pick and the drop ------------------------------------------------------------

void SpaView::onToolPicked(int index, engine::Sprite& copy) {
    ShowHint(index);
    copy.setRotation(kTools[static_cast<std::size_t>(index)].copyRotation);
    switch (index) {
        case Shower:
            // The loop is handed to the tool set, so the step that finishes can stop it without
            // keeping a handle here.
            tools().setLoopingSound(playLooping(kShowerSound));
            carryParticles(copy, kShowerParticles, kCarriedParticleFromCentre, -1, false);
            break;
        case BlueMask:
            tool(BlueMask)->setVisible(true);
            tool(BlueMask)->setTexture(kBlueMaskInUse);
            break;
        case Steamer:
            // The count belongs to one pick: a steamer put back after 69 moves starts again from
            // 0.
            steamCount_ = 0;
            tools().setLoopingSound(playLooping(kSteamSound));
            carryParticles(copy, kSteamParticles, kCarriedParticleFromCentre, -1, false);
            break;
        default:
            break;
    }
}

void SpaView::onToolReturned(int index) {
    // Undoes the texture change of the pick when the brush goes back; after a finished mask, step
    // A of the hand-over restores it as well.
    if (index == BlueMask) tool(BlueMask)->setTexture(kTools[BlueMask].thumbnail);
}

void SpaView::onToolMoved(int index, engine::Sprite& copy) {
    switch (index) {
        case GreenMask:
            brushMask(GreenMask, *greenMask_, copy.getPosition());
            break;
        case BlueMask: {
            const engine::Rect box = copy.getBoundingBox();
            // The blue brush touches at the middle of its box, 20 below the top edge, and not at
            // its position as the green one does. A box from x 300 to 400 with its top at 800
            // gives (350, 780).
            brushMask(BlueMask, *blueMask_, {box.getMidX(), box.getMaxY() - 20});
            break;
        }
        case Shower:
            rinse(copy);
            break;
        case Towel:
            wipe(copy);
            break;
        case LeftLemon:
            placeLemon(copy, *leftSlice_);
            break;
        case RightLemon:
            placeLemon(copy, *rightSlice_);
            break;
        case Steamer:
            steam(copy);
            break;
        case Tweezers:
            pluck(copy);
            break;
        case Presser:
            press();
            break;
        default:
            break;
    }
}

// --- the face steps ----------------------------------------------------------------

void SpaView::brushMask(int toolIndex, engine::Sprite& mask, engine::Vec2 hitPoint) {
    // A mask at 255 is finished, so later moves cannot complete it and start its hand-over a
    // second time.
    if (!mask.getBoundingBox().containsPoint(hitPoint) || mask.getOpacity() >= 255) return;
    stepOpacity(mask, +1);
    playThrottled(&mask, kRubSound, kRubSoundSeconds);
    HideAllArrowHint();
    // The last faint difference is skipped: at 240 brushing goes on, at 241 the mask jumps to 255
    // and the step is complete.
    if (mask.getOpacity() < kMaskDoneAt) return;
    mask.setOpacity(255);
    engine::logDebug("Done");
    finishFaceStep(toolIndex, mask.getPosition());
}

void SpaView::rinse(engine::Sprite& copy) {
    engine::Sprite& mask = rinseTarget();
    // Opacity 0 means there is nothing left to rinse, which also keeps a finished rinse from
    // completing twice.
    if (!mask.getBoundingBox().containsPoint(copy.getPosition()) || mask.getOpacity() == 0) return;
    stepOpacity(mask, -1);
    HideAllArrowHint();
    // The reverse of brushing: 15 still needs another move, while 14 or less is set to 0 and
    // completes the step.
    if (mask.getOpacity() > kRinsedAt) return;
    mask.setOpacity(0);
    tools().stopLoopingSound();
    noseDirt_->setOpacity(0);
    finishFaceStep(Shower, mask.getPosition());
    tool(Shower)->setVisible(true);
    // The drops are the towel's target, and wipe() ignores them while their opacity is 0. This
    // fade is what makes the next step possible, in both mask phases.
    drops_->runAction(act::fadeIn(kDropsFadeInSeconds));
}

void SpaView::wipe(engine::Sprite& copy) {
    if (!drops_->getBoundingBox().containsPoint(copy.getPosition()) || drops_->getOpacity() == 0) return;
    // The towel's sound waits on the green mask, as the rub's does.
    playThrottled(greenMask_, kTowelSound, kTowelSoundSeconds);
    stepOpacity(*drops_, -1);
    HideAllArrowHint();
    // Same threshold as the rinse; setting the drops to 0 afterwards also readies them for the
    // fade-in of the second shower.
    if (drops_->getOpacity() > kRinsedAt) return;
    drops_->setOpacity(0);
    tools().stopLoopingSound();
    finishFaceStep(Towel, drops_->getPosition());
    tool(Towel)->setVisible(true);
}

void SpaView::finishFaceStep(int toolIndex, engine::Vec2 burstAt) {
    toolCompleteFeedback(burstAt, kFaceStepBurstZ);
    tools().release();
    Touch_Method(kFinishLockSeconds);
    // The 2 s lock outlasts this 1 s wait, so the hand-over begins with input still locked and
    // then brings its own lock. The phase is read when the wait ends: the towel in phase 0 leads
    // to phase 1, and in phase 1 it falls to the row that leads to phase 2.
    runAfter(plate_, kHandOverAfterSeconds, [this, toolIndex] { ToolsEntry(toolIndex); });
}

// --- lemons and the clock -------------------------------------------------------------

void SpaView::placeLemon(engine::Sprite& copy, engine::Sprite& slice) {
    // A visible slice is already in place. The copy's box has to cover the slice's position;
    // merely touching the slice's edge is not enough.
    if (slice.isVisible() || !copy.getBoundingBox().containsPoint(slice.getPosition())) return;
    HideAllArrowHint();
    slice.setVisible(true);
    toolCompleteFeedback(slice.getPosition(), kLemonBurstZ);
    tools().release();
    // Blinking changes only opacity, so it cannot bring the closed eyes back; they stay hidden
    // until lemonClockDone().
    character_.closedEyes->setVisible(false);
    // The lemons may be placed in either order, and whichever comes second starts the clock.
    if (leftSlice_->isVisible() && rightSlice_->isVisible()) startLemonClock();
}

void SpaView::startLemonClock() {
    Touch_Method(kClockLockSeconds);
    // Opening, running and closing take 0.2 + 5 + 0.2 s, so lemonClockDone() runs 5.4 s after the
    // start.
    clockPopup_->runAction(act::sequence({
        act::scaleTo(kClockPopSeconds, 1.0f),
        act::callFunc([this] {
            // The turn runs on the hand itself and the sequence does not wait for it. The delay
            // that follows must therefore last as long as the turn, or the sound and the popup
            // would end at the wrong moment.
            clockHand_->runAction(act::rotateBy(kClockRunSeconds, 360));
            tools().setLoopingSound(playLooping(kClockSound));
        }),
        act::delay(kClockRunSeconds),
        act::callFunc([this] { tools().stopLoopingSound(); }),
        act::scaleTo(kClockPopSeconds, 0.0f),
        act::callFunc([this] { lemonClockDone(); }),
    }));
}

void SpaView::lemonClockDone() {
    leftSlice_->setVisible(false);
    rightSlice_->setVisible(false);
    character_.closedEyes->setVisible(true);
    // The hand-over table has no row for the lemons, so the marking of finished tools and the
    // offer of the steamer happen here.
    for (int lemon : {LeftLemon, RightLemon}) {
        tool(lemon)->setVisible(true);
        tool(lemon)->setOpacity(kDone);
    }
    tool(Steamer)->setOpacity(kPickable);
    AddParticle(this, noseDirt_->getPosition(), false, true, kClockBurstZ, true);
    showTapHand(Steamer, kTools[Steamer].handAbove);
}

// --- steamer, tweezers, presser --------------------------------------------------------

void SpaView::steam(engine::Sprite& copy) {
    // Only moves that overlap the body sprite count; moves elsewhere leave the count as it is.
    if (copy.getBoundingBox().intersectsRect(steamTarget()->getBoundingBox())) {
        hideAllHints();
        ++steamCount_;
    }
    // The 69th counted move returns here, and the 70th goes on to finish the step.
    if (steamCount_ != kSteamMoves) return;
    tools().stopLoopingSound();
    copy.stopAllActions();
    // The other steps drop their copy with release(). Here the copy is taken over instead, because
    // it still has to run the closing sequence, which ends by removing it.
    engine::SpritePtr held = tools().letGo();
    held->runAction(act::sequence({act::delay(0), act::callFunc([this] {
                                       AppriciationSound(this);
                                       AddParticle(this, steamTarget()->getPosition(), false, true, kSmallBurstZ, true);
                                       ToolsEntry(Steamer);
                                   }),
                                   act::removeSelf()}));
}

engine::Vec2 SpaView::tweezerTip(const engine::Sprite& copy) {
    // From the unrotated size: the 45 degree turn of the copy is not taken into account.
    const engine::Size size = copy.getContentSize();
    // The tip is 30 right of the left edge and 20 above the upper edge. A 100 by 80 copy at (300,
    // 400) has it at (280, 460).
    const engine::Vec2 at = copy.getPosition();
    return {at.x - size.width / 2 + kTweezerTipFromCorner.x, at.y + size.height / 2 + kTweezerTipFromCorner.y};
}

void SpaView::pluck(engine::Sprite& copy) {
    const engine::Vec2 tip = tweezerTip(copy);
    for (engine::Sprite* hair : hairs_) {
        // The copy's frame animation paces plucking to one hair at a time.
        if (hair->getOpacity() != 255 || copy.isBusy() || !hair->getBoundingBox().containsPoint(tip)) continue;
        hideAllHints();
        // The opacity goes on to fade to 0, so the lasting record of a plucked hair is its tag,
        // which the count below relies on.
        hair->setTag(kPluckedTag);
        PlaySound(kPluckSound);
        copy.runAction(act::animateFrames({kPluckFrames[0], kPluckFrames[1]}, kPluckFrameSeconds));
        hair->setOpacity(kTargetDone);
        // The turn runs alongside the fall and the fade that follows it, so the hair is gone after
        // 0.9 + 0.2 = 1.1 s.
        hair->runAction(act::spawn({act::rotateBy(kHairTurnSeconds, 360),
                                    act::sequence({act::moveBy(kHairFallSeconds, kHairFall),
                                                   act::fadeTo(kHairFadeSeconds, 0)})}));
    }
    const auto plucked = std::count_if(hairs_.begin(), hairs_.end(),
                                       [](const engine::Sprite* hair) { return hair->getTag() == kPluckedTag; });
    // Moves that leave fewer than five hairs plucked end here.
    if (plucked != kHairsToPluck) return;
    if (mainHint()) {
        mainHint()->HideArrowHint();
        mainHint()->HideHint();
    }
    tools().release();
    // The hair left over goes with the plucked ones.
    for (engine::Sprite* hair : hairs_) hair->setOpacity(0);
    toolCompleteFeedback(steamTarget()->getPosition(), kSmallBurstZ);
    // The hand-over starts at once, without the 1 s wait of the face steps, and its row leads to
    // phase 3.
    ToolsEntry(Tweezers);
}

void SpaView::press() {
    // The hit test uses the hidden probe and not the copy: a touch at (300, 500) puts it at (250,
    // 550). It must be moved before its box is read.
    probe_->setPosition(lastTouchPoint() + kProbeFromTouch);
    const engine::Rect probeBox = probe_->getBoundingBox();
    for (engine::Sprite* pimple : pimples_) {
        // Pimples already pressed no longer have opacity 255 and are passed over; one move can
        // press several if the probe overlaps them.
        if (pimple->getOpacity() != 255 || !pimple->getBoundingBox().intersectsRect(probeBox)) continue;
        PlaySound(kPimpleSound);
        HideAllArrowHint();
        pimple->setOpacity(kTargetDone);
        toolCompleteFeedback(pimple->getPosition(), kSmallBurstZ);
        pimple->runAction(act::scaleTo(kPimpleShrinkSeconds, 0.0f));
    }
    // Shrinking changes only the scale, so the opacity mark holds and pimples pressed on earlier
    // moves still count.
    if (!std::all_of(pimples_.begin(), pimples_.end(), isDone)) return;
    tools().release();
    tool(Presser)->stopAllActions();
    tool(Presser)->setOpacity(kDone);
    hideAllHints();
    // The presser has no hand-over row, so the phase is advanced here; setPanel() then finds the
    // last phase and calls endSpa().
    phase_ = kLastPhase;
    setPanel();
}

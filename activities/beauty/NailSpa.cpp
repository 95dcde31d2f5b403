/*
 * Runs the nail spa as a chain of tools in which finishing one offers the next. A drag reaches
 * onToolMoved, which tests the carried copy against sprites whose opacity doubles as their state:
 * work left or done. The progress bar is more than display, since spray and afterCut read its
 * percentage to learn whether the tool has finished, so it must be emptied between tools. handOver
 * then finds the row for the finished tool, and onHandOverStep swaps the thumbnails and brings the
 * bar back.
 */
#include "activities/beauty/NailSpa.h"

#include "activities/beauty/NailSpaPopUp1.h"
#include "core/EffectHelpers.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/HitTests.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"
#include "engine/services/Services.h"

using namespace nail_spa_layout;
namespace act = engine::actions;

namespace {

ActivitySetup nailSpaSetup() {
    ActivitySetup setup;
    setup.mainHintZ = 80;
    setup.pickedTag = kUsedTag;
    return setup;
}

// The hands and their hair are drawn for the chosen character.
engine::SpritePtr place(engine::Node* parent, const Placement& where) {
    // The text behind c_str() lives only until this statement ends. Keeping the braced value in a
    // variable for later use would leave its image pointer dangling.
    return addPlaced(*parent, {.image = characterImage(where.image).c_str(), .position = where.position, .z = where.z});
}

// The germs fidget, each with its own random pace drawn once.
engine::ActionPtr germIdle(GermIdle idle) {
    // With r and r2 both 0.5, Spin turns once in 2 s and rests for 3 s, while Pulse waits 1.5 s
    // before each beat. Pulse leaves r2 unused.
    const double r = engine::random().uniformReal();
    const double r2 = engine::random().uniformReal();
    if (idle == GermIdle::Spin)
        return act::repeatForever(act::sequence({act::rotateBy(1 + 2 * r, 360), act::delay(2 + 2 * r2)}));
    std::vector<engine::ActionPtr> steps{act::delay(1 + r), act::scaleTo(0.1, 1.1f), act::scaleTo(0.1, 1.0f)};
    if (idle == GermIdle::PulseThenSpin) {
        steps.push_back(act::delay(1 + 2 * r2));
        steps.push_back(act::rotateBy(0.2, 360));
    }
    return act::repeatForever(act::sequence(std::move(steps)));
}

}  // namespace

engine::ScenePtr NailSpa::createScene() { return sceneWith<NailSpa>(); }

NailSpa::NailSpa() : ActivityLayer(nailSpaSetup()) {}

bool NailSpa::init() {
    if (!ActivityLayer::init()) return false;
    addBackgroundAndDesk();
    addHands();
    addGerms();
    addToolPanel();
    character_ = addSpaCharacter(*this, kClosedEyesAt, HeadTop::UnderEyes, kClosedEyesImage);
    addProgressBar();
    showTapHandOver(Spray);
    return true;
}

// --- layout ----------------------------------------------------------------------------

void NailSpa::addBackgroundAndDesk() {
    background_ = addBackground(kBackground, kStartLockSeconds);
    desk_ = place(this, kDesk).get();
    desk_->setAnchorPoint({0.5f, 0});
}

void NailSpa::addHands() {
    for (int side = LeftHand; side < HandCount; ++side) {
        const HandRow& row = kHands[static_cast<std::size_t>(side)];
        // Desk, hand and hair share z 2, so the order of adding decides what covers what: the hand
        // lies on the desk and the hair on the hand.
        place(this, row.hand);
        hair_[side] = place(this, row.hair).get();
        place(this, row.dirt);
        wetness_[side] = place(this, row.wetness).get();
        // Opacity 0 also means there is nothing to wipe, so the towel finds no work until the
        // spray has wetted a hand.
        wetness_[side]->setOpacity(0);
        nails_[side] = place(this, row.nail).get();
    }
}

void NailSpa::addGerms() {
    for (int index = 0; index < kGermCount; ++index) {
        const GermRow& row = kGerms[static_cast<std::size_t>(index)];
        engine::Sprite* germ = createSprite(this, row.image, row.position, kGermZ).get();
        germ->runAction(germIdle(row.idle));
        // The index has to follow kGerms, because handOfGerm takes 0 to 2 as the left hand and 3
        // to 5 as the right.
        germs_[static_cast<std::size_t>(index)] = germ;
    }
}

void NailSpa::addToolPanel() {
    auto panel = engine::Layer::create();
    addChild(panel, kPanelLayerZ);
    panelLayer_ = panel.get();
    place(panelLayer_, kPanel)->setScaleX(kPanelScaleX);
    for (const ToolRow& row : kTools) createSprite(panelLayer_, kSlotBacking, {row.x, kSlotBackingY}, kSlotBackingZ);
    for (const ToolRow& row : kTools) {
        engine::SpritePtr thumb = createSprite(panelLayer_, row.thumbnail, {row.x, kThumbnailY}, kThumbnailZ);
        thumb->setAnchorPoint({0.5f, 0});
        ToolLook look;
        look.tapHandOffset = {0, kHandAboveThumbnail};
        look.copyZ = kCopyZ;
        look.copyImage = row.copy;
        // The number returned is compared with the Tool values, so the rows of kTools must stay in
        // the order of that enum.
        const int tool = addTool(thumb, look);
        thumb->setOpacity(tool == Spray ? kPickable : kDone);
    }
}

void NailSpa::addProgressBar() {
    progressFrame_ = place(this, kProgressFrame).get();
    auto bar = engine::ProgressBar::create(engine::Sprite::create(kProgressBarImage));
    const engine::Size frame = progressFrame_->getContentSize();
    bar->setPosition({frame.width / 2, frame.height / 2});
    // The midpoint at the bottom and a change rate of 0 across and 1 up make the bar grow upward
    // at full width.
    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(0);
    progressFrame_->addChild(bar);
    progressBar_ = bar.get();
    // The frame was created off the left edge at x = -730 and slides in to x = 70.
    ToolEntry(progressFrame_, kProgressFrameIn, 0);
}

// --- hints -------------------------------------------------------------------------------

void NailSpa::ShowHint(int n) {
    // What the tool still has to do, and how far above it the arrow stands.
    std::vector<engine::Sprite*> targets;
    float above = kArrowAboveTarget;
    if (n == Spray) {
        above = kArrowAboveGerm;
        for (engine::Sprite* germ : germs_)
            if (germ->getOpacity() == kTargetToDo) targets.push_back(germ);
    } else if (n == Towel || n == HairRemover) {
        // Wiped sprites are done at 0 and may stand at any value in between, so anything above 0
        // still gets an arrow. Germs and nails have only two states and are compared with
        // kTargetToDo.
        for (engine::Sprite* sprite : n == Towel ? wetness_ : hair_)
            if (sprite->getOpacity() != 0) targets.push_back(sprite);
    } else if (n == Clippers) {
        for (engine::Sprite* nail : nails_)
            if (nail->getOpacity() == kTargetToDo) targets.push_back(nail);
    }
    // Arrows are handed out from index 0. A target without an arrow is passed over, and for
    // Manicure the list is empty, so nothing shows.
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (HintAnimation* arrow = arrowHint(static_cast<int>(i)))
            arrow->ShowArrowHint(targets[i]->getPosition() + engine::Vec2{0, above}, 0, 0, 0);
}

// --- the pick ------------------------------------------------------------------------------

void NailSpa::onToolPicked(int index, engine::Sprite& copy) {
    ShowHint(index);
    if (index == Spray) {
        carryParticles(copy, kSprayParticles, kSprayFromCentre, kSprayParticleZ, true);
    } else if (index == Clippers) {
        copy.runAction(act::repeatForever(act::animateFrames({kClipperFrames[0], kClipperFrames[1]}, kClipperFrameSeconds)));
    } else if (index == Manicure) {
        // This slot has no drag: the pick itself starts the change of scene. The touch lock lasts
        // 1 s, as long as the fade.
        copy.setPosition(kUnseenCopyAt);
        Touch_Method(kManicureLockSeconds);
        goToNextPart(NailSpaPopUp1::createScene(), kManicureFadeSeconds);
    }
}

// --- the drag ------------------------------------------------------------------------------

void NailSpa::onToolMoved(int index, engine::Sprite& copy) {
    if (index == Spray) spray(copy);
    if (index == Towel) wipe(wetness_, kTowelWipe, copy, Towel);
    if (index == HairRemover) wipe(hair_, kHairWipe, copy, HairRemover);
    if (index == Clippers) clip(copy);
}

void NailSpa::spray(engine::Sprite& copy) {
    for (int index = 0; index < kGermCount; ++index) {
        engine::Sprite& target = *germ(index);
        // The copy's own pause paces the spray: one germ per 0.3 s, however fast the sweep.
        if (copy.isBusy() || target.getOpacity() != kTargetToDo || !boxesMeet(copy, target)) continue;
        // The pause starts at once and makes the copy busy for the rest of this loop too, so a
        // copy lying over two germs kills only the one with the lower index.
        copy.runAction(act::delay(kSprayPaceSeconds));
        hideAllHints();
        PlaySound(kSpraySound);
        stepOpacity(*wetness(handOfGerm(index)), kWetnessPerGerm);
        killGerm(index);
        addToBar(kBarPerGerm);
        // Five germs give 82.5 and the sixth gives 99, the first value above 97. The bar never
        // reaches 100 by adding, which is why it is set to 100 below.
        if (progressBar_->getPercentage() <= kSprayDoneAbove) return;

        // Three germs add only 3 x 70 = 210 to a hand, so both are brought to full here and the
        // towel starts from 255 on each.
        for (engine::Sprite* wet : wetness_) wet->setOpacity(255);
        AppriciationSound(this);
        progressBar_->setPercentage(100);
        toolTouchEnd();
        hideAllHints();
        thumbnail(Spray)->setOpacity(kDone);
        handOver(Spray);
        return;
    }
}

void NailSpa::killGerm(int index) {
    engine::Sprite& target = *germ(index);
    // The idle action repeats forever and would fight the shrinking over scale, so it has to stop
    // first.
    target.stopAllActions();
    // Marked done before the one-second animation, so neither spray nor ShowHint picks a dying
    // germ again. The sprite stays in the scene at scale 0 and germs_ keeps a usable pointer.
    target.setOpacity(kTargetDone);
    target.runAction(act::sequence({act::scaleTo(0.1, 1.2f), act::scaleTo(0.1, 1.0f),
                                    act::callFunc([] { PlaySound(kGermKillSound); }), act::scaleTo(0.8, 0.0f)}));
}

void NailSpa::wipe(const Pair& pair, const Wipe& how, engine::Sprite& copy, int tool) {
    bool wiped = false;
    for (engine::Sprite* target : pair) {
        if (target->getOpacity() == 0 || !boxesMeet(copy, *target)) continue;
        wiped = true;
        hideAllHints();
        stepOpacity(*target, kWipePerMove);
        // A throttled call gives no id, and the sound remembered from the earlier call is then
        // left in place.
        if (engine::SoundId id = playThrottled(desk_, how.sound, how.soundThrottleSeconds)) tools().setLoopingSound(id);
        // Below 20, not at 0: from 255 the steps of 2 pass 21, 19 and would never land on 0.
        if (target->getOpacity() < kWipedBelow) {
            // From 255 the 118th step gives 19 and snaps to 0. That exact 0 is what the checks for
            // remaining work and for the finish rely on.
            target->setOpacity(0);
            addToBar(kBarPerWipe);
            AddParticle(this, target->getPosition(), false, true, kBurstZ, true);
        }
    }
    // Requiring a hit in this very call makes the hand-over happen once: later moves skip sprites
    // at 0 and leave wiped false. It also keeps a dry pair from counting as finished.
    if (!wiped || pair[LeftHand]->getOpacity() != 0 || pair[RightHand]->getOpacity() != 0) return;
    toolTouchEnd();
    hideAllHints();
    handOver(tool);
}

void NailSpa::clip(engine::Sprite& copy) {
    // The left nail first, whatever else the copy touches.
    for (int side = LeftHand; side < HandCount; ++side) {
        engine::Sprite& target = *nails_[side];
        if (target.getOpacity() != kTargetToDo || !boxesMeet(copy, target)) continue;
        hideAllHints();
        target.setTexture(kCutNailImage);
        // Done before the animation starts, so a further move cannot cut the same nail twice.
        target.setOpacity(kTargetDone);
        addToBar(kBarPerNail);
        tools().setLoopingSound(playLooping(kCutSound));
        Touch_Method(kCutLockSeconds);
        const auto hand = static_cast<Hand>(side);
        // The copy snaps to the nail and swings 50 left and back five times: 5 x (0.2 + 0.2) = 2
        // s, the same as kCutLockSeconds, so the two should change together. The copy has to last
        // until the end, since afterCut is the last step of its own action.
        copy.runAction(act::sequence({
            act::place(target.getPosition()),
            act::repeat(act::sequence({act::moveBy(kWiggleSeconds, {-kWiggleBy.x, -kWiggleBy.y}),
                                       act::moveBy(kWiggleSeconds, kWiggleBy)}),
                        kWiggles),
            act::callFunc([this, hand] { afterCut(hand); }),
        }));
        return;
    }
}

void NailSpa::afterCut(Hand hand) {
    tools().stopLoopingSound();
    AddParticle(this, nail(hand)->getPosition(), false, true, kBurstZ, true);
    // The drag ends after each nail, so the second one needs a new pick, which also points the
    // arrow at the nail still left.
    toolTouchEnd();
    // The first nail leaves the bar at 50 and returns here; the second makes 100. This holds only
    // because the bar was emptied after the hair remover.
    if (progressBar_->getPercentage() <= kBothNailsAbove) return;
    if (mainHint()) mainHint()->HideHint();
    thumbnail(Clippers)->stopAllActions();
    thumbnail(Clippers)->setOpacity(kDone);
    ToolExit(progressFrame_, kProgressFrameOutAfterClippers, 0);
    handOver(Clippers);
}

// --- hand-overs --------------------------------------------------------------------------

void NailSpa::handOver(int done) {
    // Manicure has no row, so nothing would follow it.
    if (const HandOverRow* row = findHandOver(kHandOvers, done, 0)) runHandOver(*row, handOverRunner(done));
}

engine::Node* NailSpa::handOverRunner(int done) const { return handedOverOnTheDesk(done) ? desk_ : background_; }

void NailSpa::onHandOverStep(const HandOverRow& row, HandOverStep step) {
    // afterCut has already sent the frame away and dimmed the thumbnail, and no bar is needed for
    // the manicure slot.
    if (row.tool == Clippers) return;
    if (step == HandOverStep::A) {
        ToolExit(progressFrame_, kProgressFrameOut, 0);
        thumbnail(row.tool)->stopAllActions();
        return;
    }
    engine::Sprite* next = thumbnail(row.handTool);
    next->stopAllActions();
    next->setOpacity(kPickable);
    // The same runner carries this pause, so after the spray the background's lock covers it too:
    // 1 s to the offer plus 0.5 s, 1.5 s in all. After the towel the frame returns at 1.8 s, on
    // the desk.
    runAfter(handOverRunner(row.tool), frameBackAfter(row.tool), [this] {
        ToolEntry(progressFrame_, kProgressFrameIn, 0);
        progressBar_->setPercentage(0);
    });
}

// The shares of 16.5 and 50 are exact as floats, so the sums compared with the thresholds do not
// drift.
void NailSpa::addToBar(float percent) { progressBar_->setPercentage(progressBar_->getPercentage() + percent); }

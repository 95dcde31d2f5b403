/*
 * Runs a hair salon level as a chain of opacity cross-fades between four hair sprites. Picking a
 * tool prepares its copy and the hair colours, each move that counts shifts opacity from one
 * sprite to another, and the tool is finished once the fading sprite is nearly gone. Finishing
 * then offers what comes next: the dryer and sprays go through ToolsEntry, the scissors and first
 * product through offerNextProduct, and the second product ends the level. phase_ selects the
 * tools setPanel shows, while the overlay sprite's tint carries the chosen dye from the spray to
 * the later tools.
 */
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

using namespace salon_layout;
namespace act = engine::actions;

namespace {

ActivitySetup salonSetup() {
    ActivitySetup setup;
    setup.mainHintZ = 80;
    setup.pickedTag = kUsedTag;
    return setup;
}

bool isSpray(int tool) { return tool >= FirstSpray && tool <= LastSpray; }

// Which sprites a tool cross-fades; null for the colour button.
const CrossFade* crossFadeOf(int tool) {
    if (tool == Dryer) return &kDryerFade;
    if (isSpray(tool)) return &kSprayFade;
    if (tool == Scissors) return &kScissorsFade;
    if (tool == FirstProduct) return &kFirstProductFade;
    if (tool == SecondProduct) return &kSecondProductFade;
    return nullptr;
}

}  // namespace

engine::ScenePtr Salon::createScene() { return sceneWith<Salon>(); }

Salon::Salon() : ActivityLayer(salonSetup()) {}

bool Salon::init() {
    if (!ActivityLayer::init()) return false;
    addBackgroundAndPanels();
    addThumbnails();
    character_ = addSpaCharacter(*this, kClosedEyesAt, HeadTop::UnderEyes);
    addHair();
    setPanel();
    showTapHandOver(Dryer, {0, kHandAboveThumbnail});
    return true;
}

void Salon::addBackgroundAndPanels() {
    background_ = addBackground(kBackground, kStartLockSeconds);
    upperPanel_ = addUpperBathPanel(*this, kPanelZ);

    // The lower panel and every thumbnail travel together when the level ends.
    auto panel = engine::Layer::create();
    addChild(panel, kPanelZ);
    panelLayer_ = panel.get();
    lowerPanel_ = addLowerBathPanel(*panelLayer_, kPanelZ);
}

void Salon::addThumbnails() {
    // kTools follows the order of the Tool enum, and addTool is given no index, so rows must be
    // added in that order for thumbnail(tool) to match.
    for (const ToolRow& row : kTools) {
        engine::SpritePtr thumb =
            createSprite(panelLayer_, row.thumbnail, {row.x, kThumbnailHeightAboveBottom - HeightAdjust}, kPanelZ);
        thumb->setAnchorPoint({0.5f, 0});
        thumb->setScale(0);
        thumb->setOpacity(kThumbnailStartOpacity);
        thumb->setColor(row.tint);
        ToolLook look;
        look.tapHandOffset = {0, kHandAboveAfterDrop};
        look.button = row.copy == nullptr;
        if (row.copy) look.copyImage = row.copy;
        addTool(thumb, look);
    }
}

void Salon::addHair() {
    for (std::size_t i = 0; i < hair_.size(); ++i) {
        hair_[i] = createSprite(this, kHairImages[i], kHairPosition, 0).get();
        hair_[i]->setColor(kHairStartTint);
        hair_[i]->setOpacity(static_cast<std::uint8_t>(kHairStartOpacity[i]));
    }
}

// --- panel and hand-overs -------------------------------------------------------------

void Salon::setPanel() {
    // Valid phases are 0 to 2; any other value shows an empty panel instead of indexing past
    // kPhases.
    if (phase_ < 0 || phase_ >= static_cast<int>(kPhases.size())) {
        showPhase({});
        engine::log("Salon: no phase %d; the panel stays empty", phase_);
        return;
    }
    const PhaseSlots slots = kPhases[static_cast<std::size_t>(phase_)];
    showPhase(slots);
    // Phase 0 is left out because init places the dryer's hand itself. front() needs a phase with
    // at least one slot: phase 1 gives FirstSpray, phase 2 the scissors.
    if (phase_ >= kFirstPhaseWithHand)
        showTapHandOver(slots.front().tool, {0, kHandAboveThumbnail}, kPhaseHandDelaySeconds);
}

void Salon::ToolsEntry(int n) {
    // Rows exist only for Dryer and FirstSpray. The spray row moves on to phase 2, which arrives
    // through onHandOverPhase.
    if (const HandOverRow* row = findHandOver(kHandOvers, n, phase_)) runHandOver(*row, background_);
}

void Salon::onHandOverPhase(int phase) {
    phase_ = phase;
    setPanel();
}

// --- the pick ----------------------------------------------------------------------------

void Salon::onToolTapped(int index) {
    if (index != ColourButton) return;
    phase_ = 1;
    setPanel();
}

void Salon::onToolPicked(int index, engine::Sprite& copy) {
    if (mainHint()) mainHint()->ShowArrowHint(hair(HairOne)->getPosition(), 0, kArrowDelaySeconds, 0);
    if (index == Dryer) {
        tools().setLoopingSound(playLooping(kBlowerSound));
        carryParticles(copy, kBlowerParticles, kBlowerFromCentre, kCarriedParticleZ, true);
    } else if (isSpray(index)) {
        copy.setColor(thumbnail(index)->getColor());
        checkColour(*thumbnail(index));
        carryParticles(copy, kSprayParticles, kSprayFromCentre, kCarriedParticleZ, true);
    } else if (index == Scissors) {
        copy.runAction(act::repeatForever(act::animateFrames({kScissorFrames[0], kScissorFrames[1]}, kScissorFrameSeconds)));
        // The dryer left this sprite black at opacity 0. The scissors fade it back in, so it takes
        // the dye first; otherwise the cut hair would turn black again.
        hair(HairOne)->setColor(hair(HairTwoOverlay)->getColor());
    }
}

// Picking the same colour again keeps the progress made. Going from {86, 233, 97} to {218, 57, 57}
// puts the base back to 255 and the overlay to 0, so the new dye fades in from nothing.
void Salon::checkColour(const engine::Sprite& spray) {
    engine::Sprite& overlay = *hair(HairTwoOverlay);
    // All three components: colours sharing two of them are still different colours.
    if (spray.getColor() == overlay.getColor()) return;
    hair(HairTwoBase)->setOpacity(255);
    overlay.setOpacity(0);
    overlay.setColor(spray.getColor());
}

// --- the drag ----------------------------------------------------------------------------

void Salon::onToolMoved(int index, engine::Sprite& copy) {
    const CrossFade* fade = crossFadeOf(index);
    if (!fade) return;
    engine::Sprite& condition = *hair(fade->condition);
    // Spraying counts while the base is still above 0; the other tools count while their condition
    // sprite is below 255.
    const bool counts = fade->conditionRises ? condition.getOpacity() < 255 : condition.getOpacity() > 0;
    if (!counts || !hair(fade->hitBox)->getBoundingBox().containsPoint(copy.getPosition())) return;
    if (index == FirstProduct) {
        // The base grows now and HairThree grows with the second product, so both take the dye
        // from the overlay, which keeps its tint even at opacity 0.
        hair(HairTwoBase)->setColor(hair(HairTwoOverlay)->getColor());
        hair(HairThree)->setColor(hair(HairTwoOverlay)->getColor());
    }
    stepOpacity(*hair(fade->growing), +1);
    stepOpacity(*hair(fade->fading), -1);
    hideAllHints();
    // The throttles wait on the lower panel: the scissors' copy animates forever.
    if (fade->sound)
        if (engine::SoundId id = playThrottled(lowerPanel_, fade->sound, fade->soundSeconds)) tools().setLoopingSound(id);
    // With a limit of 20, a fading opacity of 19 finishes the tool and 20 does not.
    if (hair(fade->fading)->getOpacity() < kFadedBelow) finishTool(index, *fade);
}

// --- finishing -----------------------------------------------------------------------------

void Salon::finishTool(int tool, const CrossFade& fade) {
    if (tool == Dryer || isSpray(tool)) tools().stopLoopingSound();
    if (tool == SecondProduct)
        endLevel();
    else
        AddParticle(this, hair(HairOne)->getPosition(), false, true, kBurstZ, true);
    AppriciationSound(this);
    // Snapping to 0 and 255 removes the remainder of the fade and also makes the tool's own
    // condition false, so further moves with it change nothing.
    hair(fade.fading)->setOpacity(0);
    hair(fade.growing)->setOpacity(255);
    engine::logDebug("Done");
    tools().release();
    Touch_Method(kFinishLockSeconds);

    engine::Sprite* thumb = thumbnail(tool);
    if (tool == Dryer) {
        ToolsEntry(Dryer);
        return;
    }
    thumb->setOpacity(kDone);
    thumb->setVisible(true);
    // All nine sprays share the hand-over row keyed by FirstSpray; passing the spray's own index
    // would find no row for the other eight.
    if (isSpray(tool))
        ToolsEntry(FirstSpray);
    else if (tool == Scissors)
        offerNextProduct(FirstProduct, {0, 0});
    else if (tool == FirstProduct)
        offerNextProduct(SecondProduct, {0, kHandAboveAfterDrop});
    else
        ToolExit(panelLayer_, kPanelLeavesTo, kPanelLeavesAfterSeconds);
}

void Salon::offerNextProduct(int next, engine::Vec2 handOffset) {
    // On the lower panel, which no lock stops.
    runAfter(lowerPanel_, kNextProductAfterSeconds, [this, next, handOffset] {
        // Phase 2 shows both products as kWaiting, and this mark makes the next one pickable. The
        // hand follows 0.5 seconds later, about 1.1 seconds after the previous tool finished.
        thumbnail(next)->setOpacity(kPickable);
        showTapHandOver(next, handOffset, kNextProductHandDelaySeconds);
    });
}

void Salon::endLevel() {
    LevelEnd end;
    end.showerZ = kBurstZ;
    completeLevel(end);
}

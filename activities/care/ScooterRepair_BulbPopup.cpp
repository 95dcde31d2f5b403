/*
 * Runs the headlight repair as a chain of taps, with sprite opacity as the only record of
 * progress: a sprite reacts only while its opacity equals kTappable. Each accepted tap takes its
 * own sprite out of play and starts a delayed action that arms the next, from bulb to blue wire to
 * red wire. The red wire brings up the colour strip, whose buttons repaint the lamp and make Done
 * grow. Done then hands back to the scooter and closes the popup.
 */
#include "activities/care/ScooterRepair_BulbPopup.h"

#include "activities/care/ScooterRepair_BulbPopupLayout.h"
#include "core/EffectHelpers.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"

using namespace bulb_layout;
namespace act = engine::actions;

namespace {

ActivitySetup bulbSetup() {
    ActivitySetup setup;
    setup.mainHintZ = kMainHintZ;
    setup.arrowHintCount = 0;
    setup.swallowTouches = true;
    setup.claimTouchesWhileBusy = true;
    // Only new touches wait for the backdrop.
    setup.busyLockHoldsDrags = false;
    return setup;
}

}  // namespace

ScooterRepair_BulbPopup::ScooterRepair_BulbPopup() : ActivityPopup(bulbSetup()) {}

bool ScooterRepair_BulbPopup::init() {
    if (!ActivityPopup::init()) return false;
    backdrop_ = addPlaced(*this, kBackdrop).get();
    setBusyNode(backdrop_);
    addPlaced(*this, kFrame);
    addPlaced(*this, kFrameOverlay);
    addPlaced(*this, kUpperPart);
    blueWire_ = addPlaced(*this, kBlueWire).get();
    // 254 looks the same as 255 but fails the equality test in tapped, so the wire is visible yet
    // dead until its turn.
    blueWire_->setOpacity(kLocked);
    redWire_ = addPlaced(*this, kRedWire).get();
    redWire_->setOpacity(kLocked);
    addPlaced(*this, kBlueTerminal);
    addPlaced(*this, kRedTerminal);
    lamp_ = addPlaced(*this, kLamp).get();
    brokenBulb_ = addPlaced(*this, kBrokenBulb).get();
    colourPanel_ = addPlaced(*this, kColourPanel).get();
    // The strip is built into the colour panel, so it slides up with it. The last callback is
    // empty because this layout has no item strips.
    strips_.build(colourStripLayout(), *colourPanel_, *colourPanel_,
                  [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_SubThumb(sender, type); },
                  {});
    done_ = addPlaced(*this, kDone).get();
    done_->setScale(0);
    if (mainHint()) mainHint()->ShowTapHintHand(kBrokenBulb.position, 0, 0);
    return true;
}

bool ScooterRepair_BulbPopup::touchBegan(engine::Vec2 point) {
    // Done is tried first, so a touch that presses it cannot also advance a step.
    if (!pressDone(point)) tapStep(point);
    return true;
}

bool ScooterRepair_BulbPopup::tapped(const engine::Sprite& sprite, engine::Vec2 point) const {
    return sprite.getOpacity() == kTappable && sprite.getBoundingBox().containsPoint(point);
}

bool ScooterRepair_BulbPopup::pressDone(engine::Vec2 point) {
    // At scale 0 the box is a single point: never a hit until a colour makes it grow.
    if (done_->getScaleX() <= 0 || !done_->getBoundingBox().containsPoint(point)) return false;
    TapSound();
    ScaleInOutEffectOnce(done_);
    Touch_Method(kStepLock);
    handBack();
    close();
    return true;
}

bool ScooterRepair_BulbPopup::tapStep(engine::Vec2 point) {
    if (tapped(*brokenBulb_, point)) {
        TapSound();
        // Opacity 0 hides the bulb and also stops a second tap from repeating this step.
        brokenBulb_->setOpacity(kRemoved);
        Touch_Method(kStepLock);
        AddParticle(this, lamp_->getPosition(), false, true, kParticleZ, true);
        AppriciationSound(this);
        lamp_->setTexture(kLampFull);
        if (mainHint()) mainHint()->HideHint();
        // On the bulb itself, transparent as it is now.
        runAfter(brokenBulb_, kNextWireWait, [this] {
            blueWire_->setOpacity(kTappable);
            if (mainHint()) mainHint()->ShowTapHintHand(blueWire_->getPosition(), 0, 0);
        });
        return true;
    }
    if (tapped(*blueWire_, point)) {
        connect(*blueWire_, kBlueSpark, kBlueWireConnected);
        // The red wire is armed after 1.4 s, just inside the 1.5 s passed to Touch_Method by
        // connect.
        runAfter(blueWire_, kNextWireWait, [this] {
            redWire_->setOpacity(kTappable);
            if (mainHint()) mainHint()->ShowTapHintHand(redWire_->getPosition(), 0, 0);
        });
        return true;
    }
    if (tapped(*redWire_, point)) {
        lamp_->setTexture(kLampOn);
        connect(*redWire_, kRedSpark, kRedWireConnected);
        runAfter(redWire_, kStripEntryWait, [this] { enterStrip(); });
        return true;
    }
    return false;
}

// Shared by both wires. Locking the wire keeps it drawn but makes the step run once; the blue one
// then jumps from y 616 to 645, while its spark appears at the terminal.
void ScooterRepair_BulbPopup::connect(engine::Sprite& wire, engine::Vec2 spark, engine::Vec2 connectedAt) {
    TapSound();
    wire.setOpacity(kLocked);
    Touch_Method(kStepLock);
    AddParticle(this, spark, false, true, kParticleZ, true);
    AppriciationSound(this);
    if (mainHint()) mainHint()->HideHint();
    wire.setPosition(connectedAt);
}

void ScooterRepair_BulbPopup::enterStrip() {
    ToolEntry(colourPanel_, kColourPanelUp, 0);
    engine::ScrollView* strip = colourStrip();
    strip->scrollToRightEnd(static_cast<float>(kStripToRightSeconds), true);
    runAfter(backdrop_, kStripBackWait,
             [strip] { strip->scrollToLeftEnd(static_cast<float>(kStripToLeftSeconds), true); });
}

void ScooterRepair_BulbPopup::TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    TapSound();
    ScaleInOutEffectOnce(sender);
    AppriciationSound(this);
    lamp_->setVisible(true);
    // The button's tag picks the picture: tag 3 gives "SR_PopupBulb_Use_3.png". A later choice
    // simply replaces it.
    lamp_->setTexture(imageName(kLampColour, sender->getTag()));
    AddParticle(this, lamp_->getPosition(), false, false, kParticleZ, true);
    // Each press starts one more pulse; the newest one's scale shows.
    ScaleInOutEffect(done_);
}

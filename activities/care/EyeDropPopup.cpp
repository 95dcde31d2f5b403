/*
 * Turns taps on a dropper into falling drops that fade the redness picture, whose opacity is the
 * record of progress. A tap accepted by touchBegan goes to squeeze, which starts the drop and then
 * either prompts for another tap or calls cure. After a pause cure hands control back to whoever
 * opened the popup. The pauses run as actions on the backdrop, while an action on the dropper
 * blocks taps.
 */
#include "activities/care/EyeDropPopup.h"

#include <algorithm>

#include "activities/care/EyeDropPopupLayout.h"
#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"

using namespace eye_drop_layout;
namespace act = engine::actions;

namespace {

ActivitySetup eyeDropSetup() {
    ActivitySetup setup;
    setup.style = InputStyle::ListenerSwitch;
    // The close-up sits 100 below the doctor's room.
    setup.ownOffset = kPopupAt;
    return setup;
}

}  // namespace

EyeDropPopup::EyeDropPopup() : ActivityPopup(eyeDropSetup()) {}

bool EyeDropPopup::init() {
    if (!ActivityPopup::init()) return false;
    backdrop_ = createSprite(this, kBackdrop, kBackdropAt).get();
    setBusyNode(backdrop_);
    for (std::size_t k = 0; k < eyePictures_.size(); ++k) {
        const EyePicture& picture = kEyePictures[k];
        const int number = picture.perCharacter ? WhichCharacter : picture.number;
        eyePictures_[k] = createSprite(this, imageName(picture.image, number), kEyeAt).get();
    }
    createPanel();
    ToolEntry(dropper_, kSlot, 0);
    if (mainHint()) mainHint()->ShowTapHintHand(kSlot, 0, kTapHandDelay);
    backdrop_->setPositionY(backdrop_->getPositionY() + kBackdropRaise);
    return true;
}

void EyeDropPopup::createPanel() {
    // Starts 900 to the right of its slot, at (1290, 936); init then brings it in, so the dropper
    // has to exist before that entry.
    dropper_ = createSprite(this, imageName(kDropperFrames, kFirstFrame), kSlot + kDropperEntersFrom, kDropperZ)
                   .get();
    dropper_->setAnchorPoint(kDropperAnchor);
    dropper_->setTag(kFirstFrame);
    dropper_->setRotation(kDropperTilt);
}

bool EyeDropPopup::touchBegan(engine::Vec2 point) {
    // A busy dropper ignores taps, which keeps drops apart, and the redness test shuts the dropper
    // once the eye is cured.
    if (dropper_->getBoundingBox().containsPoint(point) && !dropper_->isBusy() &&
        redness()->getOpacity() >= kTappableFrom)
        squeeze();
    return true;
}

// Nothing is ever held here: moves and ends only keep the point.
void EyeDropPopup::touchMoved(engine::Vec2 /*point*/) {}
void EyeDropPopup::touchEnded(engine::Vec2 /*point*/) {}

void EyeDropPopup::squeeze() {
    TapSound();
    if (mainHint()) {
        mainHint()->stopAllActions();
        mainHint()->HideHint();
    }
    // An empty delay whose purpose is to keep the dropper busy for 0.5 s, as long as the drop
    // falls, so the next tap reads the redness after this drop.
    dropper_->runAction(act::delay(kDropperRestSeconds));
    // Four taps take the tag from 1 to 5, the last frame there is.
    dropper_->setTag(dropper_->getTag() + 1);
    dropper_->setTexture(imageName(kDropperFrames, dropper_->getTag()));
    PlaySound(kDropSound);

    engine::SpritePtr drop = createSprite(dropper_, kDrop, kDropFrom, kDropZ);
    drop->setRotation(kDropTilt);
    engine::Sprite* redness = this->redness();
    // In int, then stored: the fourth drop lands on a cleared eye and must not wrap to 186.
    drop->runAction(act::sequence({act::moveBy(kDropFallSeconds, kDropFall), act::callFunc([redness] {
                                       redness->setOpacity(static_cast<std::uint8_t>(
                                           std::max(0, redness->getOpacity() - kRednessPerDrop)));
                                   }),
                                   act::removeSelf()}));

    // Decided on the redness before this drop lands.
    if (redness->getOpacity() > kCuredAtOrBelow)
        runAfter(backdrop_, kBetweenTapsSeconds, [this] {
            if (mainHint()) mainHint()->ShowTapHintHand(kSlot, 0, 0);
        });
    else
        cure();
}

void EyeDropPopup::cure() {
    engine::Sprite* redness = this->redness();
    redness->stopAllActions();
    redness->setOpacity(0);
    AddParticle(this, redness->getPosition(), false, true, kBurstZ, true);
    // Parked after the burst has taken its position, or the particles would appear far off screen.
    redness->setPosition(kParked);
    AppriciationSound(this);
    runAfter(backdrop_, kHandBackSeconds, [this] { handBack(); });
}

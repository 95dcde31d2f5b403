/*
 * Plays the clothes-gathering scene through the panel's tools, whose opacity records what has been
 * done. A dragged copy over the basket makes deliver mark and shrink its piece, and handOnOrLeave
 * then either points at a piece still lying about or starts the departure. Departure is a timed
 * chain: basketOut clears the basket and the character, machineIn brings the icon, and picking
 * that icon opens the next scene.
 */
#include "activities/home/BathViewPart1.h"

#include "activities/home/BathSetup.h"
#include "activities/home/BathViewPart2.h"
#include "core/EffectHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"

using namespace bath1_layout;
namespace act = engine::actions;

BathViewPart1::BathViewPart1() : ActivityLayer(bathSetup()) {}

bool BathViewPart1::init() {
    if (!ActivityLayer::init()) return false;
    background_ = addBackground(kBackground);
    for (const char* part : kTubParts) createSprite(this, part, kTubAt, 0);
    tab_ = addPlaced(*this, kTab).get();
    character_ = addBathCharacter(*this, kCharacterZ);
    basket_ = addLaundryBasket(*this, kLaundryBasket);
    createPanel();
    if (mainHint()) mainHint()->ShowTapHintHand(kTools[Cloth1].position, 0, kFirstHandDelay);
    return true;
}

void BathViewPart1::createPanel() {
    for (const Placement& row : kTools) addTool(addPlaced(*this, row));
    tool(MachineIcon)->setPosition(kTools[MachineIcon].position + kIconOffStage);
    // Already home: only the entry's sound plays, cutting the basket's.
    ToolEntry(tool(Cloth1), kTools[Cloth1].position, 0);
}

void BathViewPart1::onToolPicked(int index, engine::Sprite& /*copy*/) {
    selectedTool_ = index;
    if (index == MachineIcon) {
        goToNextPart(BathViewPart2::createScene());
        return;
    }
    if (HintAnimation* arrow = arrowHint(0)) arrow->ShowArrowHint(kBasketArrow, 0, 0, 0);
}

void BathViewPart1::onToolMoved(int index, engine::Sprite& copy) {
    if (index < 0 || index >= kClothCount) return;
    // A second delivery of the same piece must not get through: after the last piece it would
    // start the departure chain again.
    if (tool(index)->getOpacity() == kDelivered) return;
    // The copy itself must cover the basket's point, not just the finger.
    if (!copy.getBoundingBox().containsPoint(basket_.back->getPosition())) return;
    deliver(index);
}

void BathViewPart1::deliver(int index) {
    if (mainHint()) mainHint()->HideArrowHint();
    const engine::Vec2 basketPoint = basket_.back->getPosition();
    // No praise in this scene.
    putPieceDown(*this, *tool(index), {basketPoint, kDelivered, kDeliveredZ, basketPoint, false});
    tool(index)->setScale(kDeliveredScale);
    handOnOrLeave();
}

void BathViewPart1::handOnOrLeave() {
    for (int index = 0; index < kClothCount; ++index) {
        if (tool(index)->getOpacity() == kDelivered) continue;
        showTapHandOver(index);
        return;
    }
    // On the tab, not the background: the wait locks nothing.
    tab_->runAction(act::sequence({act::delay(kBeforeBasketOut), act::callFunc([this] { basketOut(); }),
                                   act::delay(kBeforeIconIn), act::callFunc([this] { machineIn(); })}));
}

void BathViewPart1::basketOut() {
    ToolExit(basket_.back, kLaundryBasket.away, 0);
    // Front and clothes share the basket's absolute goal, while the character's parts below shift
    // by the same amount and so keep their arrangement: the head goes from x 301.2 to -498.8.
    const auto slideAway = [] { return act::easeElasticOut(act::moveTo(kLeaveSeconds, kLaundryBasket.away), kLeavePeriod); };
    basket_.front->runAction(slideAway());
    for (int index = 0; index < kClothCount; ++index) tool(index)->runAction(slideAway());
    for (engine::Sprite* part : character_.parts) {
        // The stop must come first: it ends the endless fade on the open eyes, and after runAction
        // it would cancel the move as well.
        part->stopAllActions();
        part->runAction(act::easeElasticOut(act::moveBy(kLeaveSeconds, kCharacterLeaves), kLeavePeriod));
    }
    // The shut eyes are not among the parts and do not travel, so they are hidden where they are.
    character_.eyeBlink->stopAllActions();
    character_.eyeBlink->setOpacity(0);
}

void BathViewPart1::machineIn() {
    ToolEntry(tool(MachineIcon), kTools[MachineIcon].position, 0);
    if (mainHint()) mainHint()->ShowTapHintHand(kTools[MachineIcon].position, 0, kIconHandDelay);
}

/*
 * Drives the laundry as a chain of states in which one step sets the mark that the next one waits
 * for. A touch first goes to runMachineRule, which compares the marks on door, drawer and button
 * with a table, and then to the tool picking. Dragged copies arrive in onToolMoved, where
 * loadPiece, unloadPiece and pour set the marks that a touch on the machine cannot set. The wash
 * itself is a timed sequence on the dial, and the dial's tag, once set, switches door, arrows and
 * drops over to the clean clothes.
 */
#include "activities/home/BathViewPart2.h"

#include "activities/home/BathSetup.h"
#include "activities/home/BathViewPart3.h"
#include "core/EffectHelpers.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolMarks.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/Services.h"

using namespace bath2_layout;
namespace act = engine::actions;

// The clothes share one z and lie almost on one another, so the search for a picked tool is asked
// to begin with the last.
BathViewPart2::BathViewPart2() : ActivityLayer(bathSetup(true)) {}

bool BathViewPart2::init() {
    if (!ActivityLayer::init()) return false;
    background_ = addBackground(kBackground);
    addMachine();
    basket_ = addLaundryBasket(*this, kLaundryBasket);
    addDial();
    createPanel();
    handAt(kFirstHand, kFirstHandDelay);
    return true;
}

void BathViewPart2::onExit() {
    // Audio outlives scenes: a wash cut short by leaving must not tick on in the next one.
    engine::audio().stopEffect(tickSound_);
    tickSound_ = 0;
    ActivityLayer::onExit();
}

void BathViewPart2::addMachine() {
    for (std::size_t index = 0; index < machine_.size(); ++index) machine_[index] = addPlaced(*this, kMachine[index]).get();
    // Above kToolZ, so the door covers the clothes lying in the drum.
    machine_[Door]->setLocalZOrder(kDoorZ);
    detergent_ = addPlaced(*this, kDetergent).get();
    detergent_->setScale(0);
}

void BathViewPart2::addDial() {
    dial_ = addPlaced(*this, kDial).get();
    dial_->setScale(kDialScale);
    for (std::size_t index = 0; index < kClockHands.size(); ++index) {
        const ClockHand& row = kClockHands[index];
        clockHands_[index] = createSprite(dial_, row.image, row.position, 0).get();
        clockHands_[index]->setAnchorPoint(row.anchor);
        clockHands_[index]->setRotation(row.rotation);
    }
}

void BathViewPart2::createPanel() {
    for (const Placement& row : kTools) {
        ToolLook look;
        // The scoop's row is found by its address, which works only because the loop takes each
        // row by reference.
        if (&row == &kTools[Scoop]) look.copyImage = kScoopCopy;
        addTool(addPlaced(*this, row), look);
    }
    // The clothes ride in with the basket and wait until the door is open.
    for (int index = 0; index < kClothCount; ++index) {
        engine::Sprite& piece = *tool(index);
        piece.setPosition(kTools[static_cast<std::size_t>(index)].position + kClothesRideIn);
        piece.setOpacity(kWaiting);
        piece.setScale(index == Cloth3 ? kSmallClothScale : kClothScale);
        piece.runAction(act::easeElasticOut(act::moveTo(kRideInSeconds, kTools[static_cast<std::size_t>(index)].position),
                                            kRideInPeriod));
    }
    tool(Scoop)->setPosition(kScoopParked);
    tool(Scoop)->setScale(kScoopScale);
}

// washOver alone sets this tag and nothing here resets it, so the answer changes once in the
// scene's life.
bool BathViewPart2::isWashOver() const { return dial_->getTag() == kWashOver; }

void BathViewPart2::handAt(engine::Vec2 point, Seconds delay) {
    if (mainHint()) mainHint()->ShowTapHintHand(point, 0, delay);
}

// --- the machine ---------------------------------------------------------------

bool BathViewPart2::touchBegan(engine::Vec2 point) {
    runMachineRule(point);
    // One touch may work the machine and pick a tool as well.
    pickToolAt(point);
    return true;
}

// A mark without a row makes its part ignore touches: an open door waits for loadPiece to mark it
// kLoaded, an open drawer for pour to mark it kFilled. Returning after the first step keeps one
// touch from also running a later row that this very step has just armed.
bool BathViewPart2::runMachineRule(engine::Vec2 point) {
    struct Rule {
        MachinePart part;
        MachinePart markedOn;
        std::uint8_t mark;
        void (BathViewPart2::*step)();
    };
    static constexpr Rule kRules[] = {
        {Door, Door, door::kShut, &BathViewPart2::openDoor},
        {Door, Door, door::kLoaded, &BathViewPart2::closeDoor},
        {Drawer, Drawer, drawer::kReady, &BathViewPart2::openDrawer},
        {Drawer, Drawer, drawer::kFilled, &BathViewPart2::closeDrawer},
        {Button, Button, button::kReady, &BathViewPart2::startWash},
        {Button, Button, button::kPressed, &BathViewPart2::releaseButton},
    };
    for (const Rule& rule : kRules) {
        if (machine_[rule.markedOn]->getOpacity() != rule.mark) continue;
        if (!machine_[rule.part]->getBoundingBox().containsPoint(point)) continue;
        // Released early, the button would let the door open on a turning drum and dirty clothes.
        if (rule.step == &BathViewPart2::releaseButton && !isWashOver()) continue;
        (this->*rule.step)();
        return true;
    }
    return false;
}

// Runs twice in a full course. The first time the dirty clothes become pickable in the basket;
// after the wash they get their clean pictures, and the new mark replaces kInDrum, which
// onToolMoved would otherwise reject.
void BathViewPart2::openDoor() {
    hideAllHints();
    machine_[Door]->setOpacity(door::kOpen);
    machine_[Door]->setTexture(kDoorOpen);
    PlaySound(kDoorSound);
    const bool clean = isWashOver();
    for (int index = 0; index < kClothCount; ++index) {
        if (clean) tool(index)->setTexture(imageName(kCleanCloth, index + 1));
        engine::Sprite* piece = tool(index);
        // Three waits side by side on the background: input stays locked for their second.
        background_->runAction(
            act::sequence({act::delay(kClothesReadyAfter), act::callFunc([piece] { piece->setOpacity(tool_marks::kPickable); })}));
    }
    handAt(clean ? kHandOnCleanClothes : basket_.back->getPosition());
}

void BathViewPart2::closeDoor() {
    hideAllHints();
    // No rule matches kWashing, so the door stays shut until releaseButton marks it kShut.
    machine_[Door]->setOpacity(door::kWashing);
    machine_[Door]->setTexture(kDoorShut);
    PlaySound(kDoorSound);
    handAt(kHandOnDrawer, kDrawerHandDelay);
    machine_[Drawer]->setOpacity(drawer::kReady);
}

void BathViewPart2::openDrawer() {
    TapSound();
    if (mainHint()) mainHint()->HideHint();
    machine_[Drawer]->setOpacity(drawer::kOpen);
    machine_[Drawer]->setTexture(kDrawerOpen);
    ToolEntry(tool(Scoop), kTools[Scoop].position, 0);
    handAt(kTools[Scoop].position);
}

void BathViewPart2::closeDrawer() {
    TapSound();
    if (mainHint()) mainHint()->HideHint();
    machine_[Drawer]->setOpacity(drawer::kShut);
    machine_[Drawer]->setTexture(kDrawerShut);
    detergent_->setScale(0);
    handAt(kHandOnButton);
    machine_[Button]->setOpacity(button::kReady);
}

// The chain on the dial calls washStart after 1 s, washEnd after 4 s and washOver after 5 s. The
// touch hold is given only 3 s, so for the rest the isWashOver test in runMachineRule is what
// keeps the button down.
void BathViewPart2::startWash() {
    TapButtonSound();
    machine_[Button]->setOpacity(button::kPressed);
    machine_[Button]->setTexture(kButtonDown);
    ToolEntry(dial_, kDialShown, 0);
    HoldTouchOFF(kHoldAfterStart);
    if (mainHint()) mainHint()->HideHint();
    dial_->runAction(act::sequence({act::delay(kBeforeWash), act::callFunc([this] { washStart(); }),
                                    act::delay(kWashSeconds), act::callFunc([this] { washEnd(); }),
                                    act::delay(kAfterWash), act::callFunc([this] { washOver(); })}));
}

void BathViewPart2::releaseButton() {
    TapButtonSound();
    if (mainHint()) mainHint()->HideHint();
    machine_[Button]->setTexture(kButtonUp);
    // The same mark as at the start, so the first door rule runs openDoor again, now on its clean
    // branch.
    machine_[Door]->setOpacity(door::kShut);
    handAt(kHandOnDoorAfterWash);
}

void BathViewPart2::onToolReturned(int /*index*/) {
    // Every drop stops the clock tick, as the drop always has.
    engine::audio().stopEffect(tickSound_);
    tickSound_ = 0;
}

// Hand, tools and drum are set to finish together: one 3 s turn, three swings of 0.5 + 0.5 s and
// three turns of 1 s. Each adds up to kWashSeconds, after which washEnd stops the tick.
void BathViewPart2::washStart() {
    tickSound_ = playLooping(kTickSound);
    clockHands_[0]->runAction(act::rotateBy(kHandTurnSeconds, 360));
    for (int index = 0; index < tools().count(); ++index)
        tool(index)->runAction(act::repeat(act::sequence({act::rotateTo(kToolSwingSeconds, -kToolSwing),
                                                          act::rotateTo(kToolSwingSeconds, kToolSwing)}),
                                           kTurns));
    machine_[Drum]->runAction(act::repeat(act::rotateBy(kDrumTurnSeconds, 360), kTurns));
}

void BathViewPart2::washEnd() {
    ToolExit(dial_, kDial.position, 0);
    engine::audio().stopEffect(tickSound_);
    // Forgetting the id keeps onToolReturned and onExit from asking to stop a sound that has
    // already ended.
    tickSound_ = 0;
}

void BathViewPart2::washOver() {
    handAt(kHandOnButton);
    machine_[Button]->setOpacity(button::kPressed);
    dial_->setTag(kWashOver);
}

// --- the clothes and the scoop ----------------------------------------------------

void BathViewPart2::onToolPicked(int index, engine::Sprite& copy) {
    selectedTool_ = index;
    const engine::Vec2 arrowAt = index == Scoop ? kArrowOverDrawer : isWashOver() ? kArrowOverBasket : kArrowOverDrum;
    if (HintAnimation* arrow = arrowHint(0)) arrow->ShowArrowHint(arrowAt, 0, 0, 0);
    copy.setScale(index == Cloth3 ? kSmallClothScale : kClothScale);
}

void BathViewPart2::onToolMoved(int index, engine::Sprite& copy) {
    if (index == Scoop) {
        const engine::Rect over{kPourRect[0], kPourRect[1], kPourRect[2], kPourRect[3]};
        if (copy.getBoundingBox().intersectsRect(over)) pour();
        return;
    }
    if (index < 0 || index >= kClothCount || tool(index)->getOpacity() == kInDrum) return;
    const engine::Rect box = copy.getBoundingBox();
    if (!isWashOver()) {
        if (box.containsPoint(kDrumPoint)) loadPiece(index);
    } else if (box.containsPoint(basket_.back->getPosition())) {
        unloadPiece(index);
    }
}

void BathViewPart2::loadPiece(int index) {
    if (mainHint()) mainHint()->HideArrowHint();
    putPieceDown(*this, *tool(index), {kDrumPoint, kInDrum, kToolZ, kDrumPoint});
    tool(index)->setScale(index == Cloth3 ? kSmallClothScale : kClothScale);
    // The first piece not yet in the drum gets the hand; with none left, the door is marked so
    // that a touch may shut it.
    for (int other = 0; other < kClothCount; ++other) {
        if (tool(other)->getOpacity() == kInDrum) continue;
        handAt(kTools[static_cast<std::size_t>(other)].position);
        return;
    }
    machine_[Door]->setOpacity(door::kLoaded);
    handAt(kHandOnShutDoor);
}

void BathViewPart2::unloadPiece(int index) {
    if (mainHint()) mainHint()->HideArrowHint();
    // The piece comes to rest at its own place in the panel, and its mark differs from kInDrum so
    // that the loop can tell which ones are still inside.
    putPieceDown(*this, *tool(index),
                 {kTools[static_cast<std::size_t>(index)].position, kBackInBasket, kToolZ, basket_.back->getPosition()});
    for (int other = 0; other < kClothCount; ++other) {
        if (tool(other)->getOpacity() == kBackInBasket) continue;
        handAt(kHandInDrum);
        return;
    }
    // On the background, as in openDoor, so input is locked for the 0.6 s before the scene
    // changes.
    background_->runAction(act::sequence({act::delay(kSceneEndsAfter), act::callFunc([] {
                                              goToNextPart(BathViewPart3::createScene());
                                          })}));
}

void BathViewPart2::pour() {
    hideAllHints();
    // Takes the copy out of the drag before it is placed; the sequence below then moves it and
    // removes it at the end.
    engine::SpritePtr pouring = tools().letGo();
    pouring->setPosition(kPourAt);
    HoldTouchOFF(kHoldAfterPour);
    engine::Sprite* scoop = pouring.get();
    pouring->runAction(act::sequence({
        act::rotateBy(kTipSeconds, kTipBy),
        act::callFunc([this, scoop] {
            detergent_->runAction(act::scaleTo(kDetergentSeconds, 1.0f, 0.5f));
            PlaySound(kPourSound);
            const engine::Size size = scoop->getContentSize();
            if (auto grains = engine::ParticleSystem::create(kPourParticles)) {
                // Measured in the scoop's own space; a copy of 200 by 150 would put the grains at
                // (90, 110). As its child they tilt with it and go when it is removed.
                grains->setPosition({size.width / 2 + kPourParticleFrom.x, size.height + kPourParticleFrom.y});
                grains->setRotation(kPourParticleRotation);
                scoop->addChild(grains);
            }
        }),
        act::delay(kPourSeconds),
        act::rotateTo(kTipBackSeconds, 0),
        act::callFunc([this] {
            // Only now can the drawer be shut: 0.6 + 1.0 + 0.5 = 2.1 s after the pour began.
            machine_[Drawer]->setOpacity(drawer::kFilled);
            handAt(kHandOnFilledDrawer);
        }),
        act::removeSelf(),
    }));
}

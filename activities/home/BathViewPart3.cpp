/*
 * Runs a drag-and-drop loop of three rounds, in which a piece goes onto its outline and a peg then
 * fixes it. onToolMoved tests the dragged copy's box and calls hang, which schedules bringPeg;
 * dragging the peg leads to fixPeg, which opens the next round or starts the scene change. The tag
 * of line_ carries the current piece from hang to fixPeg, and some sprite opacities are state
 * marks as well as looks. createPanel must run first, since the handlers use its sprites
 * unchecked.
 */
#include "activities/home/BathViewPart3.h"

#include "activities/home/BathSetup.h"
#include "activities/home/BathViewPart4.h"
#include "core/EffectHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolMarks.h"
#include "engine/actions/Actions.h"

using namespace bath3_layout;
namespace act = engine::actions;

BathViewPart3::BathViewPart3() : ActivityLayer(bathSetup(true)) {}

bool BathViewPart3::init() {
    if (!ActivityLayer::init()) return false;
    background_ = addBackground(kBackground);
    line_ = addPlaced(*this, kLine).get();
    line_->setTag(kNoPieceHung);
    basket_ = addLaundryBasket(*this, kDryingBasket);
    createPanel();
    if (mainHint()) mainHint()->ShowTapHintHand(kFirstHand, 0, kFirstHandDelay);
    return true;
}

void BathViewPart3::createPanel() {
    for (int index = 0; index < kClothCount; ++index) {
        const auto at = static_cast<std::size_t>(index);
        outlines_[at] = addPlaced(*this, kOutlines[at]).get();
        pegBacks_[at] = createSprite(this, kPegBack, kPegPlaces[at], kLineZ).get();
        // Transparent until fixPeg, but the box of the back half is already the peg's drop target.
        pegBacks_[at]->setOpacity(0);
        pegFronts_[at] = createSprite(this, kPegFront, kPegPlaces[at], kPegFrontZ).get();
        pegFronts_[at]->setOpacity(0);
    }
    // Added in kTools order, which is the order of the Tool enum, so tool(index) and kTools[index]
    // must keep meaning the same thing.
    for (const Placement& row : kTools) addTool(addPlaced(*this, row));
    for (int index = 0; index < kClothCount; ++index) {
        engine::Sprite& piece = *tool(index);
        const engine::Vec2 home = kTools[static_cast<std::size_t>(index)].position;
        // Starts 500 units left of home: Cloth1 rides from (-350, 186) to (150, 186).
        piece.setPosition(home + kClothesRideIn);
        piece.runAction(act::easeElasticOut(act::moveTo(kRideInSeconds, home), kRideInPeriod));
        // One piece at a time: the first is free, the others wait in the basket.
        if (index != Cloth1) piece.setOpacity(kWaiting);
    }
    tool(Peg)->setPosition(kPegWaits);
    tool(Peg)->setOpacity(kWaiting);
    pegHand_ = addPlaced(*this, kPegHand).get();
}

// A piece gets the arrow at its own outline, the peg at the place of the piece hung last. With no
// piece hung the tag is -1 and the peg gets no arrow.
void BathViewPart3::ShowArrowHint(int index) {
    HintAnimation* arrow = arrowHint(0);
    if (!arrow) return;
    if (index >= 0 && index < kClothCount) {
        arrow->ShowArrowHint(outlines_[static_cast<std::size_t>(index)]->getPosition(), 0, 0, 0);
    } else if (index == Peg && line_->getTag() >= 0 && line_->getTag() < kClothCount) {
        arrow->ShowArrowHint(kPegPlaces[static_cast<std::size_t>(line_->getTag())], 0, 0, 0);
    }
}

void BathViewPart3::onToolPicked(int index, engine::Sprite& /*copy*/) {
    selectedTool_ = index;
    HideAllArrowHint();
    ShowArrowHint(index);
}

// Acts during the drag: a piece hangs as soon as its box touches its own outline, and the other
// outlines are ignored.
void BathViewPart3::onToolMoved(int index, engine::Sprite& copy) {
    const engine::Rect box = copy.getBoundingBox();
    if (index >= 0 && index < kClothCount) {
        if (box.intersectsRect(outlines_[static_cast<std::size_t>(index)]->getBoundingBox())) hang(index);
        return;
    }
    const int hung = line_->getTag();
    // Only the place of the piece hung last takes the peg.
    if (index == Peg && hung >= 0 && hung < kClothCount &&
        box.intersectsRect(pegBacks_[static_cast<std::size_t>(hung)]->getBoundingBox()))
        fixPeg(hung);
}

void BathViewPart3::hang(int piece) {
    if (mainHint()) mainHint()->HideHint();
    const engine::Vec2 outline = outlines_[static_cast<std::size_t>(piece)]->getPosition();
    putPieceDown(*this, *tool(piece), {outline, kHung, kToolZ, outline});
    line_->setTag(piece);
    // The delay runs on the background, so stopping the actions of a piece or the peg does not
    // cancel it.
    background_->runAction(act::sequence({act::delay(kPegAfter), act::callFunc([this] { bringPeg(); })}));
}

void BathViewPart3::bringPeg() {
    if (mainHint()) mainHint()->ShowTapHintHand(kTools[Peg].position, 0, kPegHandDelay);
    ToolEntry(pegHand_, kPegHandIn, 0);
    engine::Sprite& peg = *tool(Peg);
    peg.setVisible(true);
    peg.runAction(act::easeBackOut(act::moveTo(kPegSlideSeconds, kTools[Peg].position)));
    // Pickable while it slides: the drop returns it to its home either way.
    peg.setOpacity(tool_marks::kPickable);
}

void BathViewPart3::fixPeg(int piece) {
    hideAllHints();
    const auto at = static_cast<std::size_t>(piece);
    pegBacks_[at]->setOpacity(kFixed);
    pegFronts_[at]->setOpacity(kFixed);
    tools().release();
    toolCompleteFeedback(pegBacks_[at]->getPosition(), kBurstZ);
    // Pieces come free in order, so the last peg back being fixed means that all three are.
    if (pegBacks_[kClothCount - 1]->getOpacity() == kFixed) {
        background_->runAction(act::sequence({act::delay(kNextSceneAfter), act::callFunc([] {
                                                  goToNextPart(BathViewPart4::createScene(), kNextSceneFade);
                                              })}));
    } else if (mainHint()) {
        mainHint()->ShowTapHintHand(kTools[at + 1].position, 0, 0);
    }
    // After Cloth1 (0) this frees Cloth2 (1). After Cloth3 the index is 3, the peg itself, which
    // the next line marks the same way.
    if (engine::Sprite* next = tool(piece + 1)) next->setOpacity(tool_marks::kPickable);
    tool(Peg)->setOpacity(tool_marks::kPickable);
    ToolExit(pegHand_, kPegHand.position, 0);
    // A slide still running would carry the parked peg back on screen.
    engine::Sprite& peg = *tool(Peg);
    peg.stopAllActions();
    // For Cloth1 this is (150 + 800, 186) = (950, 186); the next bringPeg slides the peg in from
    // there.
    peg.setPosition(kTools[at].position + kPegParkedFromHome);
}

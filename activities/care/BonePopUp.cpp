/*
 * Runs a drag puzzle of three pieces and three silhouettes paired by index. A press picks a piece,
 * moves carry it with the finger, and fill settles it as soon as its box covers the silhouette's
 * centre, without waiting for the release. Opacity doubles as the state: a silhouette goes from
 * 150 to 255 when filled, its piece from 255 to 0. pieceHeld_ ties the touch handlers together,
 * and the last fill starts the delayed hand-back.
 */
#include "activities/care/BonePopUp.h"

#include "activities/care/BonePopUpLayout.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolSteps.h"

using namespace bone_layout;

namespace {

ActivitySetup boneSetup() {
    ActivitySetup setup;
    setup.style = InputStyle::ListenerSwitch;
    return setup;
}

}  // namespace

BonePopUp::BonePopUp() : ActivityPopup(boneSetup()) {}

bool BonePopUp::init() {
    if (!ActivityPopup::init()) return false;
    backdrop_ = createSprite(this, kBackdrop, kBackdropAt).get();
    setBusyNode(backdrop_);
    board_ = createSprite(this, kBoard, kBoardAt).get();
    bottomPanel_ = createSprite(this, kBottomPanel, kBottomPanelAt).get();
    // Each piece just before its silhouette, all at one z: a dragged piece passes under later silhouettes.
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        pieces_[k] = createSprite(this, imageName(kPieceImage, static_cast<int>(k) + 1), kSlots[k]).get();
        silhouettes_[k] =
            createSprite(this, imageName(kSilhouetteImage, static_cast<int>(k) + 1), kSilhouettes[k]).get();
        silhouettes_[k]->setColor(engine::Color3B::black());
        // This exact opacity marks the silhouette as open: touchMoved compares against it before
        // filling, so changing it here alone would stop the match.
        silhouettes_[k]->setOpacity(kUnfilled);
    }
    if (mainHint()) mainHint()->ShowTapHintHand(kSlots[0], 0, kFirstHandDelay);
    return true;
}

bool BonePopUp::touchBegan(engine::Vec2 point) {
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        const engine::Sprite* piece = pieces_[k];
        // A placed piece has opacity 0, so it fails the last of these tests and cannot be picked
        // twice.
        if (!piece->getBoundingBox().containsPoint(point) || piece->getScaleX() <= 0 ||
            piece->getTag() == kLockedPieceTag || piece->getOpacity() != kPickable)
            continue;
        TapSound();
        heldPiece_ = static_cast<int>(k);
        if (mainHint()) {
            mainHint()->stopAllActions();
            mainHint()->HideHint();
            mainHint()->ShowArrowHint(kSilhouettes[k], 0, 0, 0);
        }
        pieceHeld_ = true;
    }
    return true;
}

void BonePopUp::touchMoved(engine::Vec2 point) {
    if (!pieceHeld_) return;
    const auto index = static_cast<std::size_t>(heldPiece_);
    pieces_[index]->setPosition(point);
    // The piece's box must hold the silhouette's centre; touching its edge is not enough.
    if (pieces_[index]->getBoundingBox().containsPoint(silhouettes_[index]->getPosition()) &&
        silhouettes_[index]->getOpacity() == kUnfilled)
        fill(heldPiece_);
}

void BonePopUp::touchEnded(engine::Vec2 /*point*/) { toolTouchEnd(); }

void BonePopUp::fill(int index) {
    const auto k = static_cast<std::size_t>(index);
    HideAllArrowHint();
    if (mainHint()) mainHint()->HideArrowHint();
    silhouettes_[k]->setOpacity(kFilled);
    silhouettes_[k]->setColor(engine::Color3B::white());
    // Cleared here so that the release that follows finds nothing held and toolTouchEnd does not
    // carry the piece back to its slot.
    pieceHeld_ = false;
    pieces_[k]->setOpacity(0);
    AddParticle(this, silhouettes_[k]->getPosition(), false, true, kBurstZ, true);
    AppriciationSound(this);
    // Finds the lowest open index, not the one after the piece just placed: if piece 2 goes first,
    // index 0 is still open and the hand goes to (200, 252).
    for (std::size_t next = 0; next < silhouettes_.size(); ++next) {
        if (silhouettes_[next]->getOpacity() == kFilled) continue;
        showTapHandAt(kSlots[next]);
        return;
    }
    // Reached only when no silhouette is left open, so the hand-back is scheduled after the third
    // fill.
    runAfter(backdrop_, kHandBackSeconds, [this] { handBack(); });
}

void BonePopUp::toolTouchEnd() {
    if (pieceHeld_) {
        HideAllArrowHint();
        if (mainHint()) mainHint()->HideArrowHint();
        const auto k = static_cast<std::size_t>(heldPiece_);
        pieces_[k]->setPosition(kSlots[k]);
        pieceHeld_ = false;
        if (pieces_[k]->getOpacity() == kPickable) showTapHandAt(kSlots[k]);
        heldPiece_ = -1;
    }
}

void BonePopUp::showTapHandAt(engine::Vec2 slot) {
    if (mainHint()) mainHint()->ShowTapHintHand(slot, 0, 0);
}

/*
 * Takes the scene from an optional choice of nail look, through four patches pushed back with a
 * dragged tool, to the tap that opens the painting popup. Progress is kept in the sprites
 * themselves: the background's tag holds the look, a patch's opacity tells whether it is still to
 * push, and the nails' tag decides whether they accept a tap. A pick leads to a drag and the drag
 * to a push; the end of the fourth push unlocks the nails.
 */
#include "activities/beauty/NailSpaPopUp1.h"

#include "activities/beauty/NailSpaPopUp2.h"
#include "activities/beauty/SpaCharacter.h"
#include "core/EffectHelpers.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/HitTests.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"

using namespace manicure_layout;
namespace act = engine::actions;

namespace {

ActivitySetup manicureSetup() {
    ActivitySetup setup;
    setup.mainHintZ = 80;
    setup.pickedTag = kUsedTag;
    // The hand shows lower than in the other scenes; the background and the panel keep their places.
    setup.ownOffset = {0, -kLayerLowerBy};
    return setup;
}

}  // namespace

engine::ScenePtr NailSpaPopUp1::createScene() { return sceneWith<NailSpaPopUp1>(); }

NailSpaPopUp1::NailSpaPopUp1() : ActivityLayer(manicureSetup()) {}

bool NailSpaPopUp1::init() {
    if (!ActivityLayer::init()) return false;
    // The layer's -200 and this +200 cancel out, so the panel keeps its place on screen.
    if (settingPanel()) settingPanel()->setPositionY(settingPanel()->getPositionY() + kLayerLowerBy);
    background_ = addBackground(kBackground, kStartLockSeconds);
    background_->setScaleY(kBackgroundScaleY);
    // chosenLook() reads this tag, so it has to hold a valid look from the start: the popup can
    // open without a look having been tapped.
    background_->setTag(kDefaultLook);
    addHandAndPatches();
    addPanel();
    showTapHandOver(FirstLook);
    return true;
}

// --- layout ----------------------------------------------------------------------------

void NailSpaPopUp1::addHandAndPatches() {
    // Board, hand, nails and patches share z 2, so the order of these calls decides what covers
    // what; the patches, added last, lie over the nails.
    addPlaced(*this, kBoard)->setAnchorPoint({0.5f, 0});
    createSprite(this, characterImage(kHand.image), kHand.position, kHand.z);
    nails_ = addPlaced(*this, kNails).get();
    nails_->setTag(kNailsWaiting);
    for (int index = 0; index < kPatchCount; ++index) {
        const PatchRow& row = kPatches[static_cast<std::size_t>(index)];
        engine::Sprite* patch = createSprite(this, kPatchImage, row.position, kPatchZ).get();
        patch->setRotation(row.rotation);
        patch->setFlippedX(row.mirrored);
        patches_[static_cast<std::size_t>(index)] = patch;
    }
}

void NailSpaPopUp1::addPanel() {
    auto panel = engine::Layer::create();
    addChild(panel, kPanelLayerZ);
    panelLayer_ = panel.get();
    addPlaced(*panelLayer_, kPanel);
    // The rows follow the Tool enum, and the tool hooks compare the index they get with that enum,
    // so the two have to change together.
    for (const ToolRow& row : kTools) {
        engine::SpritePtr thumb = createSprite(panelLayer_, row.thumbnail, {row.x, kThumbnailY}, kThumbnailZ);
        thumb->setAnchorPoint({0.5f, 0});
        thumb->setFlippedX(row.mirrored);
        ToolLook look;
        look.tapHandOffset = {0, kHandAboveThumbnail};
        look.copyImage = row.copy;
        look.copyZ = row.copyZ;
        addTool(thumb, look);
    }
}

// --- hints -------------------------------------------------------------------------------

void NailSpaPopUp1::ShowHint(int n) {
    if (n != ManicureTool) return;
    // Patches below full opacity get no arrow: after two pushes, the next pick of the tool shows
    // two.
    for (int index = 0; index < kPatchCount; ++index)
        if (patch(index)->getOpacity() == kPatchToPush)
            if (HintAnimation* arrow = arrowHint(index)) arrow->ShowArrowHint(patch(index)->getPosition(), 0, 0, 0);
}

// --- touches -----------------------------------------------------------------------------

bool NailSpaPopUp1::touchBegan(engine::Vec2 point) {
    // The open popup does the rest; this scene only keeps the touch from falling through.
    if (getChildByTag(kPopupTag)) return true;
    // The pick refuses while a tool is held; the nails may still be tapped then.
    if (pickToolAt(point)) return true;
    if (nails_->getTag() == kNailsTappable && nails_->getBoundingBox().containsPoint(point)) {
        if (mainHint()) mainHint()->HideHint();
        // Leaving kNailsTappable at once keeps a second tap during the 0.5 s wait from scheduling
        // another popup.
        nails_->setTag(kNailsTapped);
        runAfter(background_, kPopupAfterSeconds, [this] { openPaintingPopup(); });
    }
    return true;
}

// A look takes effect right here: index 1 becomes look 2, which selects NS_P1_Nail2.png and is
// stored in the background's tag. The manicure tool does its work later, in onToolMoved.
void NailSpaPopUp1::onToolPicked(int index, engine::Sprite& /*copy*/) {
    ShowHint(index);
    if (isLook(index)) {
        const int look = index + 1;
        nails_->setTexture(imageName(kNailsLookImage, look));
        background_->setTag(look);
        AddParticle(this, nails_->getPosition(), false, true, kBurstZ, true);
        return;
    }
    // The tool fixes the look for good.
    for (int look = FirstLook; look <= ThirdLook; ++look) thumbnail(look)->setOpacity(kDone);
}

void NailSpaPopUp1::onToolReturned(int /*index*/) {
    // Whichever tool came back, the hand points at the manicure tool.
    showTapHandOver(ManicureTool);
}

void NailSpaPopUp1::onToolMoved(int index, engine::Sprite& copy) {
    if (index != ManicureTool) return;
    // The first patch in table order that meets the copy is pushed, so a copy lying over two
    // patches pushes one. A patch that has begun to fade is below 255 and no longer matches.
    for (int patchIndex = 0; patchIndex < kPatchCount; ++patchIndex) {
        engine::Sprite& target = *patch(patchIndex);
        if (target.getOpacity() != kPatchToPush || !boxesMeet(copy, target)) continue;
        push(patchIndex, copy);
        return;
    }
}

// Fade and wiggle start together and last equally long: 5 wiggles of 0.2 s out and 0.2 s back make
// 2 s, like the fade. afterPush then runs with about 1 s of the lock left.
void NailSpaPopUp1::push(int patchIndex, engine::Sprite& copy) {
    engine::Sprite& target = *patch(patchIndex);
    hideAllHints();
    // Moves and drops wait out the lock, so the copy stays on the patch while it wiggles.
    Touch_Method(kPushLockSeconds);
    tools().setLoopingSound(playLooping(kPushSound));
    copy.stopAllActions();
    // The first patch, at (217, 692), puts the copy at (267, 652).
    copy.setPosition(target.getPosition() + kCopyBesidePatch);
    target.runAction(act::fadeOut(kPatchFadeSeconds));
    copy.runAction(act::sequence({
        act::repeat(act::sequence({act::moveBy(kWiggleSeconds, {-kWiggleBy.x, -kWiggleBy.y}),
                                   act::moveBy(kWiggleSeconds, kWiggleBy)}),
                    kWiggles),
        act::callFunc([this, patchIndex] { afterPush(patchIndex); }),
    }));
}

void NailSpaPopUp1::afterPush(int patchIndex) {
    engine::Sprite& target = *patch(patchIndex);
    // The fade runs on another node and may still lack its last step, while allPatchesPushed()
    // wants exactly 0.
    target.setOpacity(0);
    // Inside the 3 s lock: the tool still goes back to its slot.
    toolTouchEnd();
    AddParticle(this, target.getPosition(), false, true, kBurstZ, true);
    if (!allPatchesPushed()) return;
    // An action still running could overwrite the final opacity set next.
    thumbnail(ManicureTool)->stopAllActions();
    thumbnail(ManicureTool)->setOpacity(kDone);
    nails_->setTag(kNailsTappable);
    if (mainHint()) mainHint()->ShowTapHintHand(kTapHandOnNails, 0, 0);
}

bool NailSpaPopUp1::allPatchesPushed() const {
    for (const engine::Sprite* target : patches_)
        if (target->getOpacity() != 0) return false;
    return true;
}

// --- the nail painting popup ---------------------------------------------------------------

void NailSpaPopUp1::openPaintingPopup() {
    if (getChildByTag(kPopupTag)) return;
    auto popup = engine::makeNode<NailSpaPopUp2>();
    if (!popup) return;
    ActivityPopup::open(*this, popup, kPopupZ, kPopupTag);
    // The look is handed over once, here; it needs the nails sprite that the popup's init creates.
    popup->NailTextureChange(chosenLook());
}

int NailSpaPopUp1::chosenLook() const { return background_->getTag(); }

NailSpaPopUp2* NailSpaPopUp1::paintingPopup() const {
    return dynamic_cast<NailSpaPopUp2*>(getChildByTag(kPopupTag));
}

/*
 * Lets the child decorate the nails through two panels that take turns on screen: one picks a
 * category, the other applies its items. The category opened last is remembered and decides what
 * an item's index means. Applying an item reveals the Done button, which brings the category panel
 * back. Opened categories are counted by the strips, and the count is checked after an item is
 * applied, not when a category opens.
 */
#include "activities/beauty/NailSpaPopUp2.h"

#include "activities/beauty/SpaCharacter.h"
#include "core/EffectHelpers.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

using namespace nail_painting_layout;

namespace {

ActivitySetup paintingSetup() {
    // Inside the manicure scene, 100 lower still; touches go on to the scene below.
    ActivitySetup setup;
    setup.mainHintZ = 80;
    setup.ownOffset = {0, -kPopupLowerBy};
    // NailSpaPopUp1::touchBegan returns early while this popup is its child, so a touch passed
    // down picks no tool there and does not tap the nails.
    setup.swallowTouches = false;
    return setup;
}

// A jump must not be undone by a slide still under way.
void jump(engine::Node& panel, engine::Vec2 to) {
    panel.stopAllActions();
    panel.setPosition(to);
}

}  // namespace

NailSpaPopUp2::NailSpaPopUp2() : ActivityPopup(paintingSetup()) {}

bool NailSpaPopUp2::init() {
    if (!ActivityPopup::init()) return false;
    addPictures();
    // The strips are built into the two panels, so addPictures has to run first.
    addStrips();
    if (mainHint()) mainHint()->ShowTapHintHand(kTapHandAt, 0, kTapHandDelay);
    return true;
}

// --- layout ----------------------------------------------------------------------------

void NailSpaPopUp2::addPictures() {
    // Nothing runs on it, so the lock never engages.
    background_ = addBackground(kBackground);
    // These pictures share z 0 and are drawn in the order they are added: nails, pattern, mask,
    // fingers, panels. Stickers, at z 3, lie above them.
    addPlaced(*this, kBoard)->setAnchorPoint({0.5f, 0});
    nails_ = addPlaced(*this, kNails).get();
    polishOverlay_ = addPlaced(*this, kPolishOverlay).get();
    polishOverlay_->setOpacity(0);

    // Inverted, the mask draws its copy of the board where the stencil is not, which leaves
    // nail-shaped openings and hides whatever part of the pattern spills past them. With the
    // threshold, the stencil's alpha counts instead of its whole rectangle.
    auto mask = engine::ClippingNode::create(engine::Sprite::create(kNailMaskStencil));
    mask->setInverted(true);
    mask->setAlphaThreshold(0);
    mask->addChild(engine::Sprite::create(kNailMaskContent));
    mask->setPosition(kNailMaskAt);
    addChild(mask, 0);
    nailMask_ = mask.get();

    createSprite(this, characterImage(kFingers.image), kFingers.position, kFingers.z);
    categoryPanel_ = addPlaced(*this, kCategoryPanel).get();
    itemPanel_ = addPlaced(*this, kItemPanel).get();
    doneButton_ = addPlaced(*this, kDoneButton).get();
    // Opacity doubles as the on/off state: touchBegan accepts a tap on the button at 255 only.
    doneButton_->setOpacity(0);
}

void NailSpaPopUp2::addStrips() {
    strips_.build(
        stripsLayout(), *categoryPanel_, *itemPanel_,
        [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_MainThumb(sender, type); },
        [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_SubThumb(sender, type); });
    // Tints count as opened from the start.
    strips_.markVisited(Tint);
}

// --- read-back -----------------------------------------------------------------------------

std::vector<engine::Sprite*> NailSpaPopUp2::stickers() const {
    std::vector<engine::Sprite*> found;
    // stickerCounter_ is the next free tag, so it ends the range: after three stickers the loop
    // asks for 10000 to 10002.
    for (int tag = kFirstStickerTag; tag < stickerCounter_; ++tag)
        if (auto* sticker = dynamic_cast<engine::Sprite*>(getChildByTag(tag))) found.push_back(sticker);
    return found;
}

// --- play ----------------------------------------------------------------------------------

void NailSpaPopUp2::NailTextureChange(int n) { nails_->setTexture(imageName(kNailsLookImage, n)); }

void NailSpaPopUp2::TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    const int category = sender->getTag();
    // The category selects a strip and later the effect of an item, so a tag outside 0 to 3 stops
    // here.
    if (category < 0 || category >= kCategoryCount) {
        engine::log("NailSpaPopUp2: category button with tag %d ignored", category);
        return;
    }
    openCategory(category);
}

void NailSpaPopUp2::TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    applyItem(*sender, sender->getTag());
}

void NailSpaPopUp2::openCategory(int category) {
    TapButtonSound();
    if (mainHint()) mainHint()->HideHint();
    currentCategory_ = category;
    // An exact compare: the slide lands exactly on its target.
    if (itemPanel_->getPositionY() != kPanelShown.y) {
        ToolEntry(itemPanel_, kPanelShown, 0);
        jump(*categoryPanel_, kCategoryPanelAway);
    }
    // Parking has to come before show, or it would put away the strip just opened.
    strips_.parkAll();
    strips_.markVisited(category);
    strips_.show(category);
}

// Item 1 means the colour (255, 0, 0) under Tint, NSP2_Panel2_Use2.png under Pattern and a new
// sticker under the other two. A tint or pattern replaces the one before it, while stickers add
// up.
void NailSpaPopUp2::applyItem(engine::Node& button, int item) {
    TapButtonSound();
    ScaleInOutEffectOnce(&button);
    AppriciationSound(this);
    AddParticle(this, kItemBurstAt, false, true, kBurstZ, true);
    if (currentCategory_ == Tint) {
        if (item >= 0 && item < kItemFileCount) nails_->setColor(kTints[static_cast<std::size_t>(item)]);
    } else if (currentCategory_ == Pattern) {
        polishOverlay_->setOpacity(255);
        polishOverlay_->setTexture(imageName(kPatternImage, item + 1));
    } else {
        // FirstStickers is 2, so category 3 gives kind 1, the NSP2_Panel4 pictures.
        addSticker(currentCategory_ - FirstStickers, item);
    }
    doneButton_->setOpacity(255);
    finishWhenAllOpened();
}

void NailSpaPopUp2::addSticker(int kind, int item) {
    // Two fresh draws of the raw source, x first.
    const std::uint32_t r1 = engine::rawRandom().next();
    const std::uint32_t r2 = engine::rawRandom().next();
    // The remainders keep x within 284 to 400 and y within 672 to 1028. Draws of 250 and 400 leave
    // 16 and 43, which gives (300, 715).
    const engine::Vec2 at{kStickerCorner.x + static_cast<float>(r1 % kStickerSpreadX),
                          kStickerCorner.y + static_cast<float>(r2 % kStickerSpreadY)};
    engine::SpritePtr sticker =
        createSprite(this, imageName(kStickerImages[static_cast<std::size_t>(kind)], item + 1), at, kStickerZ);
    sticker->setTag(stickerCounter_++);
}

void NailSpaPopUp2::finishWhenAllOpened() {
    // Tint is marked in addStrips, so the child has to open the other three. Items applied after
    // that come through here again.
    if (strips_.visitedCount() != kCategoryCount) return;
    // The popup has no settings panel: the manicure scene's leads on to the next level.
    completeLevelOnce({.showerZ = kShowerZ, .showerRemovesItself = false});
}

// --- touches ---------------------------------------------------------------------------------

bool NailSpaPopUp2::touchBegan(engine::Vec2 point) {
    // Done does not use the touch up; the stickers are tested with the same point.
    if (doneButton_->getOpacity() == 255 && doneButton_->getBoundingBox().containsPoint(point)) backToCategories();
    holdStickerAt(point);
    return true;
}

void NailSpaPopUp2::backToCategories() {
    TapButtonSound();
    AddParticle(this, kDoneBurstAt, false, true, kBurstZ, true);
    doneButton_->setOpacity(0);
    // This also takes the panel's y off 350, which is how openCategory knows to slide it in again.
    jump(*itemPanel_, kItemPanelAway);
    ToolEntry(categoryPanel_, kPanelShown, 0);
}

void NailSpaPopUp2::holdStickerAt(engine::Vec2 point) {
    // Without this, a touch that hits no sticker could drag the one held before.
    heldSticker_ = nullptr;
    // The last one hit, the one drawn on top, stays held; each one hit clicks.
    for (engine::Sprite* sticker : stickers()) {
        if (sticker->getOpacity() != 255 || !sticker->getBoundingBox().containsPoint(point)) continue;
        TapButtonSound();
        heldSticker_ = sticker;
    }
}

void NailSpaPopUp2::touchMoved(engine::Vec2 point) {
    // The sticker's position becomes the touch point itself; the distance between them at the
    // first touch is not kept.
    if (heldSticker_) heldSticker_->setPosition(point);
}

void NailSpaPopUp2::touchEnded(engine::Vec2 point) {
    ActivityLayer::touchEnded(point);
    heldSticker_ = nullptr;
}

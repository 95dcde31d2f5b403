#include "activities/beauty/NailSpaPopUp2.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "activities/beauty/SpaCharacter.h"
#include "core/EffectHelpers.h"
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
    setup.swallowTouches = false;
    return setup;
}

std::string numbered(const char* pattern, int first, int second = 0) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}

// A sideways strip in the middle of its panel.
engine::ScrollView* addStrip(engine::Sprite& panel, engine::Size size, engine::Vec2 position) {
    auto strip = engine::ScrollView::create();
    strip->setAnchorPoint({0.5f, 0.5f});
    strip->setPosition(position);
    strip->setDirection(engine::ScrollView::Direction::Horizontal);
    strip->setContentSize(size);
    strip->setBounceEnabled(true);
    strip->setScrollBarEnabled(false);
    panel.addChild(strip);
    return strip.get();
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
    addCategoryStrip();
    addItemStrips();
    if (mainHint()) mainHint()->ShowTapHintHand(kTapHandAt, 0, kTapHandDelay);
    return true;
}

// --- layout ----------------------------------------------------------------------------

void NailSpaPopUp2::addPictures() {
    background_ = createSprite(this, kBackground.image, kBackground.position + engine::Vec2{0, kBackgroundRaise},
                               kBackground.z)
                      .get();
    // Nothing runs on it, so the lock never engages.
    setBusyNode(background_);
    createSprite(this, kBoard.image, kBoard.position, kBoard.z)->setAnchorPoint({0.5f, 0});
    nails_ = createSprite(this, kNails.image, kNails.position, kNails.z).get();
    polishOverlay_ = createSprite(this, kPolishOverlay.image, kPolishOverlay.position, kPolishOverlay.z).get();
    polishOverlay_->setOpacity(0);

    auto mask = engine::ClippingNode::create(engine::Sprite::create(kNailMaskStencil));
    mask->setInverted(true);
    mask->setAlphaThreshold(0);
    mask->addChild(engine::Sprite::create(kNailMaskContent));
    mask->setPosition(kNailMaskAt);
    addChild(mask, 0);
    nailMask_ = mask.get();

    createSprite(this, characterImage(kFingers.image), kFingers.position, kFingers.z);
    categoryPanel_ = createSprite(this, kCategoryPanel.image, kCategoryPanel.position, kCategoryPanel.z).get();
    itemPanel_ = createSprite(this, kItemPanel.image, kItemPanel.position, kItemPanel.z).get();
    doneButton_ = createSprite(this, kDoneButton.image, kDoneButton.position, kDoneButton.z).get();
    doneButton_->setOpacity(0);
}

void NailSpaPopUp2::addCategoryStrip() {
    const engine::Size panel = categoryPanel_->getContentSize();
    categoryStrip_ = addStrip(*categoryPanel_, panel, {panel.width / 2, panel.height / 2 + kCategoryStripRaise});
    categoryStrip_->setTouchEnabled(false);
    const float y = categoryStrip_->getContentSize().height / 2 - kCategoryBelowCentre;
    for (int category = 0; category < kCategoryCount; ++category) {
        const std::string image = numbered(kCategoryImage, category + 1);
        auto button = engine::Button::create(image, image, image);
        button->setPosition({kFirstCategoryX + kCategoryGap * static_cast<float>(category), y});
        button->setTag(category);
        button->addTouchEventListener(
            [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_MainThumb(sender, type); });
        categoryStrip_->addChild(button);
        categoryButtons_.push_back(button.get());
    }
    categoryStrip_->setInnerContainerSize({kCategoryContainerWidth, categoryStrip_->getContentSize().height / 2});
}

void NailSpaPopUp2::addItemStrips() {
    const engine::Size panel = itemPanel_->getContentSize();
    for (int category = 0; category < kCategoryCount; ++category) {
        engine::ScrollView* strip =
            addStrip(*itemPanel_, {panel.width - kItemStripInset, panel.height}, {panel.width / 2, panel.height / 2});
        strip->setPosition(kParkedStrip);
        itemStrips_.push_back(strip);
        addItemButtons(category, *strip);
    }
    // Tints count as opened from the start.
    itemStrips_.front()->setName(kOpenedName);
}

void NailSpaPopUp2::addItemButtons(int category, engine::ScrollView& strip) {
    std::vector<engine::Button*>& buttons = itemButtons_[static_cast<std::size_t>(category)];
    const float y = strip.getContentSize().height / 2;
    float x = kFirstItemX;
    for (int item = 0; item < kItemFileCount; ++item) {
        const std::string image = numbered(kItemImage, category + 1, item + 1);
        // Only what the art has: a missing thumbnail leaves no gap.
        if (!engine::files().exists(image)) continue;
        auto button = engine::Button::create(image, image, image);
        button->setPosition({x, y});
        // The file's number, not the place in the strip, says which item it is.
        button->setTag(item);
        button->addTouchEventListener(
            [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_SubThumb(sender, type); });
        strip.addChild(button);
        buttons.push_back(button.get());
        x = std::trunc(x + button->getContentSize().width + kItemGap);
    }
    strip.setInnerContainerSize({x - kItemContainerTrim, strip.getContentSize().height});
}

// --- read-back -----------------------------------------------------------------------------

engine::Button* NailSpaPopUp2::categoryButton(int category) const {
    if (category < 0 || category >= static_cast<int>(categoryButtons_.size())) return nullptr;
    return categoryButtons_[static_cast<std::size_t>(category)];
}

engine::ScrollView* NailSpaPopUp2::itemStrip(int category) const {
    if (category < 0 || category >= static_cast<int>(itemStrips_.size())) return nullptr;
    return itemStrips_[static_cast<std::size_t>(category)];
}

const std::vector<engine::Button*>& NailSpaPopUp2::itemButtons(int category) const {
    static const std::vector<engine::Button*> none;
    if (category < 0 || category >= kCategoryCount) return none;
    return itemButtons_[static_cast<std::size_t>(category)];
}

std::vector<engine::Sprite*> NailSpaPopUp2::stickers() const {
    std::vector<engine::Sprite*> found;
    for (int tag = kFirstStickerTag; tag < stickerCounter_; ++tag)
        if (auto* sticker = dynamic_cast<engine::Sprite*>(getChildByTag(tag))) found.push_back(sticker);
    return found;
}

// --- play ----------------------------------------------------------------------------------

void NailSpaPopUp2::NailTextureChange(int n) { nails_->setTexture(numbered(kNailsLookImage, n)); }

void NailSpaPopUp2::TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    const int category = sender->getTag();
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
    for (engine::ScrollView* strip : itemStrips_) strip->setPosition(kParkedStrip);
    engine::ScrollView* strip = itemStrip(category);
    if (strip->getName() != kOpenedName) strip->setName(kOpenedName);
    const engine::Size panel = itemPanel_->getContentSize();
    strip->setPosition({panel.width / 2, panel.height / 2});
}

void NailSpaPopUp2::applyItem(engine::Node& button, int item) {
    TapButtonSound();
    ScaleInOutEffectOnce(&button);
    AppriciationSound(this);
    AddParticle(this, kItemBurstAt, false, true, kBurstZ, true);
    if (currentCategory_ == Tint) {
        if (item >= 0 && item < kItemFileCount) nails_->setColor(kTints[static_cast<std::size_t>(item)]);
    } else if (currentCategory_ == Pattern) {
        polishOverlay_->setOpacity(255);
        polishOverlay_->setTexture(numbered(kPatternImage, item + 1));
    } else {
        addSticker(currentCategory_ - FirstStickers, item);
    }
    doneButton_->setOpacity(255);
    finishWhenAllOpened();
}

void NailSpaPopUp2::addSticker(int kind, int item) {
    // Two fresh draws of the raw source, x first.
    const std::uint32_t r1 = engine::rawRandom().next();
    const std::uint32_t r2 = engine::rawRandom().next();
    const engine::Vec2 at{kStickerCorner.x + static_cast<float>(r1 % kStickerSpreadX),
                          kStickerCorner.y + static_cast<float>(r2 % kStickerSpreadY)};
    engine::SpritePtr sticker =
        createSprite(this, numbered(kStickerImages[static_cast<std::size_t>(kind)], item + 1), at, kStickerZ);
    sticker->setTag(stickerCounter_++);
}

void NailSpaPopUp2::finishWhenAllOpened() {
    if (finished_ || openedCount() != kCategoryCount) return;
    finished_ = true;
    // The popup has no settings panel: the manicure scene's leads on to the next level.
    completeLevel({.showerZ = kShowerZ, .showerRemovesItself = false});
}

int NailSpaPopUp2::openedCount() const {
    int opened = 0;
    for (const engine::ScrollView* strip : itemStrips_)
        if (strip->getName() == kOpenedName) ++opened;
    return opened;
}

// --- touches ---------------------------------------------------------------------------------

bool NailSpaPopUp2::touchBegan(engine::Vec2 point) {
    if (doneButton_->getOpacity() == 255 && doneButton_->getBoundingBox().containsPoint(point)) backToCategories();
    holdStickerAt(point);
    return true;
}

void NailSpaPopUp2::backToCategories() {
    TapButtonSound();
    AddParticle(this, kDoneBurstAt, false, true, kBurstZ, true);
    doneButton_->setOpacity(0);
    jump(*itemPanel_, kItemPanelAway);
    ToolEntry(categoryPanel_, kPanelShown, 0);
}

void NailSpaPopUp2::holdStickerAt(engine::Vec2 point) {
    heldSticker_ = nullptr;
    // The last one hit, the one drawn on top, stays held; each one hit clicks.
    for (engine::Sprite* sticker : stickers()) {
        if (sticker->getOpacity() != 255 || !sticker->getBoundingBox().containsPoint(point)) continue;
        TapButtonSound();
        heldSticker_ = sticker;
    }
}

void NailSpaPopUp2::touchMoved(engine::Vec2 point) {
    if (heldSticker_) heldSticker_->setPosition(point);
}

void NailSpaPopUp2::touchEnded(engine::Vec2 point) {
    ActivityLayer::touchEnded(point);
    heldSticker_ = nullptr;
}

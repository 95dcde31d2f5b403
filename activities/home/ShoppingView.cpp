/*
 * Runs a shopping trip in two halves on one sliding layer: filling a cart from two pages of
 * shelves, then scanning the goods at a till. Shelf products and billing items share one tool
 * list, and the index of the held tool decides which rules a drag follows. Moves, not releases,
 * settle a drag: onToolMoved() leads to judge() at the cart or to scan() at the scanner, while
 * touchEnded() returns whatever is still held. Visibility carries the progress, with shown cart
 * contents meaning bought and hidden billing items meaning scanned. When one half is complete, an
 * overlay covers the change to the next, and the last scan ends the level.
 */
#include "activities/home/ShoppingView.h"

#include <cstdio>
#include <string>

#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/LabelHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolSteps.h"
#include "core/activity/TouchLog.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

using namespace shopping_layout;
namespace act = engine::actions;

namespace {

ActivitySetup shoppingSetup() {
    ActivitySetup setup;
    // The tap hand lives on the shelf layer, so it pages with the shelves.
    setup.mainHint = false;
    setup.arrowHintZ = kHintBankZ;
    // The layer and the panel are raised by fractions of HeightAdjust of their own.
    setup.raiseByHeightAdjust = false;
    // Under the touch lock a touch is claimed and does nothing; drags are never held back.
    setup.claimTouchesWhileBusy = true;
    setup.busyLockHoldsDrags = false;
    // A touch end is logged only when the finger stayed close to where it began.
    setup.logTouchEnds = false;
    return setup;
}

// Billing items follow the shelf items in the one list of things that can be picked.
constexpr int kFirstBillingTool = ShoppingView::kShelfItemCount;

// Tells the halves apart by index alone, which relies on init() adding every shelf item before
// createBilling() adds the first billing item.
bool isBillingTool(int index) { return index >= kFirstBillingTool; }

// Products and billing items alike: the copy is made under the finger and rides above it once moved.
ToolLook productLook() {
    ToolLook look;
    look.copyZ = kCopyZ;
    look.dragOffset = kCopyAboveFinger;
    look.placedFromFirstMove = true;
    return look;
}

// List numbers count from 1, so number 1 reads slot 0 and number 5 reads slot 4. Any other number
// gives null, which is how judge() recognises a product that is not on the list.
engine::Sprite* byListNumber(const std::array<engine::SpritePtr, 5>& sprites, int listNumber) {
    if (listNumber < 1 || listNumber > static_cast<int>(sprites.size())) return nullptr;
    return sprites[static_cast<std::size_t>(listNumber - 1)].get();
}

}  // namespace

engine::ScenePtr ShoppingView::createScene() { return sceneWith<ShoppingView>(); }

ShoppingView::ShoppingView() : ActivityLayer(shoppingSetup()) {}

bool ShoppingView::init() {
    if (!ActivityLayer::init()) return false;
    pageNumber_ = 1;
    // Comes first because it makes the shelf layer, on which createBilling() and the tap hand are
    // placed, and because its products must take the lowest tool indices.
    addShelves();
    addCart();
    addShoppingList();
    addPageButtons();
    createBilling();

    shelfHint_ = HintAnimation::create();
    if (shelfHint_) {
        shelfLayer_->addChild(shelfHint_, kMainHintZ);
        shelfHint_->ShowTapHintHand(kShelfItems[kFirstHandItem].position, 0, kFirstHandDelaySeconds);
    }

    setPositionY(HeightAdjust * kLayerRaiseShare);
    // The panel keeps the place it was given and rises from there, whereas the layer's height
    // above is set outright.
    if (ActivityPanel* panel = settingPanel()) panel->setPositionY(panel->getPositionY() + HeightAdjust * kPanelRaiseShare);
    return true;
}

// --- layout ---------------------------------------------------------------------

void ShoppingView::addShelves() {
    shelfLayer_ = engine::Layer::create();
    addChild(shelfLayer_, 0);
    // The busy lock gets a node of its own. touchBegan() stops the shelf layer's actions on each
    // touch it handles, so a lock kept on that layer would be cut short.
    touchLock_ = sprite1("", kTouchLockAt, shelfLayer_.get(), 0);
    setBusyNode(touchLock_.get());
    for (const Placement& page : kPageBackgrounds) addPlaced(*shelfLayer_, page);
    for (const Placement& front : kShelfFronts) addPlaced(*shelfLayer_, front);
    for (const ShelfItem& item : kShelfItems) {
        // The tag set on the product is its identity for the rest of the trip: onToolMoved() reads
        // it from the shelf item and passes it to judge().
        engine::SpritePtr product = createSprite(shelfLayer_.get(), item.image, item.position, kItemZ);
        // Unlisted products keep the engine's default tag.
        if (item.listNumber != kUnlisted) product->setTag(item.listNumber);
        addTool(std::move(product), productLook());
    }
}

void ShoppingView::addCart() {
    cartBack_ = addPlaced(*this, kCartBack);
    for (std::size_t n = 0; n < kCartContents.size(); ++n) {
        cartContents_[n] = addPlaced(*this, kCartContents[n]);
        // Hidden means not bought yet. judge() and accept() read this flag as the only record of
        // the purchases, so showing a picture early would make its product be refused.
        cartContents_[n]->setVisible(false);
    }
    cartFront_ = addPlaced(*this, kCartFront);
}

void ShoppingView::addShoppingList() {
    listPanel_ = addPlaced(*this, kListPanel);
    listPanel_->setGlobalZOrder(kListGlobalZ);
    for (std::size_t n = 0; n < kListThumbs.size(); ++n) {
        const int listNumber = static_cast<int>(n) + 1;
        listThumbs_[n] = createSprite(this, imageName(kListThumbImage, listNumber), kListThumbs[n], kListZ);
        listThumbs_[n]->setGlobalZOrder(kListGlobalZ);
        // Made at {0, 0} first because its place depends on its own size, known once the picture
        // is loaded. A tick of 40 by 30 would stand at {20, 15} plus kTickPastHalfSize. It belongs
        // to the thumb and moves with it.
        listTicks_[n] = createSprite(listThumbs_[n].get(), kTickImage, {0, 0}, kListZ);
        const engine::Size tick = listTicks_[n]->getContentSize();
        listTicks_[n]->setPosition(engine::Vec2{tick.width / 2, tick.height / 2} + kTickPastHalfSize);
        listTicks_[n]->setGlobalZOrder(kListGlobalZ);
        // Scale 0 hides the tick until accept() grows it.
        listTicks_[n]->setScale(0);
    }
}

void ShoppingView::addPageButtons() {
    nextButton_ = addPlaced(*this, kNextButton);
    // A button's opacity is also its switch: turnPageAt() takes a press only at exactly
    // kButtonActive. A fade or tint that changed the opacity would disable the button. The first
    // page has nothing before it, so the previous button starts inactive.
    nextButton_->setOpacity(kButtonActive);
    previousButton_ = addPlaced(*this, kPreviousButton);
    previousButton_->setOpacity(kButtonInactive);
}

// The whole till stands on the shelf layer, beside the shelves. Moving that one layer to
// kBillingShelfX is therefore enough to bring it into view.
void ShoppingView::createBilling() {
    engine::Layer* shelf = shelfLayer_.get();
    engine::SpritePtr background = addPlaced(*shelf, kBillingBackground);
    background->setAnchorPoint(kBillingBackgroundAnchor);
    addPlaced(*shelf, kBillingCounter);
    for (const Placement& item : kBillingItems) addTool(addPlaced(*shelf, item), productLook());
    addPlaced(*shelf, kBagBack);
    addPlaced(*shelf, kBagFront);
    addPlaced(*shelf, kTill);
    addPlaced(*shelf, kScanner);
    scannerLight_ = addPlaced(*shelf, kScannerLight);
    scannerLight_->setVisible(false);
}

// --- read-back ------------------------------------------------------------------

engine::Sprite* ShoppingView::shelfItem(int index) const {
    if (index < 0 || index >= kShelfItemCount) return nullptr;
    return tools().thumbnail(index);
}

engine::Sprite* ShoppingView::billingItem(int index) const {
    if (index < 0 || index >= kBillingItemCount) return nullptr;
    return tools().thumbnail(kFirstBillingTool + index);
}

engine::Sprite* ShoppingView::cartContents(int listNumber) const { return byListNumber(cartContents_, listNumber); }
engine::Sprite* ShoppingView::listThumb(int listNumber) const { return byListNumber(listThumbs_, listNumber); }
engine::Sprite* ShoppingView::listTick(int listNumber) const { return byListNumber(listTicks_, listNumber); }

bool ShoppingView::isDraggingShelfItem() const { return isToolHeld() && !isBillingTool(heldToolIndex()); }
bool ShoppingView::isDraggingBillingItem() const { return isToolHeld() && isBillingTool(heldToolIndex()); }

// Reads the shelf item, not the copy in the hand. With nothing held, or with a billing item held,
// the answer is kUnlisted.
int ShoppingView::draggedListNumber() const {
    if (!isDraggingShelfItem()) return kUnlisted;
    return shelfItem(heldToolIndex())->getTag();
}

void ShoppingView::HideAllArrowHint() {
    for (int index = 0; index < arrowHintCount(); ++index) {
        arrowHint(index)->HideArrowHint();
        arrowHint(index)->HideRoundHint();
    }
}

// --- touches --------------------------------------------------------------------

bool ShoppingView::touchBegan(engine::Vec2 point) {
    touchStart_ = point;
    // Only the page slide runs on the shelf layer, and the page lock outlasts it.
    shelfLayer_->stopAllActions();
    // Buttons are tried before products, so a press on one never picks up something lying under
    // it. The touch is then left unclaimed.
    if (turnPageAt(point)) return false;
    // The skeleton refuses a pick while a product is in the hand: such a touch is
    // claimed, and its moves drag the held product on.
    pickToolAt(point);
    return true;
}

bool ShoppingView::turnPageAt(engine::Vec2 point) {
    const auto pressed = [&](const engine::Sprite& button) {
        return button.getOpacity() == kButtonActive && button.getBoundingBox().containsPoint(point);
    };
    if (pressed(*nextButton_)) {
        turnPage(+1);
        return true;
    }
    if (pressed(*previousButton_)) {
        turnPage(-1);
        return true;
    }
    return false;
}

// Expects a step that stays within pages 1 and 2; nothing here clamps it. The button opacities
// keep that rule, since the button leading past an end is inactive.
void ShoppingView::turnPage(int step) {
    Touch_Method(kPageLockSeconds);
    TapSound();
    engine::Sprite& pressed = step > 0 ? *nextButton_ : *previousButton_;
    engine::Sprite& other = step > 0 ? *previousButton_ : *nextButton_;
    ScaleInOutEffectOnce(&pressed);
    pageNumber_ += step;
    // Moving away from an end always opens the way back, so the opposite button can be switched on
    // without a test.
    other.setOpacity(kButtonActive);
    // Page 1 puts the layer at x = 0 and page 2 at x = -kPageWidth. The target comes from the page
    // number, not from the layer's present place, so a slide that was stopped halfway adds no
    // error to the next one.
    shelfLayer_->runAction(act::moveTo(kPageSlideSeconds, {-kPageWidth * static_cast<float>(pageNumber_ - 1), 0}));
    // The last page in either direction leaves its button inactive.
    if (pageNumber_ == (step > 0 ? 2 : 1)) pressed.setOpacity(kButtonInactive);
}

void ShoppingView::onToolPicked(int index, engine::Sprite& /*copy*/) {
    if (shelfHint_) shelfHint_->HideHint();
    // The first arrow of the bank serves as the ring that marks the goal: the scanner for billing
    // items, the cart for shelf products.
    if (HintAnimation* ring = arrowHint(0)) ring->RoundHint(isBillingTool(index) ? kRingOverScanner : kRingOverCart, 0);
}

void ShoppingView::onToolMoved(int index, engine::Sprite& copy) {
    if (isBillingTool(index)) {
        // The copy's box has to cover the scan point; the finger's own place does not count.
        if (copy.getBoundingBox().containsPoint(kScanPoint)) scan();
        return;
    }
    const engine::Vec2 cart = cartBack_->getPosition();
    const float half = kCartSquareSide / 2;
    // The square is centred on the cart's position, so its corner lies half a side to the left and
    // below. Any overlap with the copy's box is enough to have the product judged.
    const engine::Rect square(cart.x - half, cart.y - half, kCartSquareSide, kCartSquareSide);
    if (copy.getBoundingBox().intersectsRect(square)) judge(shelfItem(index)->getTag());
}

void ShoppingView::touchEnded(engine::Vec2 point) {
    // False when the cart or the scanner has already settled the drag, since accept(), refuse()
    // and scan() each end the hold themselves.
    if (isToolHeld()) {
        putBackHeldItem();
        HideAllArrowHint();
    }
    // The touch's own place, never the copy's.
    if (touchStart_.distance(point) <= kTapLogDistance) logTouchEnd(nullptr, point);
}

void ShoppingView::putBackHeldItem() {
    // Not the skeleton's drop: a product's tag is its list number and must survive.
    if (engine::Sprite* item = tools().thumbnail(heldToolIndex())) item->setVisible(true);
    // Comes last because the lookup above still needs the index of the held tool.
    tools().release();
}

// --- shopping -------------------------------------------------------------------

void ShoppingView::judge(int listNumber) {
    engine::Sprite* contents = cartContents(listNumber);
    // Refuses both an unlisted product, which has no contents picture, and a second product with a
    // list number already bought, whose picture is showing.
    if (!contents || contents->isVisible()) {
        refuse();
        return;
    }
    accept(listNumber);
}

void ShoppingView::refuse() {
    HideAllArrowHint();
    // Ends the hold during the drag, so the product is back on its shelf while the finger is still
    // down and further moves do not refuse it again.
    putBackHeldItem();
    PlaySound(kRefusedSound);
    engine::SpritePtr sign = addPlaced(*this, kWrongSign);
    sign->setPosition(cartBack_->getPosition());
    // The sign grows from nothing, holds, shrinks and removes itself, so repeated refusals leave
    // no signs behind.
    sign->setScale(0);
    sign->runAction(act::sequence({act::scaleTo(kSignGrowSeconds, 1.0f), act::delay(kSignHoldSeconds),
                                   act::scaleTo(kSignGrowSeconds, 0.0f), act::removeSelf()}));
}

void ShoppingView::accept(int listNumber) {
    HideAllArrowHint();
    engine::Sprite& contents = *cartContents(listNumber);
    // Must precede the completeness check below, which counts this product too. After four
    // purchases one picture is still hidden and the trip goes on; the fifth leads to billing.
    contents.setVisible(true);
    toolCompleteFeedback(contents.getPosition(), kBurstZ);
    // The product has left the shelf: its item stays hidden.
    tools().release();
    listThumb(listNumber)->setTexture(imageName(kListThumbBoughtImage, listNumber, listNumber));
    listTick(listNumber)->runAction(act::scaleTo(kTickGrowSeconds, 1.0f));
    for (const engine::SpritePtr& bought : cartContents_)
        if (!bought->isVisible()) return;
    leaveForBilling();
}

void ShoppingView::leaveForBilling() {
    engine::log("Done");
    HideAllArrowHint();
    overlay_ = addPlaced(*this, kOverlay);
    overlay_->setOpacity(0);
    // The switch waits for full opacity, so the jump of the shelf layer and the vanishing cart
    // happen behind the overlay. It then fades out again.
    overlay_->runAction(act::sequence({act::delay(kOverlayWaitSeconds), act::fadeTo(kOverlayFadeSeconds, 255),
                                       act::callFunc([this] { switchToBilling(); }),
                                       act::fadeTo(kOverlayFadeSeconds, 0)}));
    Touch_Method(kToBillingLockSeconds);
}

void ShoppingView::switchToBilling() {
    // Moved out of reach rather than removed: the members still own these sprites, and
    // turnPageAt() goes on testing the buttons on each touch. The ticks leave with their thumbs.
    for (engine::Sprite* parked : {nextButton_.get(), previousButton_.get(), listPanel_.get()}) parked->setPosition(kParked);
    for (const engine::SpritePtr& thumb : listThumbs_) thumb->setPosition(kParked);
    for (const engine::SpritePtr& contents : cartContents_) contents->setVisible(false);
    cartBack_->setVisible(false);
    cartFront_->setVisible(false);
    shelfLayer_->setPositionX(kBillingShelfX);
    // The hand and the billing items are both children of the shelf layer, so the item's position
    // can be used as it is.
    if (shelfHint_) shelfHint_->ShowTapHintHand(billingItem(0)->getPosition(), 0, 0);
}

// --- billing --------------------------------------------------------------------

void ShoppingView::scan() {
    HideAllArrowHint();
    Touch_Method(kScanLockSeconds);
    // Each blink is a show and a hide of equal length, so the light ends hidden, as it began.
    scannerLight_->runAction(act::sequence(
        {act::delay(kLightWaitSeconds),
         act::repeat(act::sequence({act::show(), act::delay(kLightBlinkSeconds), act::hide(), act::delay(kLightBlinkSeconds)}),
                     kLightBlinks)}));
    // The copy rides into the bag and stays there at scale 0; the billing item stays hidden.
    engine::SpritePtr copy = tools().letGo();
    // The copy slides to the scanner's rest point, pauses, then jumps and shrinks together. The
    // scaleTo of no duration takes it from kJumpEndScale to 0 on landing, just before the feedback
    // at the bag.
    copy->runAction(act::sequence({
        act::moveTo(kScanSlideSeconds, kScanRest),
        act::delay(kScanHoldSeconds),
        act::spawn({act::jumpTo(kJumpSeconds, kIntoBag, kJumpHeight, 1), act::scaleTo(kJumpSeconds, kJumpEndScale)}),
        act::scaleTo(0, 0.0f),
        act::callFunc([this] { toolCompleteFeedback(kIntoBag, kBurstZ); }),
    }));
    // The price is drawn now, before the praise of the copy's call-back.
    showPrice();
    // An item is hidden from its pick onwards, so the one just scanned already counts as done. A
    // single visible item means the level goes on.
    for (int index = 0; index < kBillingItemCount; ++index)
        if (billingItem(index)->isVisible()) return;
    endLevel();
}

void ShoppingView::showPrice() {
    const int price = engine::random().uniformInt(kLowestPrice, kHighestPrice);
    char text[16];
    // The buffer holds 15 characters and the terminator; snprintf cuts a longer price instead of
    // writing past the end.
    std::snprintf(text, sizeof text, kPriceFormat, price);
    engine::LabelPtr label =
        createLabelSystem(this, text, kPriceFont, kPriceAt.x, kPriceAt.y, kPriceFontSize, engine::Color3B{0, 0, 0}, kPriceTag);
    // Hidden at first, so that the price appears together with the scanner's sound after the
    // delay. The label then removes itself, leaving room for the next item's price.
    label->setVisible(false);
    label->runAction(act::sequence({act::delay(kPriceShowsAfterSeconds), act::callFunc([] { PlaySound(kScannerSound); }),
                                    act::show(), act::delay(kPriceStaysSeconds), act::removeSelf()}));
}

void ShoppingView::endLevel() {
    // On the layer itself: while it waits, praise stays quiet.
    runAfter(this, kEndAfterSeconds, [this] { completeLevel({.showerZ = kEndShowerZ, .showerRemovesItself = true}); });
    // The wait above runs on the layer and not on the busy node, so it holds back no touches; the
    // lock has to be set separately.
    Touch_Method(kEndLockSeconds);
}

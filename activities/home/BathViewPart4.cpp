/*
 * Plays a scene in two halves: a tub is decorated, then a character is washed in it. Button
 * callbacks and tapDone drive the first half until every category counts as visited, which arms
 * the tab; tapping it fills the tub and brings the character, and tapping her opens the tool
 * panel. From there onToolMoved sends each drag to its tool's step, and a finished step prepares
 * the next. Progress is kept in sprite tags and opacities, so changing either for looks can change
 * the flow: hitSprite_'s tag tracks the shampoos and dirt1_'s opacity the rubbing.
 */
#include "activities/home/BathViewPart4.h"

#include <algorithm>
#include <string>

#include "activities/home/BathSetup.h"
#include "core/EffectHelpers.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/HitTests.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"

using namespace bath4_layout;
namespace act = engine::actions;

namespace {

engine::Rect areaRect(const Area& area) { return {area.x, area.y, area.width, area.height}; }

double random01() { return engine::random().uniformReal(); }

// Liquids run from FirstLiquid to the end of the enum, so a tool added after them would count as a
// liquid too.
bool isLiquid(int index) { return index >= FirstLiquid && index < ToolCount; }
bool isProduct(int index) { return index >= Product1 && index <= Product3; }

}  // namespace

BathViewPart4::BathViewPart4() : ActivityLayer(bathSetup()) {}

bool BathViewPart4::init() {
    if (!ActivityLayer::init()) return false;
    background_ = addBackground(kBackground);
    addTub();
    tab_ = addPlaced(*this, kTab).get();
    productSpot_ = addPlaced(*this, kProductSpot).get();
    // Opacity 0 means that no product stands here yet; placeProduct tests for it and sets 255.
    productSpot_->setOpacity(0);
    addDecorationPanels();
    addCharacter();
    createPanel();
    auto stream = engine::ParticleSystem::create(kStream.image);
    if (stream) {
        stream->setPosition(kStream.position);
        // Kept stopped until tapTab resets it, so no water runs during the decoration half.
        // stream_ stays unset if creation failed, hence the checks where it is used.
        stream->stopSystem();
        addChild(stream, kStreamZ);
        stream_ = stream.get();
    }
    handAt(kFirstHand, 0, kFirstHandDelay);
    return true;
}

void BathViewPart4::onExit() {
    // Audio outlives scenes: the water or the shower must not play on in the next one.
    tools().stopLoopingSound();
    ActivityLayer::onExit();
}

void BathViewPart4::addTub() {
    tubBack_ = createSprite(this, imageName(kTubPart, 1, 1), kTubAt, 1).get();
    colourCounter_ = createSprite(this, imageName(kTubPart, 1, 2), kParked, 1).get();
    // The tag holds the current tub colour; 0 means that none has been chosen yet.
    colourCounter_->setTag(0);
    tubFront_ = createSprite(this, imageName(kTubPart, 1, 3), kTubAt, 3).get();
    tubWater_ = createSprite(this, imageName(kTubPart, 1, 2), kTubAt, 2).get();
    // Scale 0 is the empty tub; tapTab grows the water to full size between the back (z 1) and the
    // front (z 3).
    tubWater_->setScale(0);
}

// --- the decoration half -----------------------------------------------------------

void BathViewPart4::addDecorationPanels() {
    categoryPanel_ = addPlaced(*this, kCategoryPanel).get();
    categoryPanel_->setAnchorPoint({0.5f, 0});
    itemPanel_ = addPlaced(*this, kItemPanel).get();
    itemPanel_->setAnchorPoint({0.5f, 0});
    decoration3_ = addPlaced(*this, kDecoration3).get();
    decoration3_->setVisible(false);
    decoration4_ = addPlaced(*this, kDecoration4).get();
    decoration4_->setVisible(false);
    // Binds a member handler to this object, so both rows of buttons can share one form of
    // callback.
    const auto press = [this](auto handler) {
        return [this, handler](engine::Node* sender, engine::Button::TouchEventType type) {
            (this->*handler)(sender, type);
        };
    };
    strips_.build(kStrips, *categoryPanel_, *itemPanel_, press(&BathViewPart4::TouchEvent_MainThumb),
                  press(&BathViewPart4::TouchEvent_SubThumb));
    // Each category button sits in a frame behind it.
    for (engine::Button* button : strips_.categoryButtons()) {
        const engine::Size size = button->getContentSize();
        createSprite(button, kCategoryFrame, {size.width / 2, size.height / 2}, -1);
    }
    // The colour category has no items: it counts as opened from the start.
    strips_.markVisited(TubColour);
    done_ = addPlaced(*this, kDone).get();
    done_->setOpacity(0);
}

// The colour button acts at once and opens no item strip, while the other categories wait for the
// end of the touch. The range check keeps a stray tag away from strips_.
void BathViewPart4::TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (!sender) return;
    const int category = sender->getTag();
    if (category == TubColour) {
        // Every event of the colour button counts, moves included.
        advanceTubColour();
        return;
    }
    if (type != engine::Button::TouchEventType::Ended) return;
    if (category < 0 || category >= CategoryCount) {
        engine::log("BathViewPart4: category button with tag %d ignored", category);
        return;
    }
    openCategory(category);
}

// Nothing else here runs actions on toolPanel_, so isBusy can serve as the timer. An advance does
// not restart the delay: several events within one window move on by several colours, and an event
// after it only opens a new window.
void BathViewPart4::advanceTubColour() {
    hideAllHints();
    categoryPanel_->stopAllActions();
    itemPanel_->stopAllActions();
    itemPanel_->setPosition(kParked);
    categoryPanel_->setPosition(kPanelUp);
    // A press opens a short window on the tool panel image; the event that comes within it advances.
    if (!toolPanel_->isBusy()) {
        toolPanel_->runAction(act::delay(kColourTapSeconds));
        return;
    }
    AddParticle(this, tubBack_->getPosition(), false, true, kBurstZ, true);
    int colour = colourCounter_->getTag() + 1;
    // Colours run from 1 to kColourCount and wrap to 1, never back to the starting 0. The palette
    // is indexed by these numbers directly, so it needs kColourCount + 1 entries.
    if (colour > kColourCount) colour = 1;
    colourCounter_->setTag(colour);
    tubBack_->setColor(kTubPalette[static_cast<std::size_t>(colour)]);
    tubFront_->setColor(kTubPalette[static_cast<std::size_t>(colour)]);
}

// Sets selectedCategory_, which applyItem later uses to decide what an item's tag means, so the
// strip on show and this value must change together.
void BathViewPart4::openCategory(int category) {
    hideAllHints();
    // A slide still running would carry the panel back over the jump.
    categoryPanel_->stopAllActions();
    categoryPanel_->setPosition(kPanelDown);
    itemPanel_->stopAllActions();
    ToolEntry(itemPanel_, kPanelUp, 0);
    TapButtonSound();
    selectedCategory_ = category;
    // Park all strips before showing one, or the previous category's items would stay on the
    // panel.
    strips_.parkAll();
    strips_.show(category);
    strips_.markVisited(category);
}

void BathViewPart4::TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    auto* item = dynamic_cast<engine::Button*>(sender);
    if (!item || type != engine::Button::TouchEventType::Ended) return;
    applyItem(*item);
}

// The item's tag is the image number within the open category. For TubStyle, tag 2 puts images (2,
// 1), (2, 2) and (2, 3) on the back, the water and the front, so the three must change together to
// match. Showing done_ at 255 is also what lets tapDone respond.
void BathViewPart4::applyItem(engine::Button& item) {
    done_->setOpacity(255);
    TapButtonSound();
    ScaleInOutEffectOnce(&item);
    const int j = item.getTag();
    engine::Vec2 burstAt;
    switch (selectedCategory_) {
        case TubStyle:
            // The tint stays on the new images.
            tubBack_->setTexture(imageName(kTubPart, j, 1));
            colourCounter_->setTexture(imageName(kTubPart, j, 2));
            tubFront_->setTexture(imageName(kTubPart, j, 3));
            tubWater_->setTexture(imageName(kTubPart, j, 2));
            burstAt = tubWater_->getPosition();
            break;
        case Decoration3:
            decoration3_->setVisible(true);
            decoration3_->setTexture(imageName(kDecoration3Use, j));
            burstAt = decoration3_->getPosition();
            break;
        case Decoration4:
            decoration4_->setVisible(true);
            // A one-frame animation is enough to swap the picture.
            decoration4_->runAction(act::animateFrames({imageName(kDecoration4Use, j)}, kDecoration4FrameSeconds));
            burstAt = decoration4_->getPosition();
            break;
        default:
            // An unknown category changes nothing on the tub and leaves without a burst, since
            // burstAt was never set.
            AppriciationSound(this);
            return;
    }
    toolCompleteFeedback(burstAt, kBurstZ);
}

// Closes the open category and brings the category panel back. Only when the visited count has
// reached CategoryCount, with the colour category counted from the start, does the decoration half
// end and the tab become live.
void BathViewPart4::tapDone(engine::Vec2 point) {
    if (done_->getOpacity() != 255 || !done_->getBoundingBox().containsPoint(point)) return;
    AddParticle(this, kDoneBurstAt, false, true, kBurstZ, true);
    TapButtonSound();
    itemPanel_->stopAllActions();
    itemPanel_->setPosition(kPanelDown);
    categoryPanel_->stopAllActions();
    done_->setOpacity(0);
    ToolEntry(categoryPanel_, kPanelUp, 0);
    // The switch to the bath happens once; decorated_ keeps a later tap from arming the tab again.
    if (decorated_) return;
    if (strips_.visitedCount() != CategoryCount) return;
    decorated_ = true;
    handAt(kHandAtTab, kHandAtTabAngle, kHandAtTabDelay);
    tab_->setTag(kTabArmed);
    for (engine::Sprite* parked : {categoryPanel_, itemPanel_, done_}) {
        // The category panel has just been given a slide by ToolEntry; left running, it would pull
        // the panel away from its parking place.
        parked->stopAllActions();
        parked->setPosition(kParked);
    }
}

// --- the character and the tub -------------------------------------------------------

void BathViewPart4::addCharacter() {
    auto layer = engine::Layer::create();
    // The character, her parts and the dirt marks are children of this layer, so moving the layer
    // moves them together.
    layer->setPosition({kCharacterAway, 0});
    addChild(layer, kCharacterZ);
    characterLayer_ = layer.get();
    character_ = addBathCharacter(*characterLayer_, kCharacterPartZ);
    dirt1_ = addPlaced(*characterLayer_, kDirt1).get();
    // Made where the first mark is, then moved to its own place.
    dirt2_ = addPlaced(*characterLayer_, {kDirt2.image, kDirt1.position, kDirt2.z}).get();
    dirt2_->setPosition(kDirt2.position);
    // A child of the scene, not of the character's layer, so its box can be tested against touch
    // points directly. It does not follow her, which is why characterArrives places it again.
    hitSprite_ = addPlaced(*this, kHitSprite).get();
    hitSprite_->setScale(kHitSpriteScale);
    hitSprite_->setTag(kBeforeShampoo);
}

// The tag goes from armed to used on the first hit, so the tub fills once. The sequence on the
// water sets the order: grow, tubFilled, a pause, then characterArrives.
void BathViewPart4::tapTab(engine::Vec2 point) {
    if (tab_->getTag() != kTabArmed || !tab_->getBoundingBox().containsPoint(point)) return;
    HoldTouchOFF(kHoldAfterTab);
    if (mainHint()) mainHint()->HideHint();
    TapButtonSound();
    tab_->setTag(kTabUsed);
    tools().setLoopingSound(playLooping(kWaterSound));
    if (stream_) stream_->resetSystem();
    tubWater_->runAction(act::sequence({act::scaleTo(kFillSeconds, 1.0f), act::callFunc([this] { tubFilled(); }),
                                        act::delay(kArrivalAfterFill),
                                        act::callFunc([this] { characterArrives(); })}));
}

void BathViewPart4::tubFilled() {
    toolCompleteFeedback(kFillBurstAt, kBurstZ);
    tools().stopLoopingSound();
    if (stream_) stream_->stopSystem();
}

void BathViewPart4::characterArrives() {
    ToolEntry(characterLayer_, {0, 0}, 0);
    // Set as soon as her walk starts, so she can be tapped before it ends; tapCharacter cuts the
    // walk short in that case.
    characterLayer_->setTag(kArrived);
    hitSprite_->setScale(kHitSpriteArrivedScale);
    hitSprite_->setPosition(kHitSpriteArrivedAt);
    handAt(kHandAtCharacter, 0, kHandAtCharacterDelay);
}

void BathViewPart4::tapCharacter(engine::Vec2 point) {
    if (characterLayer_->getTag() != kArrived || !hitSprite_->getBoundingBox().containsPoint(point)) return;
    if (mainHint()) mainHint()->HideHint();
    characterLayer_->setTag(kInTub);
    // Her walk may still be under way; it would carry her back out of the tub.
    characterLayer_->stopAllActions();
    characterLayer_->setPosition(kCharacterInTub);
    characterLayer_->setLocalZOrder(kCharacterInTubZ);
    setpanel(0);
}

// --- the tool panel ---------------------------------------------------------------------

void BathViewPart4::createPanel() {
    auto layer = engine::Layer::create();
    layer->setPosition({0, kPanelLayerDown});
    addChild(layer, kPanelLayerZ);
    panelLayer_ = layer.get();
    toolPanel_ = addPlaced(*panelLayer_, kToolPanel).get();
    for (const ToolRow& row : kTools) {
        engine::SpritePtr thumb = createSprite(panelLayer_, row.thumbnail, row.home, kToolZ);
        thumb->setScale(0);
        thumb->setAnchorPoint({0.5f, 0});
        ToolLook look;
        look.tapHandOffset = kHandAboveTool;
        look.copyImage = row.dragImage;
        // A row without a drag image has nothing to carry under the finger, so it is marked as a
        // button.
        look.button = row.dragImage[0] == '\0';
        if (&row == &kTools[Shower]) {
            // The shower hangs from its home and slides along its line: only x follows the finger.
            look.pickAt = row.home;
            look.heldY = kShowerY;
            look.copyAnchor = engine::Vec2{0.5f, 0};
        }
        addTool(thumb, look);
    }
    addFoamAndDrips();
}

void BathViewPart4::addFoamAndDrips() {
    for (std::size_t i = 0; i < tubFoam_.size(); ++i) {
        tubFoam_[i] = createSprite(this, kBubbleImage, kTubFoam[i], kFoamZ).get();
        tubFoam_[i]->setOpacity(0);
        // Bubbles from kFirstBackBubble on go to the back foam layer, so the order of kTubFoam
        // decides which layer each one gets.
        if (static_cast<int>(i) >= kFirstBackBubble) tubFoam_[i]->setLocalZOrder(kBackFoamZ);
    }
    for (std::size_t i = 0; i < hairFoam_.size(); ++i) {
        hairFoam_[i] = createSprite(this, kBubbleImage, kHairFoam[i], kFoamZ).get();
        hairFoam_[i]->setOpacity(0);
    }
    for (std::size_t i = 0; i < drips_.size(); ++i) {
        engine::Sprite& drip = *createSprite(this, kDripImage, kHairFoam[i], kFoamZ);
        drips_[i] = &drip;
        // The loop below starts at once, but the drip stays hidden until the first rinse shows it.
        drip.setVisible(false);
        // Drip by drip, scale then duration: one seed gives one run.
        drip.setScale(kDripScaleBase + kDripScaleRange * static_cast<float>(random01()));
        const double fall = kDripFallBase + kDripFallRange * random01();
        // Falls while fading out, jumps back by the same distance in no time and reappears. The
        // two moves cancel out, so a drip does not wander however often it repeats.
        drip.runAction(act::repeatForever(act::sequence({
            act::spawn({act::moveBy(fall, kDripFall), act::fadeOut(kDripFadeSeconds)}),
            act::moveBy(0, {-kDripFall.x, -kDripFall.y}),
            act::fadeIn(0),
        })));
    }
}

// Resets every tool to scale 0 and the waiting mark before showing one group, so nothing from the
// last group stays behind. An unknown group therefore leaves all tools hidden. Callers that want a
// different tool than the group's first must set its opacity and the hand afterwards, as
// liquidDone does.
void BathViewPart4::setpanel(int group) {
    for (int index = 0; index < tools().count(); ++index) {
        engine::Sprite* thumb = tool(index);
        thumb->stopAllActions();
        thumb->setScale(0);
        thumb->setOpacity(kShownWaiting);
    }
    if (group < 0 || group >= static_cast<int>(kGroups.size())) {
        engine::log("BathViewPart4: no tool group %d", group);
        return;
    }
    // Only this group slides the panel in; the others change the tools on a panel that is already
    // up.
    if (group == kRaisingGroup) ToolEntry(panelLayer_, {0, 0}, 0);
    const PhaseSlots slots = kGroups[static_cast<std::size_t>(group)];
    showPhase(slots);
    handOverTool(slots.front().tool);
}

// Moves the hint hand only. Marking the tool as ready through its opacity is left to the caller.
void BathViewPart4::handOverTool(int index) { handAt(kTools[static_cast<std::size_t>(index)].home + kHandAboveTool); }

void BathViewPart4::handAt(engine::Vec2 point, float angle, Seconds delay) {
    if (mainHint()) mainHint()->ShowTapHintHand(point, angle, delay);
}

// Goes by selectedTool_ and not by the argument, so onToolPicked has to set that field before
// calling it.
void BathViewPart4::ShowArrowHint(int /*index*/) {
    HintAnimation* arrow = arrowHint(0);
    if (!arrow) return;
    if (isProduct(selectedTool_)) arrow->ShowArrowHint(productSpot_->getPosition(), 0, 0, 0);
    if (selectedTool_ == Shampoo1 || selectedTool_ == Shampoo2 || selectedTool_ == Towel)
        arrow->ShowArrowHint(kArrowAtHair, 0, 0, 0);
    if (selectedTool_ == Shower) arrow->ShowArrowHint(kArrowAtShowerSpot, 0, 0, 0);
    if (isLiquid(selectedTool_)) arrow->ShowArrowHint(kArrowAtWater, 0, 0, 0);
}

// --- touches -------------------------------------------------------------------------------

bool BathViewPart4::touchBegan(engine::Vec2 point) {
    tapTab(point);
    // The Liquids button swaps the panel's tools under the finger; returning here keeps the same
    // touch from also reaching the done button or the character.
    if (pickToolAt(point) && selectedTool_ == Liquids) return true;
    tapDone(point);
    tapCharacter(point);
    return true;
}

void BathViewPart4::onToolTapped(int index) {
    selectedTool_ = index;
    if (index == Liquids) setpanel(2);
}

void BathViewPart4::onToolPicked(int index, engine::Sprite& copy) {
    selectedTool_ = index;
    ShowArrowHint(index);
    // The spot is still transparent, so its picture can change with each product picked up. Image
    // numbers are one above the tool index: index 0 shows image 1.
    if (isProduct(index)) productSpot_->setTexture(imageName(kProductImage, index + 1));
    if (index != Shower) return;
    const engine::Size size = copy.getContentSize();
    if (auto spray = engine::ParticleSystem::create(kShowerParticles)) {
        spray->setPosition({size.width / 2, kShowerParticleFromBottom});
        spray->setRotation(kShowerParticleRotation);
        // As a child of the dragged copy the spray follows it without further code.
        copy.addChild(spray, kShowerParticleZ);
    }
    tools().setLoopingSound(playLooping(kShowerSound));
}

// Runs again and again during a drag, so each step below has to guard against repeating itself or
// count its progress in small amounts.
void BathViewPart4::onToolMoved(int index, engine::Sprite& copy) {
    if (isProduct(index)) {
        placeProduct(copy);
    } else if (isLiquid(index)) {
        pourLiquid(copy);
    } else if (index == Shampoo1 || index == Shampoo2) {
        shampoo(copy);
    } else if (index == Shower) {
        rinse(copy);
    } else if (index == Towel) {
        dry(copy);
    }
}

void BathViewPart4::placeProduct(engine::Sprite& copy) {
    if (productSpot_->getOpacity() != 0 || !copy.getBoundingBox().intersectsRect(productSpot_->getBoundingBox()))
        return;
    productSpot_->setOpacity(255);
    tools().release();
    hideAllHints();
    setpanel(1);
    toolCompleteFeedback(productSpot_->getPosition(), kBurstZ);
}

void BathViewPart4::pourLiquid(engine::Sprite& copy) {
    // Poured once: the copy stays in hand, tipped, until the liquid is done.
    if (copy.isBusy() || !copy.getBoundingBox().intersectsRect(areaRect(kWaterArea))) return;
    HoldTouchOFF(kHoldAfterLiquid);
    copy.setPosition(kPourAt);
    engine::Sprite* liquid = &copy;
    // The copy runs its own sequence, so the raw pointer is used while the copy is still there,
    // before removeSelf at the end. isBusy is true from here on, which makes further moves do
    // nothing.
    copy.runAction(act::sequence({act::rotateTo(kTipSeconds, kTipTo), act::callFunc([this, liquid] {
                                      liquidPoured(*liquid);
                                  }),
                                  act::delay(kPourSeconds), act::callFunc([this] { liquidDone(); }),
                                  act::removeSelf()}));
    hideAllHints();
}

void BathViewPart4::liquidPoured(engine::Sprite& copy) {
    PlaySound(kDropSound);
    const engine::Size size = copy.getContentSize();
    engine::SpritePtr drop =
        createSprite(&copy, kDropImage, {size.width / 2 + kDropFromTop.x, size.height + kDropFromTop.y}, 5);
    drop->setRotation(kDropRotation);
    drop->runAction(act::sequence({act::moveBy(kDropFallSeconds, kDropFalls), act::removeSelf()}));
    const int liquid = copy.getTag() - FirstLiquid;
    // The copy's tag is its tool index: FirstLiquid + 2 gives colour 2. The clamp turns -1 into 0
    // and 9 into 7, so the palette needs at least eight entries.
    const Color3B colour = kFoamPalette[static_cast<std::size_t>(std::clamp(liquid, 0, 7))];
    for (engine::Sprite* bubble : tubFoam_) {
        bubble->stopAllActions();
        bubble->setOpacity(0);
        bubble->setColor(colour);
        // A random part in the duration makes the bubbles come up at different speeds.
        bubble->runAction(act::sequence({act::delay(0), act::fadeIn(kFoamFadeBase + random01())}));
    }
}

void BathViewPart4::liquidDone() {
    toolTouchEnd();
    // setpanel(1) hands over the group's first tool, as it did after the product was placed. The
    // lines after it move on to Shampoo1, so they must follow it.
    setpanel(1);
    tool(Liquids)->setOpacity(kShownWaiting);
    tool(Shampoo1)->setOpacity(255);
    handOverTool(Shampoo1);
}

// Each move over the hair lowers dirt1_'s opacity by one step and raises the foam by the same
// step; falling below kDoneBelow ends the rub. dirt1_ is thus the progress counter for shampoo and
// rinse alike.
void BathViewPart4::shampoo(engine::Sprite& copy) {
    // Dirt mark 1's box as its own layer reports it, without the character's offset.
    if (dirt1_->getOpacity() == 0 || !boxesMeetUncorrected(copy, *dirt1_)) return;
    hideAllHints();
    playThrottled(background_, kRubSound, kRubLockSeconds);
    stepOpacity(*dirt1_, -kRubStep);
    for (engine::Sprite* bubble : hairFoam_) {
        bubble->stopAllActions();
        stepOpacity(*bubble, kRubStep);
    }
    if (dirt1_->getOpacity() >= kDoneBelow) return;
    dirt1_->setOpacity(0);
    for (engine::Sprite* bubble : hairFoam_) bubble->setOpacity(255);
    for (engine::Sprite* drip : drips_) drip->setOpacity(0);
    toolCompleteFeedback(kWashBurstAt, kBurstZ);
    toolTouchEnd();
    // The counter starts again for the next tool.
    dirt1_->setOpacity(255);
    // The tag tells the two rounds apart. First round: Shampoo1 is used up and the tag becomes
    // kAfterFirstShampoo, so rinse leads to Shampoo2. Second round: the tag becomes
    // kAfterSecondShampoo and rinse leads to the towel.
    const int used = hitSprite_->getTag() == kBeforeShampoo ? Shampoo1 : Shampoo2;
    hitSprite_->setTag(used == Shampoo1 ? kAfterFirstShampoo : kAfterSecondShampoo);
    tool(used)->stopAllActions();
    tool(used)->setOpacity(kShownWaiting);
    handOverTool(Shower);
    tool(Shower)->stopAllActions();
    tool(Shower)->setOpacity(255);
}

// Mirrors shampoo with the same counter, but takes the foam down together with it. The tag set by
// shampoo decides what comes next.
void BathViewPart4::rinse(engine::Sprite& copy) {
    if (dirt1_->getOpacity() == 0 || !copy.getBoundingBox().intersectsRect(areaRect(kRinseArea))) return;
    hideAllHints();
    playThrottled(background_, kRubSound, kRubLockSeconds);
    stepOpacity(*dirt1_, -kRubStep);
    for (engine::Sprite* bubble : hairFoam_) stepOpacity(*bubble, -kRubStep);
    if (dirt1_->getOpacity() >= kDoneBelow) return;
    // Refilled for the next step: left this low, the second shampoo would end on its first touch.
    dirt1_->setOpacity(255);
    for (engine::Sprite* drip : drips_) drip->setVisible(true);
    toolCompleteFeedback(kWashBurstAt, kBurstZ);
    toolTouchEnd();
    const int next = hitSprite_->getTag() == kAfterSecondShampoo ? Towel : Shampoo2;
    handOverTool(next);
    tool(next)->setOpacity(255);
    tool(Shower)->stopAllActions();
    tool(Shower)->setOpacity(kShownWaiting);
}

// Counts on the hair part's opacity instead of dirt1_'s; both dirt marks and the drips fade along
// with it. At opacity 0 the guard ignores further moves, so endBath is reached once.
void BathViewPart4::dry(engine::Sprite& copy) {
    engine::Sprite& hair = *character_.parts[BathCharacter::Hair];
    if (hair.getOpacity() == 0 || !copy.getBoundingBox().intersectsRect(areaRect(kTowelArea))) return;
    hideAllHints();
    playThrottled(background_, kTowelSound, kTowelLockSeconds);
    for (engine::Sprite* dried : {&hair, dirt1_, dirt2_}) stepOpacity(*dried, -kRubStep);
    for (engine::Sprite* drip : drips_) stepOpacity(*drip, -kRubStep);
    if (hair.getOpacity() >= kDoneBelow) return;
    hair.setOpacity(0);
    endBath();
}

void BathViewPart4::endBath() {
    for (engine::Sprite* drip : drips_) {
        // The drip loops repeat forever and would keep running behind the hidden sprites.
        drip->stopAllActions();
        drip->setVisible(false);
    }
    LevelEnd end;
    end.showerZ = kBurstZ;
    completeLevel(end);
    AppriciationSound(this);
    toolTouchEnd();
    for (int index = 0; index < tools().count(); ++index) {
        tool(index)->stopAllActions();
        // Takes the ready marks off all tools while the panel slides back down.
        tool(index)->setOpacity(0);
    }
    if (mainHint()) mainHint()->HideHint();
    ToolExit(panelLayer_, {0, kPanelLayerDown}, 0);
}

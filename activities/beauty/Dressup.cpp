/*
 * Builds the dress-up scene and turns thumbnail taps into costume changes. A category tap stores
 * its index in selectedCategory_, parks the item strips and shows the matching one; an item tap
 * then swaps the texture of the one worn sprite that index points to. strips_ counts the
 * categories opened, and an item tap checks that count to end the level. In init the panels must
 * exist before the strips are built on them, and the background and strips before the first peek.
 */
#include "activities/beauty/Dressup.h"

#include <string>

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/ImageNames.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace act = engine::actions;
namespace layout = dressup_layout;

namespace {

std::string numbered(const char* pattern, int first, int second = 0) { return imageName(pattern, first, second); }

// One image serves the normal, pressed and disabled states, so a button keeps its look while a
// finger is on it.
void loadAllStates(engine::Button& button, const std::string& image) { button.loadTextures(image, image, image); }

// The scene asks the file lookup first wherever the art may leave gaps.
bool artExists(const std::string& name) { return engine::files().exists(name); }

ActivitySetup dressupSetup() {
    // Every move goes through the thumbnail buttons: no hints, no dragged tools.
    ActivitySetup setup;
    setup.style = InputStyle::BusyLock;
    setup.mainHint = false;
    setup.arrowHintCount = 0;
    return setup;
}

}  // namespace

engine::ScenePtr Dressup::createScene() { return sceneWith<Dressup>(); }

Dressup::Dressup() : ActivityLayer(dressupSetup()) {}

bool Dressup::init() {
    // The settings panel comes first: it is the first child, as the drawing order expects.
    if (!ActivityLayer::init()) return false;
    // addWornItems and markSelected loop up to this count and isCategory checks tags against it,
    // so it has to be set before the scene is filled.
    categoryCount_ = layout::kCategoryCount;
    selectedCategory_ = 0;

    addBackgroundAndPanels();
    addCharacter();
    addWornItems();
    addStrips();
    peekAtFirstStrip();
    // No busy node: the background runs the peeks, and they must not lock the buttons.
    return true;
}

// --- layout ----------------------------------------------------------------------

void Dressup::addBackgroundAndPanels() {
    background_ = createSprite(this, layout::kBackground.image, layout::kBackground.position, layout::kBackground.z).get();
    // The panels hug the bottom of taller screens: half the raise is taken back.
    const engine::Vec2 lower{0, HeightAdjust / 2};
    // With a HeightAdjust of 100 this panel is placed at y = 76 - 50 = 26, and raising the layer
    // by 100 brings it to 126 instead of 176.
    categoryPanel_ = createSprite(this, layout::kCategoryPanel.image, layout::kCategoryPanel.position - lower,
                                  layout::kCategoryPanel.z)
                         .get();
    itemPanel_ =
        createSprite(this, layout::kItemPanel.image, layout::kItemPanel.position - lower, layout::kItemPanel.z).get();
}

void Dressup::addCharacter() {
    engine::SpritePtr eyes;
    for (std::size_t part = 0; part < layout::kCharacter.size(); ++part) {
        const layout::Placement& place = layout::kCharacter[part];
        engine::SpritePtr sprite = createSprite(this, numbered(place.image, WhichCharacter), place.position, place.z);
        // kEyeBlink must stay a valid index into kCharacter: eyes is used after the loop without a
        // null check.
        if (part == layout::kEyeBlink) eyes = sprite;
    }
    // The eyes shut for a moment every few seconds.
    eyes->setOpacity(0);
    // Fades of zero length switch the sprite on and off at once. One round takes 0.15 + 3.0 = 3.15
    // s and starts with the eyes shut.
    eyes->runAction(act::repeatForever(act::sequence({
        act::fadeIn(0),
        act::delay(layout::kEyesShutSeconds),
        act::fadeOut(0),
        act::delay(layout::kEyesOpenSeconds),
    })));
}

void Dressup::addWornItems() {
    for (int category = 0; category < categoryCount_; ++category) {
        // Files count from 1, indexes from 0: category 0 asks for DV_UseItem_1_0.png and falls
        // back to DV_UseItem_1_1.png.
        const int number = category + 1;
        const std::string wornAtStart = numbered(layout::kWornImage, number, layout::kDefaultItem);
        const bool hasDefault = artExists(wornAtStart);
        // Without a default the sprite waits, hidden, for the first item picked.
        const std::string image =
            hasDefault ? wornAtStart : numbered(layout::kWornImage, number, layout::kFallbackItem);
        const layout::WornPlace& place = layout::kWornItems[static_cast<std::size_t>(category)];
        engine::SpritePtr worn = createSprite(this, image, {0, 0}, place.z);
        worn->setPosition(place.position);
        worn->setVisible(hasDefault);
        // One sprite is added per category, hidden or not, so the position in this list equals the
        // category index that wornItem looks up.
        wornItems_.push_back(worn.get());
    }
}

void Dressup::addStrips() {
    strips_.build(
        layout::stripsLayout(), *categoryPanel_, *itemPanel_,
        [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_MainThumb(sender, type); },
        [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_SubThumb(sender, type); });
    for (engine::Button* button : strips_.categoryButtons()) {
        const engine::Size size = button->getContentSize();
        createSprite(button, layout::kCategoryFrameImage, {size.width / 2, size.height / 2}, layout::kCategoryFrameZ);
    }
    markSelected(selectedCategory_);
}

void Dressup::peekAtFirstStrip() {
    engine::ScrollView* first = itemStrip(selectedCategory_);
    if (!first) return;
    strips_.show(selectedCategory_);
    // The first category counts as visited without a tap, so opening the other five is enough to
    // bring the count to six.
    strips_.markVisited(selectedCategory_);
    peek(first, layout::kFirstStripPeek);
}

// --- play ------------------------------------------------------------------------

void Dressup::TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    const int category = sender->getTag();
    // markSelected dereferences the button for this index unchecked, so a bad tag has to stop
    // here.
    if (!isCategory(category)) {
        engine::log("Dressup: category button with tag %d ignored", category);
        return;
    }
    selectCategory(category);
}

void Dressup::TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    wearItem(sender, sender->getTag());
    // Opening the sixth category does not end the level by itself; the count is only compared
    // here, after the item has been put on.
    finishWhenAllVisited();
}

void Dressup::selectCategory(int category) {
    TapSound();
    selectedCategory_ = category;
    // Parking has to come before show below, or the strip just chosen would be sent off the screen
    // with the rest.
    strips_.parkAll();
    markSelected(category);
    if (strips_.markVisited(category)) peek(itemStrip(category), layout::kOpenedStripPeek);
    strips_.show(category);
}

void Dressup::markSelected(int category) {
    // Resetting every button first means the previously selected one need not be remembered.
    for (int other = 0; other < categoryCount_; ++other) {
        engine::Button* button = categoryButton(other);
        loadAllStates(*button, numbered(layout::kCategoryImage, other + 1));
        button->setColor(layout::kPlainTint);
    }
    engine::Button* selected = categoryButton(category);
    selected->setColor(layout::kSelectedTint);
    // For category 2 the number goes in twice and gives DV_MainThumb_33.png, while its plain image
    // is DV_MainThumb_3.png.
    loadAllStates(*selected, numbered(layout::kSelectedCategoryImage, category + 1, category + 1));
}

void Dressup::peek(engine::ScrollView* strip, const layout::Peek& peek) {
    strip->scrollToRightEnd(peek.outSeconds, true);
    // The strip is a child of this scene, so a plain pointer stays good while the background runs.
    const float backSeconds = peek.backSeconds;
    // The wait counts from the start of the outward scroll, not from its end. The first strip
    // arrives after 0.2 s and turns back at 0.5 s, so it rests for 0.3 s; later strips turn back
    // as they arrive, at 0.1 s. Nothing cancels an earlier peek, so a strip parked meanwhile still
    // scrolls back.
    background_->runAction(act::sequence({
        act::delay(peek.waitSeconds),
        act::callFunc([strip, backSeconds] { strip->scrollToLeftEnd(backSeconds, true); }),
    }));
}

void Dressup::wearItem(engine::Node* thumbnail, int item) {
    TapSound();
    ScaleInOutEffectOnce(thumbnail);
    AppriciationSound(this);

    engine::Sprite* worn = wornItem(selectedCategory_);
    if (!worn) return;
    worn->setVisible(true);
    // The category's single sprite is reused, so a new item replaces the old one and keeps its
    // position and depth. Item 5 in category 2 loads DV_UseItem_3_5.png.
    worn->setTexture(numbered(layout::kWornImage, selectedCategory_ + 1, item));
    AddParticle(this, worn->getPosition(), false, false, layout::kBurstZ, true);
}

void Dressup::finishWhenAllVisited() {
    // Items can still be changed after the end; completed_ keeps those taps from completing the
    // level again.
    if (completed_ || strips_.visitedCount() != categoryCount_) return;
    completed_ = true;
    completeLevel({.showerZ = layout::kBurstZ, .showerRemovesItself = false});
}

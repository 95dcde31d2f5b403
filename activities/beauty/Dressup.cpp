#include "activities/beauty/Dressup.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Globals.h"
#include "core/Helpers.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace act = engine::actions;
namespace layout = dressup_layout;

namespace {

// An image name with one or two numbers in it.
std::string numbered(const char* pattern, int first, int second = 0) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}

void loadAllStates(engine::Button& button, const std::string& image) { button.loadTextures(image, image, image); }

// The scene asks the file lookup first wherever the art may leave gaps.
bool artExists(const std::string& name) { return engine::files().exists(name); }

// A sideways strip centred in its panel, as tall as the panel and inset from its sides.
engine::ScrollView* addStripTo(engine::Sprite& panel, float inset) {
    const engine::Size size = panel.getContentSize();
    auto strip = engine::ScrollView::create();
    strip->setAnchorPoint({0.5f, 0.5f});
    strip->setPosition({size.width / 2, size.height / 2});
    strip->setDirection(engine::ScrollView::Direction::Horizontal);
    strip->setContentSize({size.width - inset, size.height});
    strip->setBounceEnabled(true);
    strip->setScrollBarEnabled(false);
    panel.addChild(strip);
    return strip.get();
}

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

const std::vector<engine::Button*>& Dressup::itemButtons(int category) const {
    static const std::vector<engine::Button*> none;
    if (category < 0 || category >= layout::kMaxCategories) return none;
    return itemButtons_[static_cast<std::size_t>(category)];
}

bool Dressup::init() {
    // The settings panel comes first: it is the first child, as the drawing order expects.
    if (!ActivityLayer::init()) return false;
    categoryCount_ = layout::kCategoryCount;
    selectedCategory_ = 0;

    addBackgroundAndPanels();
    addCharacter();
    addWornItems();
    addCategoryStrip();
    addItemStrips();
    peekAtFirstStrip();
    // No busy node: the background runs the peeks, and they must not lock the buttons.
    return true;
}

// --- layout ----------------------------------------------------------------------

void Dressup::addBackgroundAndPanels() {
    background_ = createSprite(this, layout::kBackground.image, layout::kBackground.position, layout::kBackground.z).get();
    // The panels hug the bottom of taller screens: half the raise is taken back.
    const engine::Vec2 lower{0, HeightAdjust / 2};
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
        if (part == layout::kEyeBlink) eyes = sprite;
    }
    // The eyes shut for a moment every few seconds.
    eyes->setOpacity(0);
    eyes->runAction(act::repeatForever(act::sequence({
        act::fadeIn(0),
        act::delay(layout::kEyesShutSeconds),
        act::fadeOut(0),
        act::delay(layout::kEyesOpenSeconds),
    })));
}

void Dressup::addWornItems() {
    for (int category = 0; category < categoryCount_; ++category) {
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
        wornItems_.push_back(worn.get());
    }
}

void Dressup::addCategoryStrip() {
    engine::ScrollView* strip = addStripTo(*categoryPanel_, layout::kCategoryStripInset);
    categoryStrip_ = strip;

    float x = layout::kFirstCategoryX;
    for (int category = 0; category < categoryCount_; ++category) addCategoryButton(category, *strip, x);
    strip->setInnerContainerSize({x - layout::kCategoryContainerTrim, strip->getContentSize().height});

    markSelected(selectedCategory_);
}

void Dressup::addCategoryButton(int category, engine::ScrollView& strip, float& x) {
    auto button = engine::Button::create(numbered(layout::kCategoryImage, category + 1));
    categoryButtons_.push_back(button.get());
    button->setPosition({x, strip.getContentSize().height / 2});
    strip.addChild(button);
    button->setTag(category);
    button->addTouchEventListener(
        [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_MainThumb(sender, type); });

    const engine::Size size = button->getContentSize();
    createSprite(button.get(), layout::kCategoryFrameImage, {size.width / 2, size.height / 2}, layout::kCategoryFrameZ);
    x = std::trunc(x + size.width + layout::kCategoryGap);
}

void Dressup::addItemStrips() {
    for (int category = 0; category < categoryCount_; ++category) {
        engine::ScrollView* strip = addStripTo(*itemPanel_, layout::kItemStripInset);
        itemStrips_.push_back(strip);
        parkStrip(strip);
        addItemButtons(category, *strip);
    }
}

void Dressup::addItemButtons(int category, engine::ScrollView& strip) {
    std::vector<engine::Button*>& buttons = itemButtons_[static_cast<std::size_t>(category)];
    const float y = strip.getContentSize().height / 2;
    float x = layout::kItemStripStartX;
    for (int item = 0; item < layout::kItemFileCount; ++item) {
        const std::string image = numbered(layout::kItemImage, category + 1, item);
        // Only the thumbnails the art has: numbering gaps close up in the strip.
        if (!artExists(image)) continue;
        auto button = engine::Button::create(image);
        const float width = button->getContentSize().width;
        if (buttons.empty()) x = std::trunc(width / 2 + layout::kItemGap);
        buttons.push_back(button.get());
        button->setPosition({x, y});
        strip.addChild(button);
        // The file number, not the place in the strip, says what is worn.
        button->setTag(item);
        button->addTouchEventListener(
            [this](engine::Node* sender, engine::Button::TouchEventType type) { TouchEvent_SubThumb(sender, type); });
        x = std::trunc(x + width + layout::kItemGap);
    }
    // With no thumbnails the strip is no wider than its window and does not scroll.
    strip.setInnerContainerSize({x - layout::kItemContainerTrim, strip.getContentSize().height});
}

void Dressup::peekAtFirstStrip() {
    engine::ScrollView* first = itemStrip(selectedCategory_);
    if (!first) return;
    showStrip(first);
    first->setName(kVisitedName);
    peek(first, layout::kFirstStripPeek);
}

// --- play ------------------------------------------------------------------------

void Dressup::TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    const int category = sender->getTag();
    if (!isCategory(category)) {
        engine::log("Dressup: category button with tag %d ignored", category);
        return;
    }
    selectCategory(category);
}

void Dressup::TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    wearItem(sender, sender->getTag());
    finishWhenAllVisited();
}

void Dressup::selectCategory(int category) {
    TapSound();
    selectedCategory_ = category;
    for (engine::ScrollView* strip : itemStrips_) parkStrip(strip);
    markSelected(category);

    engine::ScrollView* strip = itemStrip(category);
    if (strip->getName() != kVisitedName) {
        strip->setName(kVisitedName);
        peek(strip, layout::kOpenedStripPeek);
    }
    showStrip(strip);
}

void Dressup::markSelected(int category) {
    for (int other = 0; other < categoryCount_; ++other) {
        engine::Button* button = categoryButton(other);
        loadAllStates(*button, numbered(layout::kCategoryImage, other + 1));
        button->setColor(layout::kPlainTint);
    }
    engine::Button* selected = categoryButton(category);
    selected->setColor(layout::kSelectedTint);
    loadAllStates(*selected, numbered(layout::kSelectedCategoryImage, category + 1, category + 1));
}

void Dressup::peek(engine::ScrollView* strip, const layout::Peek& peek) {
    strip->scrollToRightEnd(peek.outSeconds, true);
    // The strip is a child of this scene, so a plain pointer stays good while the background runs.
    const float backSeconds = peek.backSeconds;
    background_->runAction(act::sequence({
        act::delay(peek.waitSeconds),
        act::callFunc([strip, backSeconds] { strip->scrollToLeftEnd(backSeconds, true); }),
    }));
}

void Dressup::parkStrip(engine::ScrollView* strip) const { strip->setPosition(layout::kParkedStrip); }

void Dressup::showStrip(engine::ScrollView* strip) const {
    const engine::Size panel = itemPanel_->getContentSize();
    strip->setPosition({panel.width / 2, panel.height / 2});
}

void Dressup::wearItem(engine::Node* thumbnail, int item) {
    TapSound();
    ScaleInOutEffectOnce(thumbnail);
    AppriciationSound(this);

    engine::Sprite* worn = wornItem(selectedCategory_);
    if (!worn) return;
    worn->setVisible(true);
    worn->setTexture(numbered(layout::kWornImage, selectedCategory_ + 1, item));
    AddParticle(this, worn->getPosition(), false, false, layout::kBurstZ, true);
}

void Dressup::finishWhenAllVisited() {
    if (completed_ || visitedCategoryCount() != categoryCount_) return;
    completed_ = true;
    completeLevel({.showerZ = layout::kBurstZ, .showerRemovesItself = false});
}

int Dressup::visitedCategoryCount() const {
    int visited = 0;
    for (const engine::ScrollView* strip : itemStrips_)
        if (strip->getName() == kVisitedName) ++visited;
    return visited;
}

/*
 * Builds sideways strips of numbered buttons in two panels and shows an item strip by moving it
 * between a parking place and the panel's centre. One pass per category adds a strip and its
 * button list together, so both vectors share the category index that the later lookups use.
 * Whether a category was visited is kept in its strip's name. The pointers held here are plain
 * ones, good only while the panels and strips keep their children.
 */
#include "core/activity/ThumbStrips.h"

#include <cmath>
#include <utility>

#include "core/ImageNames.h"
#include "engine/services/Services.h"

namespace {

engine::ScrollView* addStrip(engine::Sprite& panel, const StripLook& look) {
    const engine::Size size = panel.getContentSize();
    auto strip = engine::ScrollView::create();
    strip->setAnchorPoint({0.5f, 0.5f});
    strip->setPosition(engine::Vec2{size.width / 2, size.height / 2} + look.fromCentre);
    strip->setDirection(engine::ScrollView::Direction::Horizontal);
    strip->setContentSize({size.width - look.widthInset, size.height});
    strip->setBounceEnabled(true);
    strip->setScrollBarEnabled(false);
    if (!look.scrolls) strip->setTouchEnabled(false);
    panel.addChild(strip);
    // The panel's child list keeps the strip alive once the local pointer is gone.
    return strip.get();
}

}  // namespace

void ThumbStrips::build(const StripsLayout& layout, engine::Sprite& categoryPanel, engine::Sprite& itemPanel,
                        Press onCategory, Press onItem) {
    categoryStrip_ = addStrip(categoryPanel, layout.categoryStrip);
    categoryButtons_ = fill(*categoryStrip_, layout.categoryButtons, 0, onCategory);
    buildItemStrips(layout, itemPanel, std::move(onItem));
}

void ThumbStrips::buildItemStrips(const StripsLayout& layout, engine::Sprite& itemPanel, Press onItem) {
    // The copy is kept because parkAll needs the parking place later.
    layout_ = layout;
    itemPanel_ = &itemPanel;
    for (int category = 0; category < layout.categoryCount; ++category) {
        engine::ScrollView* strip = addStrip(itemPanel, layout.itemStrip);
        itemStrips_.push_back(strip);
        strip->setPosition(layout.parkedAt);
        // Image numbers for categories start at 1, since 0 tells fill that the row is the category
        // strip.
        itemButtons_.push_back(fill(*strip, layout.itemButtons, category + 1, onItem));
    }
}

std::vector<engine::Button*> ThumbStrips::fill(engine::ScrollView& strip, const StripButtons& row, int category,
                                               const Press& onPress) const {
    std::vector<engine::Button*> buttons;
    const float height = strip.getContentSize().height;
    float x = row.firstX;
    for (int number = row.firstNumber; number < row.firstNumber + row.count; ++number) {
        // Category strips number their own buttons; item strips carry the category's number first.
        const std::string image = category == 0 ? imageName(row.image, number) : imageName(row.image, category, number);
        // A skipped number moves neither x nor the list, so list place and tag can differ: with
        // numbers 1 to 3, tagOffset 1 and image 2 absent, places 0 and 1 carry tags 0 and 2.
        if (row.skipMissing && !engine::files().exists(image)) continue;
        auto button = engine::Button::create(image);
        const float width = button->getContentSize().width;
        // Applies to the first button really made, even if earlier numbers were skipped. Width 75
        // and gap 10 give 47.5, cut to 47.
        if (buttons.empty() && row.firstXFromWidth) x = std::trunc(width / 2 + row.gap);
        buttons.push_back(button.get());
        button->setPosition({x, height / 2 + row.yFromMiddle});
        strip.addChild(button);
        button->setTag(number - row.tagOffset);
        button->addTouchEventListener(onPress);
        // The step uses this button's width, not the next one's: from 47 with width 75 and gap 10
        // the next x is 132.
        x = row.pitch > 0 ? x + row.pitch : std::trunc(x + width + row.gap);
    }
    // Here x is already one step past the last button. Three buttons from 60 at pitch 100 leave x
    // at 360, so a trim of 50 gives a width of 310.
    const float containerWidth = row.containerWidth.value_or(x - row.containerTrim);
    strip.setInnerContainerSize({containerWidth, height * row.containerHeightShare});
    return buttons;
}

engine::Button* ThumbStrips::categoryButton(int category) const {
    if (category < 0 || category >= static_cast<int>(categoryButtons_.size())) return nullptr;
    return categoryButtons_[static_cast<std::size_t>(category)];
}

engine::ScrollView* ThumbStrips::itemStrip(int category) const {
    if (category < 0 || category >= categoryCount()) return nullptr;
    return itemStrips_[static_cast<std::size_t>(category)];
}

const std::vector<engine::Button*>& ThumbStrips::itemButtons(int category) const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<engine::Button*> none;
    if (category < 0 || category >= categoryCount()) return none;
    return itemButtons_[static_cast<std::size_t>(category)];
}

void ThumbStrips::parkAll() const {
    for (engine::ScrollView* strip : itemStrips_) strip->setPosition(layout_.parkedAt);
}

void ThumbStrips::show(int category) const {
    engine::ScrollView* strip = itemStrip(category);
    if (!strip || !itemPanel_) return;
    const engine::Size panel = itemPanel_->getContentSize();
    strip->setPosition({panel.width / 2, panel.height / 2});
}

bool ThumbStrips::markVisited(int category) const {
    engine::ScrollView* strip = itemStrip(category);
    // A category that does not exist also gives false, the same answer as one already visited.
    if (!strip || strip->getName() == kVisitedName) return false;
    strip->setName(kVisitedName);
    return true;
}

bool ThumbStrips::isVisited(int category) const {
    const engine::ScrollView* strip = itemStrip(category);
    return strip && strip->getName() == kVisitedName;
}

int ThumbStrips::visitedCount() const {
    int visited = 0;
    for (int category = 0; category < categoryCount(); ++category)
        if (isVisited(category)) ++visited;
    return visited;
}

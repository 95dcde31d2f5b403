#pragma once
// Level 1: the child dresses the character by tapping thumbnails. A category strip
// at the bottom picks which item strip shows above it; tapping an item puts it on.
// The level ends on the first item tap after all six categories were opened.

#include <array>
#include <vector>

#include "activities/beauty/DressupLayout.h"
#include "core/activity/ActivityLayer.h"
#include "core/activity/ThumbStrips.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"

class Dressup : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    Dressup();
    bool init() override;
    const char* kindName() const override { return "Dressup"; }

    // Category buttons; the category index is the sender's tag. Acts on touch end only.
    void TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type);
    // Item buttons; the item's file number is the sender's tag. Acts on touch end only.
    void TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type);

    // Read-back for tests and tools; null for a category that does not exist.
    int selectedCategory() const { return selectedCategory_; }
    bool isCompleted() const { return completed_; }
    engine::Sprite* wornItem(int category) const { return pick(wornItems_, category); }
    engine::Button* categoryButton(int category) const { return strips_.categoryButton(category); }
    engine::ScrollView* itemStrip(int category) const { return strips_.itemStrip(category); }
    // Empty for a category that does not exist.
    const std::vector<engine::Button*>& itemButtons(int category) const { return strips_.itemButtons(category); }
    engine::ScrollView* categoryStrip() const { return strips_.categoryStrip(); }
    engine::Sprite* background() const { return background_; }

    // An item strip bears this name once its category has been opened.
    static constexpr const char* kVisitedName = ThumbStrips::kVisitedName;

private:
    void addBackgroundAndPanels();
    void addCharacter();
    void addWornItems();
    // The strips, each category button with its frame behind it.
    void addStrips();
    void peekAtFirstStrip();

    void selectCategory(int category);
    void markSelected(int category);
    // Shows a strip can scroll: out to its right end, then, after the wait, slowly back.
    void peek(engine::ScrollView* strip, const dressup_layout::Peek& peek);
    void wearItem(engine::Node* thumbnail, int item);
    void finishWhenAllVisited();
    bool isCategory(int category) const { return category >= 0 && category < categoryCount_; }

    template <typename T>
    static T* pick(const std::vector<T*>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                           : nullptr;
    }

    engine::Sprite* categoryPanel_ = nullptr;
    engine::Sprite* itemPanel_ = nullptr;
    int categoryCount_ = 0;
    int selectedCategory_ = 0;
    std::vector<engine::Sprite*> wornItems_;
    bool completed_ = false;
    ThumbStrips strips_;
    // Also runs the delayed halves of the peeks.
    engine::Sprite* background_ = nullptr;
};

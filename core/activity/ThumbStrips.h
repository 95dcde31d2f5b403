#pragma once
// Category and item strips: a sideways strip of category buttons in one panel and,
// in another, one strip of item buttons per category, of which one shows at a time
// and the rest wait far off the screen. A strip bears the name "isFirst" once its
// category has been opened. The layout struct says where everything goes; the
// scene says what a press does. Dress-up is the example.

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"

// A strip in its panel: centred (plus fromCentre), as tall as the panel, as wide less widthInset.
struct StripLook {
    float widthInset = 0;
    engine::Vec2 fromCentre{0, 0};
    // Off: the strip never scrolls, its buttons still answer.
    bool scrolls = true;
};

// How a strip's buttons line up. Button numbers run from firstNumber for count;
// the image takes the number (category strips) or the category's number then it
// (item strips); the tag is the number less tagOffset.
struct StripButtons {
    const char* image = "";
    int firstNumber = 1;
    int count = 0;
    int tagOffset = 1;
    // Numbers whose image the files do not have leave no gap (item strips).
    bool skipMissing = false;
    // The first button's x; or, when set, half its width plus gap.
    float firstX = 0;
    bool firstXFromWidth = false;
    // The next x: this x plus the button's width plus gap, cut to whole units; or plus pitch when above 0.
    float gap = 0;
    float pitch = 0;
    // From the strip's middle height.
    float yFromMiddle = 0;
    // The scroll area: the x after the last button less containerTrim wide and the strip's
    // height tall; or containerWidth wide and containerHeightShare of the strip's height.
    float containerTrim = 0;
    std::optional<float> containerWidth = std::nullopt;
    float containerHeightShare = 1;
};

struct StripsLayout {
    int categoryCount = 0;
    StripLook categoryStrip;
    StripButtons categoryButtons;
    StripLook itemStrip;
    StripButtons itemButtons;
    engine::Vec2 parkedAt{100000, 100000};
};

class ThumbStrips {
public:
    using Press = engine::Button::TouchHandler;
    static constexpr const char* kVisitedName = "isFirst";

    // Builds the category strip in categoryPanel, then one parked item strip per category in itemPanel.
    void build(const StripsLayout& layout, engine::Sprite& categoryPanel, engine::Sprite& itemPanel,
               Press onCategory, Press onItem);
    // Only the item strips, all parked, for a scene whose categories are its own tools
    // (categoryStrip() is then null and categoryButtons() empty).
    void buildItemStrips(const StripsLayout& layout, engine::Sprite& itemPanel, Press onItem);

    int categoryCount() const { return static_cast<int>(itemStrips_.size()); }
    engine::ScrollView* categoryStrip() const { return categoryStrip_; }
    // Null (or empty) for a category that does not exist.
    engine::Button* categoryButton(int category) const;
    const std::vector<engine::Button*>& categoryButtons() const { return categoryButtons_; }
    engine::ScrollView* itemStrip(int category) const;
    const std::vector<engine::Button*>& itemButtons(int category) const;

    // Every item strip to the parking place.
    void parkAll() const;
    // The category's strip at the item panel's centre (the others stay where they are).
    void show(int category) const;
    // Names the strip "isFirst"; true when it did not bear the name yet.
    bool markVisited(int category) const;
    bool isVisited(int category) const;
    int visitedCount() const;

private:
    std::vector<engine::Button*> fill(engine::ScrollView& strip, const StripButtons& buttons, int category,
                                      const Press& onPress) const;

    StripsLayout layout_;
    engine::Sprite* itemPanel_ = nullptr;
    engine::ScrollView* categoryStrip_ = nullptr;
    std::vector<engine::Button*> categoryButtons_;
    std::vector<engine::ScrollView*> itemStrips_;
    std::vector<std::vector<engine::Button*>> itemButtons_;
};

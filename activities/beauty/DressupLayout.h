#pragma once
// Where the dress-up scene puts things and which images it asks for: the layout as
// tables, in design units before the layer is raised by HeightAdjust.

#include <array>
#include <cstddef>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ThumbStrips.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace dressup_layout {

using ::Placement;
using engine::Vec2;

constexpr int kCategoryCount = 6;
// Item files are looked for with numbers 0 to 14; the ones found become thumbnails.
constexpr int kItemFileCount = 15;

constexpr Placement kBackground{"DV_BG.png", {384, 650}, 0};
// Drawn in this order: body, the hand over the clothes, the closed eyes.
constexpr std::array<Placement, 3> kCharacter = {{
    {"DV_Chacrter_Full_%d.png", {474, 610}, 0},
    {"DV_Hand_Front_%d.png", {474, 610}, 6},
    {"DV_Chacrter_EB_%d.png", {512, 695}, 6},
}};
constexpr std::size_t kEyeBlink = 2;
constexpr Seconds kEyesShutSeconds = 0.15;
constexpr Seconds kEyesOpenSeconds = 3.0;

// Category k (counting from 1) is worn here; the later ones draw over the earlier.
struct WornPlace {
    Vec2 position;
    int z;
};
constexpr std::array<WornPlace, kCategoryCount> kWornItems = {{
    {{460, 459}, 2},
    {{288, 472}, 3},
    {{405, 351}, 4},
    {{505, 523}, 5},
    {{513, 701}, 6},
    {{520, 942}, 7},
}};
// Category, item number. Item 0 is what the character wears at the start, if the art has it.
constexpr const char* kWornImage = "DV_UseItem_%d_%d.png";
constexpr int kDefaultItem = 0;
constexpr int kFallbackItem = 1;

// The panels stand HeightAdjust / 2 lower than these heights before the layer is raised.
constexpr Placement kCategoryPanel{"DV_MainPanle.png", {383, 76}, 15};
constexpr Placement kItemPanel{"DV_SubThumb_Panle.png", {383, 214}, 15};

// Category strip: buttons from x = 74, 22 apart; the container is the last x less 54.
constexpr float kCategoryStripInset = 44;
constexpr float kFirstCategoryX = 74;
constexpr float kCategoryGap = 22;
constexpr float kCategoryContainerTrim = 54;
constexpr const char* kCategoryImage = "DV_MainThumb_%d.png";
// The category number twice.
constexpr const char* kSelectedCategoryImage = "DV_MainThumb_%d%d.png";
constexpr const char* kCategoryFrameImage = "DV_MainThumb.png";
constexpr int kCategoryFrameZ = -2;
constexpr engine::Color3B kSelectedTint{255, 255, 0};
constexpr engine::Color3B kPlainTint{255, 255, 255};

// Item strips: buttons 25 apart from 25 in; the container is the last x less 74.
constexpr float kItemStripInset = 46;
constexpr float kItemGap = 25;
constexpr float kItemStripStartX = 74;
constexpr float kItemContainerTrim = 74;
// Category, item number.
constexpr const char* kItemImage = "DV_SubThumb_%d_%d.png";
// A hidden strip waits here, far off the screen.
constexpr Vec2 kParkedStrip{100000, 100000};

// The strips as the skeleton builds them: category k's button shows kCategoryImage
// with k and is tagged k - 1; its items are the numbers 0..14 the art has, tagged
// with their number.
inline StripsLayout stripsLayout() {
    StripsLayout strips;
    strips.categoryCount = kCategoryCount;
    strips.categoryStrip.widthInset = kCategoryStripInset;
    strips.categoryButtons = {.image = kCategoryImage, .firstNumber = 1, .count = kCategoryCount, .tagOffset = 1,
                              .firstX = kFirstCategoryX, .gap = kCategoryGap, .containerTrim = kCategoryContainerTrim};
    strips.itemStrip.widthInset = kItemStripInset;
    strips.itemButtons = {.image = kItemImage, .firstNumber = 0, .count = kItemFileCount, .tagOffset = 0,
                          .skipMissing = true, .firstX = kItemStripStartX, .firstXFromWidth = true, .gap = kItemGap,
                          .containerTrim = kItemContainerTrim};
    strips.parkedAt = kParkedStrip;
    return strips;
}

// The peek shows a strip can scroll: out to its right end, a wait, slowly back.
struct Peek {
    float outSeconds;
    Seconds waitSeconds;
    float backSeconds;
};
constexpr Peek kFirstStripPeek{0.2f, 0.5, 1.0f};
constexpr Peek kOpenedStripPeek{0.1f, 0.1, 1.0f};

constexpr int kBurstZ = 100;

}  // namespace dressup_layout

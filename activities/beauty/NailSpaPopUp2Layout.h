#pragma once
// Where the nail painting popup puts things, its strips and what each category's
// items do: the layout as tables, in the popup's own design units (the popup
// shows 300 lower than the other scenes' layers).

#include <array>

#include "core/activity/Placement.h"
#include "core/activity/ThumbStrips.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace nail_painting_layout {

using ::Placement;
using engine::Color3B;
using engine::Vec2;

// The popup moves itself down by this in its parent; its background is moved back up by
// the parent's offset and its own.
constexpr float kPopupLowerBy = 100;
constexpr float kBackgroundRaise = 300;

constexpr Placement kBackground{"NSP2_background.png", {384, 650 + kBackgroundRaise}, 0};
// Anchored at its bottom centre.
constexpr Placement kBoard{"NSP2_Popup.png", {384, 450}, 0};
constexpr Placement kNails{"NSP2_Nail1.png", {370, 853}, 0};
// %d: the look, 1..3.
constexpr const char* kNailsLookImage = "NSP2_Nail%d.png";
constexpr Placement kPolishOverlay{"NSP2_Panel2_Use6.png", {385, 834}, 0};
// A second board drawn over the nails except inside the look-1 nail outline.
constexpr Vec2 kNailMaskAt{369, 820};
constexpr const char* kNailMaskContent = "NSP2_Popup.png";
constexpr const char* kNailMaskStencil = "NSP2_Nail1.png";
constexpr Placement kFingers{"NSP2_Finger%d.png", {371, 726}, 0};
constexpr Placement kCategoryPanel{"NS_Panel.png", {384, 350}, 0};
constexpr Placement kItemPanel{"NS_Panel.png", {384, -650}, 0};
constexpr Placement kDoneButton{"NSP2_Done.png", {688, 443}, 0};

constexpr Vec2 kTapHandAt{198, 320};
constexpr float kTapHandDelay = 0.5f;

// --- panel motion ---
// Both panels rest at y 350; the one not in use waits below the screen.
constexpr Vec2 kPanelShown{384, 350};
constexpr Vec2 kCategoryPanelAway{384, -650};
constexpr Vec2 kItemPanelAway{384, -450};

// --- the strips ---
// Four category buttons 138 apart in a strip that never scrolls, 14 below its middle;
// one item strip per category, thumbnails found by file (a missing one leaves no gap),
// 62 in and 30 apart, the scroll area the last x less 50.
constexpr int kCategoryCount = 4;
constexpr int kItemFileCount = 10;
inline StripsLayout stripsLayout() {
    StripsLayout layout;
    layout.categoryCount = kCategoryCount;
    layout.categoryStrip = {.widthInset = 0, .fromCentre = {0, 15}, .scrolls = false};
    layout.categoryButtons = {.image = "NSP2_PanelItem%d.png", .firstNumber = 1, .count = kCategoryCount,
                              .tagOffset = 1, .firstX = 127, .pitch = 138, .yFromMiddle = -14,
                              .containerWidth = 628.0f, .containerHeightShare = 0.5f};
    layout.itemStrip = {.widthInset = 30};
    layout.itemButtons = {.image = "NSP2_Panel%d_Thumb%d.png", .firstNumber = 1, .count = kItemFileCount,
                          .tagOffset = 1, .skipMissing = true, .firstX = 62, .gap = 30, .containerTrim = 50};
    return layout;
}

// --- what the items do, by category index ---
enum Category { Tint, Pattern, FirstStickers, SecondStickers };
constexpr std::array<Color3B, kItemFileCount> kTints = {{
    {200, 1, 109},
    {255, 0, 0},
    {161, 4, 206},
    {110, 0, 246},
    {0, 72, 199},
    {0, 111, 115},
    {0, 129, 11},
    {0, 193, 163},
    {244, 154, 0},
    {247, 165, 0},
}};
// %d: the item, 1..10.
constexpr const char* kPatternImage = "NSP2_Panel2_Use%d.png";
constexpr std::array<const char*, 2> kStickerImages = {"NSP2_Panel3_Use%d.png", "NSP2_Panel4_Use%d.png"};
// A sticker lands at (284 + r1 mod 117, 672 + r2 mod 357).
constexpr Vec2 kStickerCorner{284, 672};
constexpr unsigned kStickerSpreadX = 117;
constexpr unsigned kStickerSpreadY = 357;
constexpr int kStickerZ = 3;
constexpr int kFirstStickerTag = 10000;

constexpr Vec2 kItemBurstAt{367, 827};
constexpr Vec2 kDoneBurstAt{370, 796};
constexpr int kBurstZ = 10;
constexpr int kShowerZ = 100;

}  // namespace nail_painting_layout

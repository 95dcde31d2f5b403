/*
 * Holds the bath scene's data as compile-time constants, so the view can be retuned without
 * touching its logic. The tables are tied together by index: the Tool values pick rows of kTools,
 * kGroups lists those values for each panel group, and the liquids' values also lead to a foam
 * colour. Category values number the decoration buttons and strips in the same way. Reordering an
 * enum or a table therefore changes pictures, positions and hints together, and the foam tables
 * must keep the lengths of the arrays in the view.
 */
#pragma once
// Where the bath scene puts things, what each tool group shows, where its hints
// point and the marks and counters it keeps, in design units before the layer is
// raised by HeightAdjust. The tools live in the panel layer, which rests at (0, 0).

#include <array>
#include <cstdint>

#include "core/Seconds.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/ThumbStrips.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace bath4_layout {

using engine::Color3B;
using engine::Vec2;

constexpr Placement kBackground{"BV_P1_bg.png", {384, 650}};
constexpr Vec2 kTubAt{387, 472};
// Takes two integers, the tub number first and the part number second; passing them the other way
// round names a different picture.
constexpr const char* kTubPart = "BV_Tub%d_Part%d.png";
// A point so far out that a node put here is off screen while still existing; kStrips uses it as
// the resting place of parked strips.
constexpr Vec2 kParked{100000, 100000};
constexpr Placement kTab{"BV_P1_Tab1.png", {669.6f, 615.6f}, 4};
constexpr int kTabArmed = 1;
constexpr int kTabUsed = 2;
// Begins with the same picture that Product1 uses while it is dragged. kProductImage has the same
// pattern with a number, for showing another product.
constexpr Placement kProductSpot{"BV_BathUseTool1.png", {550, 526}, 3};

// --- the decoration half ---
constexpr Vec2 kPanelUp{384, 0};
// Lies 500 below kPanelUp at the same x. The category panel starts up and the item panel starts
// down, so the two do not cover each other at the start.
constexpr Vec2 kPanelDown{384, -500};
constexpr int kPanelZ = 3;
// The two decorations start from different pictures, number 3 here and number 1 for the other, so
// neither number can be taken as a common default.
constexpr Placement kDecoration3{"BV_Decoration3_Use3.png", {414, 328}, 3};
constexpr Placement kDecoration4{"BV_Decoration4_Use1.png", {384.6f, 1271.6f}};
constexpr const char* kDecoration3Use = "BV_Decoration3_Use%d.png";
constexpr const char* kDecoration4Use = "BV_Decoration4_Use%d.png";
constexpr Seconds kDecoration4FrameSeconds = 0.1;
constexpr Placement kDone{"Done.png", {721.2f, 183.6f}, 5};
constexpr Vec2 kDoneBurstAt{378, 542.4f};

// The values count from 0 but the category button pictures count from 1, so TubColour, value 1,
// has the picture numbered 2. CategoryCount must stay last because kStrips uses it as the number
// of buttons. With a first x of 127 and a pitch of 158 the fourth button stands at 127 + 3 * 158 =
// 601, inside the container's width of 708; a fifth would stand at 759, outside it.
enum Category { TubStyle, TubColour, Decoration3, Decoration4, CategoryCount };
constexpr Placement kCategoryPanel{"BV_P4_Panel.png", kPanelUp, kPanelZ};
constexpr Placement kItemPanel{"BV_P4_Panel.png", kPanelDown, kPanelZ};
constexpr const char* kCategoryFrame = "BV_P4_Icon.png";
// The category strip never scrolls and stands 15 above the panel's middle; its buttons
// are 158 apart. Each item strip holds the thumbnails its category's art has, 30 apart:
// "BV_Decoration%d_Thumb%d.png" with the category's number (the colour category has none).
constexpr StripsLayout kStrips{
    .categoryCount = CategoryCount,
    .categoryStrip = {.widthInset = 0, .fromCentre = {0, 15}, .scrolls = false},
    .categoryButtons = {.image = "BV_P4_PanelItem%d.png", .firstNumber = 1, .count = CategoryCount, .tagOffset = 1,
                        .firstX = 127, .pitch = 158, .yFromMiddle = -14, .containerWidth = 708,
                        .containerHeightShare = 0.5f},
    .itemStrip = {.widthInset = 30},
    .itemButtons = {.image = "BV_Decoration%d_Thumb%d.png", .firstNumber = 0, .count = 8, .tagOffset = 0,
                    .skipMissing = true, .firstX = 62, .gap = 30, .containerTrim = 50},
    .parkedAt = kParked,
};

constexpr Seconds kColourTapSeconds = 0.15;
// Counts the tints without the untinted start, so the palette has 5 + 1 = 6 entries and 5 is the
// last valid index. A new tint needs both a new row and a higher count.
constexpr int kColourCount = 5;
// Index 1..5; 0 is the untinted start.
constexpr std::array<Color3B, kColourCount + 1> kTubPalette = {{
    {255, 255, 255},
    {255, 0, 0},
    {0, 0, 255},
    {255, 255, 0},
    {0, 255, 0},
    {128, 128, 128},
}};

// --- the character ---
constexpr float kCharacterAway = -1000;
constexpr int kCharacterZ = 8;
// Among siblings this puts the character above the back foam at z 1 and below the front foam at z
// 3, whereas z 8 outside the tub puts it above both.
constexpr int kCharacterInTubZ = 2;
constexpr Vec2 kCharacterInTub{100, 280};
constexpr int kCharacterPartZ = 4;
constexpr int kArrived = 1;
constexpr int kInTub = 2;
constexpr Placement kDirt1{"BV_Dirt1.png", {289.2f, 468}, kCharacterPartZ};
constexpr Placement kDirt2{"BV_Dirt2.png", {301.2f, 416.4f}, kCharacterPartZ};
// Starts below the screen's bottom edge and at a low z. Its position and scale have separate
// values for the time after the character arrives.
constexpr Placement kHitSprite{"DC_ointment_Injgry.png", {384, -100}, -100};
constexpr float kHitSpriteScale = 5;
constexpr float kHitSpriteArrivedScale = 30;
constexpr Vec2 kHitSpriteArrivedAt{248.4f, 294};
// The hit sprite's tag: the wash stage.
constexpr int kBeforeShampoo = 1;
// The stages are consecutive numbers, 1 to 3, so each finished shampoo moves the tag up by one.
constexpr int kAfterFirstShampoo = 2;
constexpr int kAfterSecondShampoo = 3;

// --- filling the tub ---
constexpr Seconds kFillSeconds = 3.0;
constexpr Seconds kHoldAfterTab = 3.0;
constexpr Seconds kArrivalAfterFill = 1.0;
constexpr const char* kWaterSound = "water pour.mp3";
constexpr Placement kStream{"BowlWaterParticle.plist", {614.4f, 638.4f}};
constexpr int kStreamZ = 2;
constexpr Vec2 kFillBurstAt{432, 552};

// --- the tool panel ---
constexpr float kPanelLayerDown = -500;
constexpr int kPanelLayerZ = 5;
constexpr Placement kToolPanel{"BV_BathToolPanel.png", {384, 0}};
constexpr int kToolZ = 5;
// Names the indexes of kTools. Liquids is the button that stands for the liquid group, while
// FirstLiquid, 8, is the first real liquid. The liquids 9 to 15 have no names, which is why
// ToolCount is given as 16 and does not follow from the list. Picture numbers are one higher than
// the index, so Shower, index 5, shows the picture numbered 6.
enum Tool { Product1, Product2, Product3, Liquids, Shampoo1, Shower, Shampoo2, Towel, FirstLiquid, ToolCount = 16 };
// One row for each tool, found by its Tool value; home is the thumbnail's place in the panel
// layer.
struct ToolRow {
    const char* thumbnail;
    Vec2 home;
    // Empty: tapped, not dragged.
    const char* dragImage;
};
// The row order must follow the Tool enum. Several homes overlap between groups: Product1 and the
// liquid at index 9 are both at (150, 80), so showing two groups at once would stack their
// thumbnails. The shower's home at y 888 is the one away from the row at y 80.
constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"BV_Bath_Thumb1.png", {150, 80}, "BV_BathUseTool1.png"},
    {"BV_Bath_Thumb2.png", {384, 80}, "BV_BathUseTool2.png"},
    {"BV_Bath_Thumb3.png", {584, 80}, "BV_BathUseTool3.png"},
    {"BV_Bath_Thumb4.png", {80, 80}, ""},
    {"BV_Bath_Thumb5.png", {250, 80}, "BV_BathUseTool5.png"},
    {"BV_Bath_Thumb6.png", {116, 888}, "BV_Bath_Thumb6.png"},
    {"BV_Bath_Thumb7.png", {430, 80}, "BV_BathUseTool7.png"},
    {"BV_Bath_Thumb8.png", {650, 80}, "BV_BathUseTool8.png"},
    {"BV_Bath_Thumb9.png", {50, 80}, "BV_BathUseTool9.png"},
    {"BV_Bath_Thumb10.png", {150, 80}, "BV_BathUseTool10.png"},
    {"BV_Bath_Thumb11.png", {250, 80}, "BV_BathUseTool11.png"},
    {"BV_Bath_Thumb12.png", {350, 80}, "BV_BathUseTool12.png"},
    {"BV_Bath_Thumb13.png", {450, 80}, "BV_BathUseTool13.png"},
    {"BV_Bath_Thumb14.png", {550, 80}, "BV_BathUseTool14.png"},
    {"BV_Bath_Thumb15.png", {650, 80}, "BV_BathUseTool15.png"},
    {"BV_Bath_Thumb16.png", {750, 80}, "BV_BathUseTool16.png"},
}};
constexpr const char* kProductImage = "BV_BathUseTool%d.png";
constexpr Vec2 kHandAboveTool{0, 80};
// Shown but waiting its turn, or used.
constexpr std::uint8_t kShownWaiting = tool_marks::kDone;

// setpanel: the tools each group shows, and their marks; the first of each gets the hand.
constexpr std::uint8_t kReady = tool_marks::kPickable;
// Products start equally pickable, so the player may take them in any order.
constexpr PhaseSlot kProducts[] = {{Product1, kReady}, {Product2, kReady}, {Product3, kReady}};
// Just the liquids button starts pickable. The other four are on show but carry the done mark, so
// each has to be given the pickable mark when its turn comes.
constexpr PhaseSlot kWashTools[] = {
    {Liquids, kReady}, {Shampoo1, kShownWaiting}, {Shower, kShownWaiting}, {Shampoo2, kShownWaiting},
    {Towel, kShownWaiting}};
// The plain numbers are FirstLiquid up to ToolCount - 1. Subtracting FirstLiquid gives the
// liquid's row in kFoamPalette: tool 10 leads to row 2, {234, 112, 252}.
constexpr PhaseSlot kLiquids[] = {{8, kReady},  {9, kReady},  {10, kReady}, {11, kReady},
                                  {12, kReady}, {13, kReady}, {14, kReady}, {15, kReady}};
// The position in this array is the group number given to setpanel, so the order here is part of
// that method's contract.
constexpr std::array<PhaseSlots, 3> kGroups = {PhaseSlots(kProducts), PhaseSlots(kWashTools), PhaseSlots(kLiquids)};
// Only the products' group raises the panel.
constexpr int kRaisingGroup = 0;

// The foam takes the colour of the liquid poured, tools 8..15.
constexpr std::array<Color3B, 8> kFoamPalette = {{
    {255, 115, 181},
    {255, 126, 126},
    {234, 112, 252},
    {178, 141, 255},
    {98, 184, 238},
    {70, 214, 129},
    {215, 157, 74},
    {255, 255, 0},
}};

// --- targets (x, y, width, height) and arrows ---
struct Area {
    float x, y, width, height;
};
constexpr Area kWaterArea{415, 515, 30, 30};
constexpr Area kRinseArea{424, 982, 50, 50};
constexpr Area kTowelArea{400, 757, 50, 50};
constexpr Vec2 kArrowAtHair{399.6f, 812.4f};
constexpr Vec2 kArrowAtShowerSpot{409.2f, 897.6f};
constexpr Vec2 kArrowAtWater{396, 576};
constexpr Vec2 kWashBurstAt{404.4f, 663.6f};

// --- pouring a liquid ---
constexpr Seconds kHoldAfterLiquid = 3.0;
constexpr Vec2 kPourAt{450, 618};
constexpr Seconds kTipSeconds = 0.5;
constexpr float kTipTo = -30;
constexpr Seconds kPourSeconds = 1.0;
constexpr const char* kDropSound = "Water_drop.mp3";
constexpr const char* kDropImage = "BV_ShampooSmallDrop.png";
// For a copy 100 wide and 200 high the start is (50, 200) + (-50, 0) = (0, 200), its top left
// corner.
constexpr Vec2 kDropFromTop{-50, 0};  // from (width / 2, height) of the copy
constexpr float kDropRotation = 30;
constexpr Vec2 kDropFalls{-50, -100};
constexpr Seconds kDropFallSeconds = 1.0;
constexpr Seconds kFoamFadeBase = 1.0;

// --- rubbing ---
constexpr int kRubStep = 2;
constexpr int kDoneBelow = 20;
constexpr Seconds kRubLockSeconds = 2.0;
constexpr Seconds kTowelLockSeconds = 1.15;
constexpr const char* kRubSound = "shampoo rub.mp3";
constexpr const char* kTowelSound = "towel clean.mp3";
constexpr const char* kShowerSound = "shower.mp3";
constexpr const char* kShowerParticles = "shower_view1_particle.plist";
constexpr int kShowerParticleZ = 50;
constexpr float kShowerParticleRotation = -45;
constexpr float kShowerParticleFromBottom = 5;
constexpr float kShowerY = 888;

// --- foam and drips ---
constexpr const char* kBubbleImage = "BV_Shampoo_Bubble.png";
constexpr const char* kDripImage = "DC_drop.png";
constexpr int kFoamZ = 3;
constexpr int kBackFoamZ = 1;
// A zero-based index: entries 0 to 11 belong to the front at kFoamZ, and entries 12 to 16 to the
// back at kBackFoamZ.
constexpr int kFirstBackBubble = 12;  // bubbles 13..17 sit behind the water
constexpr std::array<Vec2, 17> kTubFoam = {{
    {464.4f, 541.2f}, {145.2f, 574.8f}, {213.6f, 530.4f}, {296.4f, 510},    {390, 500.4f},  {523.2f, 513.6f},
    {591.6f, 541.2f}, {561.6f, 585.6f}, {345.6f, 535.2f}, {213.6f, 594},    {290.4f, 567.6f}, {462, 493.2f},
    {633.6f, 568.8f}, {229.2f, 632.4f}, {483.6f, 579.6f}, {336, 469.2f},    {463.2f, 565.2f},
}};
// One point for each pointer in the view's hairFoam_; a point added here needs a longer array
// there.
constexpr std::array<Vec2, 27> kHairFoam = {{
    {211.2f, 805.2f}, {246, 878.4f},    {327.6f, 866.4f}, {408, 886.8f},    {494.4f, 861.6f}, {572.4f, 868.8f},
    {598.8f, 800.4f}, {537.6f, 691.2f}, {535.2f, 782.4f}, {450, 777.6f},    {392.4f, 806.4f}, {292.8f, 793.2f},
    {270, 714},       {286.8f, 658.8f}, {350.4f, 631.2f}, {435.6f, 628.8f}, {352.8f, 744},    {427.2f, 711.6f},
    {480, 724.8f},    {488.4f, 656.4f}, {362.4f, 691.2f}, {528, 904.8f},    {441.6f, 846},    {334.8f, 816},
    {404.4f, 663.6f}, {278.4f, 902.4f}, {255.6f, 838.8f},
}};
// With a random share between 0 and 1 of the range added to the base, drips are scaled from 0.5 to
// 0.7 and fall for 1.3 to 2.6 s.
constexpr float kDripScaleBase = 0.5f;
constexpr float kDripScaleRange = 0.2f;
constexpr Seconds kDripFallBase = 1.3;
constexpr Seconds kDripFallRange = 1.3;
constexpr Seconds kDripFadeSeconds = 1.5;
constexpr Vec2 kDripFall{0, -100};

// --- hints ---
constexpr Vec2 kFirstHand{150, 80};
constexpr Seconds kFirstHandDelay = 0.5;
constexpr Vec2 kHandAtTab{710.4f, 558};
constexpr float kHandAtTabAngle = 60;
constexpr Seconds kHandAtTabDelay = 0.5;
constexpr Vec2 kHandAtCharacter{164.4f, 176.4f};
constexpr Seconds kHandAtCharacterDelay = 1.0;

// Higher than the character's 8 and the panel layer's 5, so as a sibling of these a burst is drawn
// over them.
constexpr int kBurstZ = 10;

}  // namespace bath4_layout

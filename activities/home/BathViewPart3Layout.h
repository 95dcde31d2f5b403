#pragma once
// Where the drying line scene puts things, in design units before the layer is
// raised by HeightAdjust.

#include <array>
#include <cstdint>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace bath3_layout {

using engine::Vec2;

constexpr Placement kBackground{"BV_P2_bg.png", {384, 650}};
constexpr Placement kLine{"BV_P2_Rope.png", {381.6f, 848.4f}};
// The line's tag: the piece waiting for its peg, none at first.
constexpr int kNoPieceHung = -1;


constexpr int kClothCount = 3;
// Outlines and peg halves come before the clothes: a hung piece (z 2) draws over
// its outline and peg back, under its peg front (z 5).
constexpr int kLineZ = 2;
constexpr int kPegFrontZ = 5;
constexpr std::array<Placement, kClothCount> kOutlines = {{
    {"BV_DryClothShadow1.png", {130.8f, 736.8f}, kLineZ},
    {"BV_DryClothShadow2.png", {400, 770}, kLineZ},
    {"BV_DryClothShadow3.png", {655, 745}, kLineZ},
}};
constexpr const char* kPegBack = "BV_P2_Clothespin1.png";
constexpr const char* kPegFront = "BV_P2_Clothespin2.png";
constexpr std::array<Vec2, kClothCount> kPegPlaces = {{{142, 873}, {411.6f, 843.2f}, {694, 858}}};

enum Tool { Cloth1, Cloth2, Cloth3, Peg, ToolCount };
constexpr int kToolZ = 2;
constexpr std::array<Placement, ToolCount> kTools = {{
    {"BV_DryCloth1.png", {150, 186}, kToolZ},
    {"BV_DryCloth2.png", {200, 166}, kToolZ},
    {"BV_DryCloth3.png", {230, 196}, kToolZ},
    {"BV_P2_Pin.png", {525, 505}, kToolZ},
}};
constexpr Vec2 kClothesRideIn{-500, 0};
constexpr Seconds kRideInSeconds = 0.5;
constexpr double kRideInPeriod = 0.3;
constexpr Vec2 kPegWaits{25, 505};
constexpr Seconds kPegSlideSeconds = 0.5;
// A fixed peg goes off stage, right of its piece's basket place.
constexpr Vec2 kPegParkedFromHome{800, 0};
constexpr std::uint8_t kWaiting = 254;
constexpr std::uint8_t kHung = tool_marks::kUsed;
constexpr std::uint8_t kFixed = 255;

constexpr Placement kPegHand{"BV_P2_Hand.png", {1383.2f, 415.2f}};
constexpr Vec2 kPegHandIn{583.2f, 415.2f};

constexpr Seconds kPegAfter = 0.5;
constexpr Seconds kNextSceneAfter = 0.5;
constexpr Seconds kNextSceneFade = 1.0;
constexpr int kBurstZ = 10;

constexpr Vec2 kFirstHand{200, 166};
constexpr Seconds kFirstHandDelay = 0.5;
constexpr Seconds kPegHandDelay = 0.5;

}  // namespace bath3_layout

#pragma once
// Where the laundry basket scene puts things, in design units before the layer is
// raised by HeightAdjust.

#include <array>
#include <cstdint>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace bath1_layout {

using engine::Vec2;

constexpr Placement kBackground{"BV_P1_bg.png", {384, 650}, 0};
constexpr const char* kTubParts[] = {"BV_Tub1_Part1.png", "BV_Tub1_Part2.png", "BV_Tub1_Part3.png"};
constexpr Vec2 kTubAt{384, 450};
constexpr Placement kTab{"BV_P1_Tab1.png", {669.6f, 615.6f}};
constexpr int kCharacterZ = 3;


enum Tool { Cloth1, Cloth2, Cloth3, MachineIcon, ToolCount };
constexpr int kClothCount = 3;
constexpr int kToolZ = 5;
constexpr std::array<Placement, ToolCount> kTools = {{
    {"BV_DiryCloth1.png", {258, 193.2f}, kToolZ},
    {"BV_DiryCloth2.png", {90, 207.6f}, kToolZ},
    {"BV_DiryCloth3.png", {309.6f, 688.8f}, kToolZ},
    {"BV_machine_Icon.png", {106, 216}, kToolZ},
}};
// The machine icon waits this far to the left, off screen, until the clothes are in.
constexpr Vec2 kIconOffStage{-800, 0};

// A piece in the basket: small, between the basket's back and front.
constexpr std::uint8_t kDelivered = tool_marks::kUsed;
constexpr float kDeliveredScale = 0.5f;
constexpr int kDeliveredZ = 2;

constexpr Vec2 kBasketArrow{584.4f, 300};
constexpr Seconds kFirstHandDelay = 0.5;
constexpr Seconds kIconHandDelay = 0.5;

// After the third piece, on the tab: wait, basket and character out, wait, icon in.
constexpr Seconds kBeforeBasketOut = 1.0;
constexpr Seconds kBeforeIconIn = 1.0;
constexpr Seconds kLeaveSeconds = 0.5;
constexpr double kLeavePeriod = 0.3;
constexpr Vec2 kCharacterLeaves{-800, 0};

}  // namespace bath1_layout

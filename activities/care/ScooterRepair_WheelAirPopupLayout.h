#pragma once
// The tyre close-up: a flat tyre with its valve and an air pump lying at the bottom
// right, mostly beyond the design width. Popup units (those of the scooter layer).

#include <array>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "engine/math/Geometry.h"

namespace wheel_air_layout {

using engine::Vec2;

constexpr Placement kBackdrop{"RC_black-img.png", {384, 650}, 0};
constexpr Placement kFrame{"SR_PopupAir_Popup.png", {386, 650}, 1};
// Its position is the valve the pump must cover.
constexpr Placement kTyre{"SR_PopupAir_Ani1.png", {393, 508}, 2};
// The tyre's frames after cycles 1 and 2.
constexpr std::array<const char*, 2> kInflatedTyres = {"SR_PopupAir_Ani2.png", "SR_PopupAir_Ani3.png"};
constexpr Placement kPump{"SR_PopupAir_airPumpUsable.png", {830, 221}, 15};
constexpr Vec2 kTapHandAt{436, 238};
constexpr int kMainHintZ = 80;
constexpr int kPickedTag = 10;
constexpr int kCopyZ = 100;
// The copy hangs from near its lower left corner, 200 left of the finger.
constexpr Vec2 kCopyAnchor{0.01f, 0.14f};
constexpr Vec2 kCopyFromFinger{-200, 0};
constexpr Vec2 kArrowAboveValve{0, 50};
constexpr std::uint8_t kSeatedMark = 254;

constexpr int kCycles = 3;
constexpr Seconds kSeatedLock = 3.0;
constexpr Vec2 kSeatedAt{357, 453};
constexpr Seconds kSeatSeconds = 0.5;
constexpr Seconds kPumpSeconds = 1.0;
constexpr Seconds kReturnAfterPump = 0.6;
constexpr Seconds kHandBackAfterReturn = 2.5;
constexpr Vec2 kCopyLeaves{2000, 0};
constexpr const char* kPumpSound = "water spray.mp3";
constexpr int kBurstZ = 100;

}  // namespace wheel_air_layout

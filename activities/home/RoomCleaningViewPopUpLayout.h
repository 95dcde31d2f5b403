#pragma once
// The pillow-sewing popup's pictures and the needle's four stitches, in the popup's
// own design units (it lies over the room layer at the room's origin).

#include <array>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "engine/math/Geometry.h"

namespace room_popup_layout {

using engine::Vec2;

constexpr Placement kBackdrop{"RC_black-img.png", {384, 650}, 0};
constexpr Placement kPanel{"RC_Popup_Popup.png", {384, 512}, 0};
// The seam, with as many stitches as its number (1 to 5).
constexpr const char* kSeamImage = "RC_Popup_Needle%d.png";
constexpr Vec2 kSeamAt{404, 539};
constexpr Placement kNeedle{"RC_Popup_needle.png", {398, 568}, 0};
constexpr Vec2 kNeedleAnchor{1, 0.7f};
constexpr int kFirstNeedleTag = 1;
constexpr int kHintZ = 1000;

// Where the needle goes for needle tags 2 to 5; the last one ends the popup.
constexpr std::array<Vec2, 4> kStitchPoints = {{{404, 571}, {500, 607}, {651, 694}, {755, 752}}};
constexpr int kStitches = 4;
// From the needle: the first hand, and each stitch's burst and next hand.
constexpr Vec2 kFirstHandFromNeedle{-100, -50};
constexpr Vec2 kBurstFromStitch{-100, -50};
constexpr Vec2 kHandFromStitch{-150, -70};
constexpr Seconds kHandDelaySeconds = 1.0;
constexpr int kBurstZ = 1000;

// A stitch: the panel holds taps for 1.5 s, the needle rocks for 1.8 s.
constexpr Seconds kPanelHoldSeconds = 1.5;
constexpr float kRockDegrees = 30;
constexpr Seconds kRockSeconds = 0.3;
constexpr Seconds kRockPauseSeconds = 0.2;
constexpr Seconds kRockRestSeconds = 1.0;
constexpr const char* kStitchSound = "knife cut.mp3";

// Threads of the cut, always at the first stitch point.
constexpr const char* kCutParticles = "PFruitCut.plist";
constexpr int kCutParticleCount = 100;
constexpr float kCutSeconds = 0.7f;
constexpr Vec2 kCutAt{404, 571};
constexpr int kCutZ = 8;

// After the last stitch: two waits, then the popup shrinks away in 0.5 s.
constexpr Seconds kEndFirstWaitSeconds = 0.8;
constexpr Seconds kEndSecondWaitSeconds = 1.0;
constexpr Seconds kCloseSeconds = 0.5;
constexpr const char* kCloseSound = "panel_come.mp3";

}  // namespace room_popup_layout

#pragma once
// Where the toy room puts things, how each toy plays and how the panel comes back:
// the scene's layout as tables, in design units before the layer is raised by
// HeightAdjust. %d in an image name takes WhichCharacter.

#include <array>
#include <cstdint>

#include "core/Seconds.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace toy_layout {

using engine::Vec2;
using namespace tool_marks;

enum Toy { JumpingPad, TiltingToy, Ring, Ball, SpaceRide, ToyCount };

// --- the sky: the background (the busy node) and four images stacked above it ---
constexpr int kSkyLayerZ = 0;
constexpr Placement kBackground{"PT_5_SpaceBG1.png", {384, 650}, 0};
// Each stands on the previous one: its y is the previous y plus the previous height.
constexpr std::array<const char*, 4> kSkyAbove = {"PT_5_SpaceBG2.png", "PT_5_SpaceBG3.png", "PT_5_SpaceBG4.png",
                                                  "PT_5_SpaceBG5.png"};
constexpr int kSkyAboveZ = 1;

// --- the panel layer: it rests HeightAdjust / 2 below the scene layer ---
constexpr int kPanelLayerZ = 15;
constexpr Placement kPanel{"SR_Panel.png", {380, 112}, 15};
constexpr std::array<Placement, ToyCount> kThumbnails = {{
    {"PT_PanelThumb1.png", {106, 108}, 15},
    {"PT_PanelThumb2.png", {242, 108}, 15},
    {"PT_PanelThumb3.png", {379, 108}, 15},
    {"PT_PanelThumb4.png", {513, 108}, 15},
    {"PT_PanelThumb5.png", {648, 108}, 15},
}};
constexpr const char* kThumbnailBacking = "SR_PanelIcon.png";
constexpr int kThumbnailBackingZ = -1;
// A toy waits its turn at this opacity; the pick takes only tool_marks::kPickable.
constexpr std::uint8_t kLocked = 150;
constexpr int kMainHintZ = 80;
constexpr int kArrowHintZ = 20;
// Away while a toy plays: this far below its rest, after a short wait.
constexpr float kPanelAwayBelow = 700;
constexpr Seconds kPanelLeavesAfter = 0.3;

// --- the character ---
constexpr Placement kCharacter{"DV_Chacrter_Full_%d.png", {182, 406}, 3};
constexpr float kCharacterScale = 0.5f;
constexpr const char* kFrontHand = "DV_Hand_Front_%d.png";
// The blink overlay stands at this point of the character's own picture.
constexpr Placement kBlink{"DV_Chacrter_EB_%d.png", {311, 387}, 6};
constexpr int kFrontHandZ = 6;
constexpr Seconds kBlinkShutSeconds = 0.15;
constexpr Seconds kBlinkOpenSeconds = 3;

// --- the toys, at scale 0 until played ---
constexpr Placement kJumpingPad{"PT_1_Jumping.png", {363, 290}, 1};
constexpr Placement kTiltingToy{"PT_2_Toy.png", {339, 223}, 1};
constexpr Vec2 kTiltingToyAnchor{0.5f, 0.1f};
constexpr Placement kRingBack{"PT_3_Ring1.png", {380, 447}, 1};
constexpr Placement kRingFront{"PT_3_Ring2.png", {380, 447}, 5};
constexpr Placement kBall{"PT_4_Ball.png", {385, 340}, 1};
constexpr Placement kVehicle{"PT_5_Space2.png", {388, 484}, 1};
constexpr Placement kBalloon{"PT_5_SpaceBallon_%d.png", {388, 484}, 1};
constexpr Placement kBalloonButton{"PT_5_SpaceBallonIcon.png", {662, 81}, 50};

// Every toy but the ride ends this long after its last move, then the stage resets.
constexpr Seconds kAfterToySeconds = 0.5;

// Toy 1: jumps on the spot.
constexpr Vec2 kOnJumpingPad{398, 498};
constexpr unsigned kPadJumps = 7;
constexpr Seconds kPadJumpSeconds = 1.1;
constexpr float kPadJumpHeight = 100;

// Toys 2 and 3: three runs from the right to the left and back, facing the way of the leg.
struct BackAndForth {
    Vec2 right;
    Vec2 left;
    float scale;
    float jumpHeight;
    bool tilts;
};
constexpr BackAndForth kTiltingRuns{{612, 299}, {131, 298}, 0.5f, 100, true};
constexpr BackAndForth kRingRuns{{612, 299}, {131, 298}, 0.4f, 250, false};
constexpr unsigned kRuns = 3;
constexpr Seconds kBeforeLegSeconds = 0.5;
constexpr Seconds kLegSeconds = 1;
// The tilting toy leans the way the character jumps off, and back.
constexpr Seconds kTiltAfterSeconds = 0.2;
constexpr Seconds kTiltSeconds = 0.45;
constexpr float kTiltDegrees = 24;

// Toy 4: rocks on the turning ball.
constexpr Vec2 kOnBall{414, 547};
constexpr Vec2 kBallLeft{404, 547};
constexpr Vec2 kBallRight{424, 547};
constexpr Seconds kRockSeconds = 0.5;
constexpr unsigned kRocks = 5;
constexpr float kBallTurn = -360;
constexpr Seconds kBallTurnSeconds = 1;
constexpr unsigned kBallTurns = 5;

// Toy 5: the space ride.
constexpr Vec2 kBoardingAt{138, 371};
constexpr float kBoardingScale = 0.45f;
constexpr Placement kLight{"PT_5_SpaceLight.png", {403, 464}, 0};
constexpr Seconds kLightWaitSeconds = 2;
constexpr Seconds kLightFadeInSeconds = 0.5;
constexpr Seconds kLightFadeOutSeconds = 1;
// Once the light is on the character stands behind the vehicle.
constexpr int kBehindVehicleZ = 0;
constexpr Seconds kVehicleWaitSeconds = 1;
constexpr Seconds kVehicleRiseSeconds = 1;
constexpr Vec2 kVehicleUp{392, 847};
// The character's walk to the vehicle, then the ride's call-backs A to E.
constexpr Seconds kBoardingWaitSeconds = 2.5;
constexpr Vec2 kBoardingStep{396, 370};
constexpr Seconds kBoardingStepSeconds = 0.5;
constexpr Vec2 kBoardingClimb{396, 600};
constexpr Seconds kBoardingClimbSeconds = 1;
constexpr const char* kVehicleWithCharacter = "PT_5_Space_%d.png";
constexpr Seconds kBeforeFlightSeconds = 1;
constexpr Vec2 kSkyTop{0, -6400};
constexpr Seconds kFlightUpSeconds = 20;
constexpr Seconds kBeforeLandingSeconds = 21;
constexpr Vec2 kVehicleLanding{392, 650};
constexpr Seconds kLandingSeconds = 2;
constexpr Seconds kBeforeSkyBackSeconds = 2;
constexpr Vec2 kSkyBack{0, -1600};
constexpr Seconds kSkyBackSeconds = 15;
constexpr Seconds kBeforeBalloonButtonSeconds = 15;
// The balloon brings the character home.
constexpr Seconds kBeforeDescentSeconds = 1;
constexpr Vec2 kSkyHome{0, 0};
constexpr Seconds kDescentSeconds = 5;
constexpr Seconds kAfterDescentSeconds = 1.5;

// --- locks and the hand-over (ToolsEntry) ---
constexpr Seconds kTapLockSeconds = 1;
constexpr Seconds kHandOverLockSeconds = 1.1;
constexpr Seconds kNextToyWaitSeconds = 0.5;
constexpr Seconds kNextToyFadeSeconds = 0.5;
constexpr Vec2 kTapHandBesideToy{-20, 0};

// After toy n + 1: it stays pickable, toy n + 2 lights up slowly on its own sequence,
// then the tap hand points at it.
constexpr HandOverRow lightNextToy(int played) {
    return {.tool = played,
            .lockSeconds = kHandOverLockSeconds,
            .firstWait = 0,
            .secondWait = kNextToyWaitSeconds + kNextToyFadeSeconds,
            .finishedMark = kPickable,
            .offered = played + 1,
            .offerFade = kNextToyFadeSeconds,
            .handTool = played + 1,
            .handOffset = kTapHandBesideToy};
}
constexpr HandOverRow kHandOvers[] = {lightNextToy(JumpingPad), lightNextToy(TiltingToy), lightNextToy(Ring),
                                      lightNextToy(Ball)};

// The first ride's end is the level's end.
constexpr int kShowerZ = 100;
constexpr Seconds kLevelEndLockSeconds = 1.1;

}  // namespace toy_layout

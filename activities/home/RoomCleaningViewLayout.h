#pragma once
// Where the room-cleaning scene puts things, its six stages and the tools that clean
// them: the layout as tables, in design units before the layer is raised by
// HeightAdjust.

#include <array>

#include "core/Seconds.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace room_layout {

using engine::Vec2;

// Pieces of the room, the dirt and the bed stand at this z-order.
constexpr int kRoomZ = 5;
constexpr Placement kBackground{"RC_BG.png", {384, 650}, 0};
constexpr Placement kPillow{"RC_Pillow1.png", {206, 615}, 0};
constexpr const char* kMendedPillow = "RC_Pillow.png";
constexpr Placement kBed{"RC_Bed.png", {148, 379}, kRoomZ};
constexpr int kThumbnailZ = 15;
constexpr int kParticleZ = 50;
constexpr int kCopyZ = 100;
constexpr int kHintZ = 1000;
constexpr int kHintBankSize = 30;

// --- dirt: progress is the mark's opacity, falling from 255 ---
enum DirtList { TowelMarks, MopSpots, FloorDust, LegDust, DirtListCount };

constexpr std::array<Placement, 4> kTowelMarks = {{
    {"RC_TowelDurt1.png", {618, 818}, kRoomZ},
    {"RC_TowelDurt2.png", {153, 861}, kRoomZ},
    {"RC_TowelDurt3.png", {527, 805}, kRoomZ},
    {"RC_TowelDurt4.png", {251, 743}, kRoomZ},
}};
constexpr std::array<Placement, 3> kMopSpots = {{
    {"RC_DustMop_1.png", {580, 79}, kRoomZ},
    {"RC_DustMop_2.png", {150, 227}, kRoomZ},
    {"RC_DustMop_3.png", {333, 94}, kRoomZ},
}};
constexpr Placement kFloorDust{"RC_FloorDust.png", {387, 238}, kRoomZ};
constexpr Placement kLegDust{"RC_LegDUst.png", {390, 139}, kRoomZ};
// A mark at this opacity or below is finished (and set to 0).
constexpr int kMarkFinishedAt = 29;

// --- items carried to a box ---
enum ItemList { Rubbish, Toys };

constexpr std::array<Placement, 6> kRubbish = {{
    {"RC_DustbinItem_1.png", {381, 408}, kRoomZ},
    {"RC_DustbinItem_2.png", {727, 354}, kRoomZ},
    {"RC_DustbinItem_3.png", {457, 329}, kRoomZ},
    {"RC_DustbinItem_4.png", {642, 410}, kRoomZ},
    {"RC_DustbinItem_5.png", {212, 168}, kRoomZ},
    {"RC_DustbinItem_6.png", {682, 235}, kRoomZ},
}};
constexpr std::array<Placement, 4> kToys = {{
    {"RC_ToyItem_1.png", {212, 420}, kRoomZ},
    {"RC_ToyItem_2.png", {513, 469}, kRoomZ},
    {"RC_ToyItem_3.png", {532, 558}, kRoomZ},
    {"RC_ToyItem_4.png", {65, 336}, kRoomZ},
}};
// Toys wait at 254 until their stage; tool_marks::kPickable lets them be picked.
constexpr std::uint8_t kToyWaiting = 254;
// A piece being carried is tagged so, as a thumbnail in the hand is; a piece put back gets 0.
constexpr int kTakenTag = tool_marks::kUsedTag;
// Carried pieces ride this far above the finger.
constexpr Vec2 kCarryAboveFinger{0, 50};
// A piece is in the box once its copy's box meets this circle round the drop point.
constexpr float kDropRadius = 20;

struct Box {
    const char* body;
    const char* front;
    Vec2 dropPoint;
    Vec2 start;
    Vec2 onScreen;
    Vec2 leavesTo;
    float scale;
};
constexpr Box kDustbin{"RC_DustbinItem_Dustbin.png", "RC_DustbinItem_Dustbin_up.png",
                       {94, 191}, {-410, 132}, {90, 132}, {-366, 111}, 0.9f};
constexpr Box kToyBox{"RC_ToyItem_Toy-Box.png", "RC_ToyItem_Toy-Box_up.png",
                      {571, 192}, {1108, 117}, {608, 117}, {1141, 73}, 0.9f};
constexpr Seconds kBoxWaitSeconds = 0.2;
constexpr Seconds kBoxMoveSeconds = 0.5;

// The delivery: a jump into the box, a turn and a scale to 1 together, then parked.
constexpr Vec2 kDeliveryJumpFromDrop{0, -50};
constexpr float kDeliveryJumpHeight = 100;
constexpr Seconds kDeliverySeconds = 0.5;
constexpr Vec2 kParkedAt{100000, 100000};
constexpr const char* kDeliverySound = "Classroom_dustbin throw.mp3";

// Arrows stand this far above what they point at.
constexpr Vec2 kArrowAbove{0, 55};
// The main hint's arrow over a box's drop point.
constexpr Vec2 kDropArrowAbove{0, 30};

// --- tools, in panel order; the index is also the thumbnail's and the tool's tag ---
enum Tool { Towel, Mop, Broom, PawCleaner, ToolCount };

enum class Contact {
    // The tool's box meets the mark's box.
    BoxMeetsBox,
    // The middle of the tool's bottom edge lies in the mark.
    BottomCentre,
    // A point 5 left of and 28 above the middle of the bottom edge lies in the mark.
    BristleTip,
};

struct ToolRow {
    const char* thumbnail;
    const char* inUse;
    Vec2 offScreen;
    DirtList targets;
    Vec2 fromFinger;
    Contact contact;
    int opacityStep;
    const char* particles;
    // The particles are throttled by an action on them for this long.
    Seconds particleSeconds;
    // Where the particles go: the touch (towel) or the contact point.
    bool particlesAtTouch;
    const char* sound;
};

constexpr const char* kSweepParticles = "cleanParticles.plist";
constexpr const char* kMopParticles = "Classroom_MopMoveParticleWater.plist";
constexpr const char* kTowelParticles = "Classroom_MopWaterParticle.plist";

constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"RC_ToolThumb_Towel.png", "RC_ToolUse_Towel_use.png", {1182, 235}, TowelMarks, {0, 0}, Contact::BoxMeetsBox, 2,
     kTowelParticles, 0.5, true, "Classroom_towel clean.mp3"},
    {"RC_ToolThumb_Mob.png", "RC_ToolUse_Mob.png", {1182, 335}, MopSpots, {0, 0}, Contact::BottomCentre, 5,
     kMopParticles, 0.8, false, "Classroom_mop.mp3"},
    {"RC_ToolThumb_broom.png", "RC_ToolUse_broom.png", {1182, 335}, FloorDust, {-50, -75}, Contact::BristleTip, 2,
     kSweepParticles, 0.8, false, "Classroom_broom stick.mp3"},
    {"RC_ToolUse_pawClinerTools.png", "RC_ToolUse_pawClinerTools.png", {1182, 235}, LegDust, {-50, -75},
     Contact::BristleTip, 2, kSweepParticles, 0.8, false, "Classroom_broom stick.mp3"},
}};
constexpr Vec2 kBristleTipFromBottomCentre{-5, 28};
// Tools after the first wait at 254 until their stage.
constexpr int kThumbnailWaiting = 254;
// A thumbnail slides this far in; a finished stage's tool slides this far out.
constexpr Vec2 kThumbnailEntry{-800, 0};
constexpr Seconds kThumbnailEntrySeconds = 0.5;
constexpr Vec2 kToolLeaves{1000, 0};
constexpr Seconds kToolLeavesSeconds = 0.5;
constexpr Vec2 kTapHandFromThumbnail{-20, 0};

// --- stage ends ---
// Stages after the four tools: the rubbish and the toys (also their counters' indices).
constexpr int kRubbishStage = 4;
constexpr int kToyStage = 5;
// Each stage's end: the lock, then on the layer a wait and the hand-over; the rubbish and
// the toys have a second step. Running on the layer keeps praise quiet meanwhile.
constexpr std::array<HandOverRow, 6> kStageEnds = {{
    {.tool = Towel, .lockSeconds = 2.0, .firstWait = 1.0},
    {.tool = Mop, .lockSeconds = 2.0, .firstWait = 1.0},
    {.tool = Broom, .lockSeconds = 1.0, .firstWait = 0.5},
    {.tool = PawCleaner, .lockSeconds = 1.0, .firstWait = 0.5},
    {.tool = kRubbishStage, .lockSeconds = 2.2, .firstWait = 1.0, .secondWait = 0.5},
    {.tool = kToyStage, .lockSeconds = 2.2, .firstWait = 1.0, .secondWait = 0.5},
}};
constexpr Seconds kToolEntryLockSeconds = 1.0;

// The toy box leaves and the towel comes in.
constexpr Seconds kExitBoxLockSeconds = 3.0;
constexpr Seconds kExitBoxDelaySeconds = 0.2;
constexpr Seconds kTowelEntryWaitSeconds = 2.0;

// After the paw cleaner: the panel drops away and the pillow is armed.
constexpr Seconds kPanelLeavesLockSeconds = 2.0;
constexpr Seconds kPanelLeavesWaitSeconds = 1.0;
constexpr Seconds kPanelLeavesStaggerSeconds = 0.2;
constexpr Vec2 kPanelLeaves{0, -800};
constexpr Seconds kPillowHandDelaySeconds = 1.5;
constexpr Seconds kPillowSoundAfterSeconds = 1.2;
// The main hint's opacity marks the pillow: 254 armed, 255 not.
constexpr int kPillowArmed = 254;
constexpr int kPillowDisarmed = 255;

// The pillow's popup.
constexpr int kPopupTag = 1515;
constexpr int kPopupZ = 1000;
constexpr Seconds kPopupOpenSeconds = 1.0;
constexpr Seconds kPillowTapLockSeconds = 1.0;

constexpr int kBurstZ = 1000;
constexpr const char* kPanelSound = "panel_come.mp3";

}  // namespace room_layout

#pragma once
// Where the room-cleaning scene puts things, its six stages and the tools that clean
// them: the layout as tables, in design units before the layer is raised by
// HeightAdjust.

#include <array>

#include "engine/math/Geometry.h"

namespace room_layout {

using engine::Vec2;

struct Placement {
    const char* image;
    Vec2 position;
};

constexpr Placement kBackground{"RC_BG.png", {384, 650}};
constexpr Placement kPillow{"RC_Pillow1.png", {206, 615}};
constexpr const char* kMendedPillow = "RC_Pillow.png";
constexpr Placement kBed{"RC_Bed.png", {148, 379}};
constexpr int kRoomZ = 5;
constexpr int kThumbnailZ = 15;
constexpr int kParticleZ = 50;
constexpr int kCopyZ = 100;
constexpr int kHintZ = 1000;
constexpr int kHintBankSize = 30;

// --- dirt: progress is the mark's opacity, falling from 255 ---
enum DirtList { TowelMarks, MopSpots, FloorDust, LegDust, DirtListCount };

constexpr std::array<Placement, 4> kTowelMarks = {{
    {"RC_TowelDurt1.png", {618, 818}},
    {"RC_TowelDurt2.png", {153, 861}},
    {"RC_TowelDurt3.png", {527, 805}},
    {"RC_TowelDurt4.png", {251, 743}},
}};
constexpr std::array<Placement, 3> kMopSpots = {{
    {"RC_DustMop_1.png", {580, 79}},
    {"RC_DustMop_2.png", {150, 227}},
    {"RC_DustMop_3.png", {333, 94}},
}};
constexpr Placement kFloorDust{"RC_FloorDust.png", {387, 238}};
constexpr Placement kLegDust{"RC_LegDUst.png", {390, 139}};
// A mark at this opacity or below is finished (and set to 0).
constexpr int kMarkFinishedAt = 29;

// --- items carried to a box ---
enum ItemList { Rubbish, Toys };

constexpr std::array<Placement, 6> kRubbish = {{
    {"RC_DustbinItem_1.png", {381, 408}},
    {"RC_DustbinItem_2.png", {727, 354}},
    {"RC_DustbinItem_3.png", {457, 329}},
    {"RC_DustbinItem_4.png", {642, 410}},
    {"RC_DustbinItem_5.png", {212, 168}},
    {"RC_DustbinItem_6.png", {682, 235}},
}};
constexpr std::array<Placement, 4> kToys = {{
    {"RC_ToyItem_1.png", {212, 420}},
    {"RC_ToyItem_2.png", {513, 469}},
    {"RC_ToyItem_3.png", {532, 558}},
    {"RC_ToyItem_4.png", {65, 336}},
}};
// Toys wait at 254 until their stage; 255 lets them be picked.
constexpr int kToyWaiting = 254;
// A piece being carried is tagged so; a piece put back gets 0.
constexpr int kTakenTag = 10;
// Carried pieces ride this far above the finger.
constexpr Vec2 kCarryAboveFinger{0, 50};
// A piece is in the box once its copy's box meets this circle round the drop point.
constexpr float kDropRadius = 20;

struct Box {
    Placement body;
    const char* front;
    Vec2 dropPoint;
    Vec2 start;
    Vec2 onScreen;
    Vec2 leavesTo;
    float scale;
};
constexpr Box kDustbin{{"RC_DustbinItem_Dustbin.png", {-410, 132}}, "RC_DustbinItem_Dustbin_up.png",
                       {94, 191}, {-410, 132}, {90, 132}, {-366, 111}, 0.9f};
constexpr Box kToyBox{{"RC_ToyItem_Toy-Box.png", {1108, 117}}, "RC_ToyItem_Toy-Box_up.png",
                      {571, 192}, {1108, 117}, {608, 117}, {1141, 73}, 0.9f};
constexpr double kBoxWaitSeconds = 0.2;
constexpr double kBoxMoveSeconds = 0.5;

// The delivery: a jump into the box, a turn and a scale to 1 together, then parked.
constexpr Vec2 kDeliveryJumpFromDrop{0, -50};
constexpr float kDeliveryJumpHeight = 100;
constexpr double kDeliverySeconds = 0.5;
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
    double particleSeconds;
    // Where the particles go: the touch (towel) or the contact point.
    bool particlesAtTouch;
    const char* sound;
    // The stage's end: the lock, and after how long the next tool enters.
    double endLockSeconds;
    double nextAfterSeconds;
};

constexpr const char* kSweepParticles = "cleanParticles.plist";
constexpr const char* kMopParticles = "Classroom_MopMoveParticleWater.plist";
constexpr const char* kTowelParticles = "Classroom_MopWaterParticle.plist";

constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"RC_ToolThumb_Towel.png", "RC_ToolUse_Towel_use.png", {1182, 235}, TowelMarks, {0, 0}, Contact::BoxMeetsBox, 2,
     kTowelParticles, 0.5, true, "Classroom_towel clean.mp3", 2.0, 1.0},
    {"RC_ToolThumb_Mob.png", "RC_ToolUse_Mob.png", {1182, 335}, MopSpots, {0, 0}, Contact::BottomCentre, 5,
     kMopParticles, 0.8, false, "Classroom_mop.mp3", 2.0, 1.0},
    {"RC_ToolThumb_broom.png", "RC_ToolUse_broom.png", {1182, 335}, FloorDust, {-50, -75}, Contact::BristleTip, 2,
     kSweepParticles, 0.8, false, "Classroom_broom stick.mp3", 1.0, 0.5},
    {"RC_ToolUse_pawClinerTools.png", "RC_ToolUse_pawClinerTools.png", {1182, 235}, LegDust, {-50, -75},
     Contact::BristleTip, 2, kSweepParticles, 0.8, false, "Classroom_broom stick.mp3", 1.0, 0.5},
}};
constexpr Vec2 kBristleTipFromBottomCentre{-5, 28};
// Tools after the first wait at 254 until their stage.
constexpr int kThumbnailWaiting = 254;
// A thumbnail slides this far in; a finished stage's tool slides this far out.
constexpr Vec2 kThumbnailEntry{-800, 0};
constexpr double kThumbnailEntrySeconds = 0.5;
constexpr Vec2 kToolLeaves{1000, 0};
constexpr double kToolLeavesSeconds = 0.5;
constexpr Vec2 kTapHandFromThumbnail{-20, 0};

// --- stage ends ---
constexpr double kItemsDoneLockSeconds = 2.2;
constexpr double kItemsDoneFirstStepSeconds = 1.0;
constexpr double kItemsDoneSecondStepSeconds = 0.5;
constexpr double kToolEntryLockSeconds = 1.0;

// The toy box leaves and the towel comes in.
constexpr double kExitBoxLockSeconds = 3.0;
constexpr double kExitBoxDelaySeconds = 0.2;
constexpr double kTowelEntryWaitSeconds = 2.0;

// After the paw cleaner: the panel drops away and the pillow is armed.
constexpr double kPanelLeavesLockSeconds = 2.0;
constexpr double kPanelLeavesWaitSeconds = 1.0;
constexpr double kPanelLeavesStaggerSeconds = 0.2;
constexpr Vec2 kPanelLeaves{0, -800};
constexpr double kPillowHandDelaySeconds = 1.5;
constexpr double kPillowSoundAfterSeconds = 1.2;
// The main hint's opacity marks the pillow: 254 armed, 255 not.
constexpr int kPillowArmed = 254;
constexpr int kPillowDisarmed = 255;

// The pillow's popup.
constexpr int kPopupTag = 1515;
constexpr int kPopupZ = 1000;
constexpr double kPopupOpenSeconds = 1.0;
constexpr double kPillowTapLockSeconds = 1.0;

constexpr int kBurstZ = 1000;
constexpr const char* kPanelSound = "panel_come.mp3";

}  // namespace room_layout

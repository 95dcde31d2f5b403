#pragma once
// Where the doctor's room puts things, which tool treats what and how long each
// treatment holds: the scene's layout as tables, in design units before the layer is
// raised by HeightAdjust. %d in an image name takes WhichCharacter unless said.

#include <array>

#include "core/Seconds.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace doctor_layout {

using engine::Vec2;

// --- the room ---
constexpr Placement kBackground{"DC_Bg.png", {384, 650}};
constexpr Placement kTable{"DC_Tabal.png", {386, 272}};
// The stethoscope's hit area: the sprayed-pimple image at five times its size.
constexpr Placement kProbe{"DC_ointment_Injgry.png", {384, -100}};
constexpr float kProbeScale = 5;
// The shelf stands on this point and its mirror hangs from it, below the design area.
constexpr Placement kShelf{"DC_Shalf.png", {384, -100}};

constexpr int kThumbnailZ = 5;
constexpr int kBodyZ = 3;
constexpr int kBodyPart3Z = 2;
constexpr int kBlinkZ = 4;
constexpr int kMarkZ = 3;
constexpr int kCopyZ = 100;
constexpr int kPopupZ = 5;
constexpr int kPopupTag = 100;
constexpr int kBurstZ = 10;

// --- the character ---
// "DC_Ch%d_Part%d.png" with WhichCharacter and the part number 1..6.
constexpr const char* kBodyPartImage = "DC_Ch%d_Part%d.png";
constexpr std::array<Vec2, 6> kBodyParts = {{
    {460.8f, 608.4f}, {459.6f, 613.2f}, {489.6f, 697.2f}, {577.2f, 699.6f}, {408, 699.6f}, {492, 712.4f}}};
// Part 6 is the open eyes; part 1 carries the cloth's sound throttle.
constexpr int kOpenEyesPart = 5;
constexpr Placement kClosedEyes{"DC_Eb%d.png", {493, 696}};
constexpr Seconds kBlinkShutSeconds = 0.2;
constexpr Seconds kBlinkOpenSeconds = 3.0;

// Both red eyes show the same picture; eye 1 is mirrored.
constexpr const char* kRedEyeImage = "DC_redEyeRight2.png";
constexpr std::array<Vec2, 2> kRedEyes = {{{579.6f, 699.6f}, {404, 697}}};

constexpr Placement kHeartMonitor{"DC_Stethoscope_hart1.png", {-323, 443}};
constexpr Vec2 kHeartMonitorIn{123, 443};
constexpr Vec2 kHeartMonitorOut{-777, 443};

constexpr const char* kCutImage = "DC_BandadeInjury1.png";
constexpr std::array<Vec2, 4> kCuts = {{{345.6f, 837.6f}, {524.4f, 780}, {465.6f, 518.4f}, {416.4f, 410.4f}}};
// A cut turns by 60 + 300 r degrees, r a raw 32-bit draw over 2^32.
constexpr double kCutTurnFrom = 60;
constexpr double kCutTurnSpan = 300;

constexpr const char* kPimpleImage = "DC_pimple.png";
constexpr std::array<Vec2, 4> kPimples = {{{450, 848.4f}, {488.4f, 744}, {368.4f, 624}, {458.4f, 628.8f}}};

// Each thorn stands on its mark.
constexpr const char* kThornMarkImage = "DC_thorn_Dote.png";
constexpr const char* kThornImage = "DC_thorn.png";
constexpr std::array<Vec2, 5> kThorns = {{{288, 778.8f}, {672, 836.4f}, {286.8f, 536.4f}, {445.2f, 362.4f}, {514.8f, 388.8f}}};

constexpr Placement kIcePackMark{"DC_icePack_injgry.png", {558, 858}, kMarkZ};
constexpr Placement kInjectionMark{"DC_injection_Injgry.png", {492, 697}, kMarkZ};
// The tray waits off screen, mirrored, until the tweezers are lit.
constexpr Placement kTray{"DC_tray .png", {-488, 400}, kMarkZ};
constexpr Vec2 kTrayIn{212, 400};
// Where everything waits before it is moved into place.
constexpr Vec2 kFarAway{100000, 100000};

// --- the shelf ---
enum Tool { Spray, Ointment, Tweezers, Cloth, BandAid, EyeDropper, Syringe, Thermometer, Stethoscope, Medicine,
            IcePack, XRay, ToolCount };

struct ToolRow {
    const char* thumbnail;
    // The sprite that follows the finger; its image does not follow the tool's number.
    const char* copy;
};

constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"DC_PanelTool1.png", "DC_UseTool1.png"},
    {"DC_PanelTool2.png", "DC_UseTool2.png"},
    {"DC_PanelTool3.png", "DC_UseTool3.png"},
    {"DC_PanelTool4.png", "DC_UseTool4.png"},
    {"DC_PanelTool5.png", "DC_UseTool5.png"},
    {"DC_PanelTool6.png", "DC_EyeDropper1.png"},
    {"DC_PanelTool7.png", "DC_Injecion_Tool1.png"},
    {"DC_PanelTool8.png", "DC_UseTool8_1.png"},
    {"DC_PanelTool9.png", "DC_UseTool9.png"},
    // The medicine's picture is drawn anew at each pick (see kMedicineImage).
    {"DC_PanelTool10.png", "DC_UseTool9_1.png"},
    {"DC_PanelTool11.png", "DC_PanelTool11.png"},
    {"DC_PanelTool12.png", "DC_UseTool12.png"},
}};
// "DC_UseTool9_%d.png" with the raw draw's lowest bit plus 1.
constexpr const char* kMedicineImage = "DC_UseTool9_%d.png";
constexpr float kClothTurn = 60;
constexpr float kSyringeScale = 0.5f;
constexpr float kSyringeTurn = 30;

constexpr int kToolsPerPage = 3;
constexpr int kPageCount = 4;
constexpr std::array<Vec2, kToolsPerPage> kSlots = {{{130, 170}, {414, 170}, {653, 170}}};
// The ointment stands off the row, and its tap hand with it.
constexpr Vec2 kOintmentSlot{333.6f, 138};
constexpr Vec2 kThumbnailAnchor{0.5f, 0};
// Each page lights its first tool; the other two wait their turn.
constexpr std::array<std::array<PhaseSlot, kToolsPerPage>, kPageCount> kPages = {{
    {{{Spray, tool_marks::kPickable}, {Ointment, tool_marks::kDone}, {Tweezers, tool_marks::kDone}}},
    {{{Cloth, tool_marks::kPickable}, {BandAid, tool_marks::kDone}, {EyeDropper, tool_marks::kDone}}},
    {{{Syringe, tool_marks::kPickable}, {Thermometer, tool_marks::kDone}, {Stethoscope, tool_marks::kDone}}},
    {{{Medicine, tool_marks::kPickable}, {IcePack, tool_marks::kDone}, {XRay, tool_marks::kDone}}},
}};
constexpr float kTapHandAbove = 50;

// --- marks ---
// Thumbnails: lit at tool_marks::kPickable; done and waiting alike at tool_marks::kDone.
constexpr int kUntreated = 255;
constexpr int kSprayed = 254;
constexpr int kCreamed = 253;
constexpr int kCovered = tool_marks::kTargetDone;
constexpr int kEyeTreated = tool_marks::kTargetDone;
constexpr int kClothStep = 2;
constexpr int kClothCleanAt = 19;

// --- spots: rectangles (x, y, 20, 20) from their origin ---
constexpr Vec2 kMouthSpot{495, 571};
constexpr Vec2 kChestSpot{435, 543};
constexpr Vec2 kLegSpot{267, 410};
constexpr float kSpotSize = 20;

// --- arrows, each 50 above its point ---
constexpr Vec2 kMouthArrow{499.2f, 597.2f};
constexpr Vec2 kChestArrow{415, 562};
constexpr Vec2 kLegArrow{279.6f, 477.6f};
constexpr float kArrowAbove = 50;

// --- treatments ---
constexpr const char* kSprayParticles = "spray.plist";
// The spray's nozzle, from the copy's top-left in its own space: (30, height - 5).
constexpr float kNozzleX = 30;
constexpr float kNozzleBelowTop = 5;
constexpr const char* kSpraySound = "spray short 2.mp3";
constexpr Seconds kSpraySoundSeconds = 0.94;
constexpr const char* kSprayedImage = "DC_ointment_Injgry.png";
constexpr const char* kCreamSound = "cream put.mp3";
constexpr const char* kCreamedImage = "DC_ointment.png";
// Spray and ointment rest beside the pimple they treat.
constexpr Vec2 kBesidePimple{60, -80};

constexpr const char* kPluckSound = "plucker hair pick.mp3";
constexpr const char* kTweezersShut = "DC_UseTool3_1.png";
constexpr const char* kTweezersOpen = "DC_UseTool3.png";
constexpr Vec2 kTweezersDropAt{324.8f, 383};
constexpr Seconds kTweezersMoveSeconds = 0.4;
constexpr Seconds kTweezersWaitSeconds = 0.4;
// A plucked thorn lands in the tray at x 200 + 100 r, 30 above the tray's middle.
constexpr float kTrayThornFromX = 200;
constexpr float kTrayThornSpan = 100;
constexpr float kTrayThornAboveMiddle = 30;
constexpr Vec2 kPluckBurstAt{252, 426};

constexpr const char* kClothSound = "towel clean.mp3";
constexpr Seconds kClothSoundSeconds = 1.15;
constexpr const char* kBandAidSound = "butter apply .mp3";
constexpr const char* kCoveredCutImage = "DC_UseTool5.png";
constexpr Seconds kCutsFadeSeconds = 3.0;
constexpr const char* kDropperSound = "plunger put.mp3";

constexpr Vec2 kSyringeAt{545.6f, 801.2f};
constexpr const char* kSyringeSound = "Pimple push.mp3";
constexpr const char* kSyringeFrames = "DC_Injecion_Tool%d.png";
constexpr Vec2 kThermometerAt{600, 487};
constexpr const char* kThermometerSound = "thermomiter.mp3";
constexpr const char* kThermometerFrames = "DC_UseTool8_%d.png";
constexpr int kFrameCount = 5;
constexpr Seconds kFrameSeconds = 0.4;
constexpr Seconds kThermometerSeconds = 2.5;
constexpr Vec2 kMouthBurstAt{498, 571};

// The stethoscope hangs from the finger; its probe is 50 above it.
constexpr Vec2 kStethoscopeFromFinger{-350, -220};
constexpr Vec2 kProbeFromFinger{0, 50};
constexpr Vec2 kStethoscopeAt{35, 203};
constexpr const char* kHeartbeatSound = "steotscope_heart_beat.mp3";
constexpr const char* kHeartFrames[] = {"DC_Stethoscope_hart1.png", "DC_Stethoscope_hart2.png"};
constexpr Seconds kHeartFrameSeconds = 0.3;
constexpr unsigned kHeartBeats = 5;
constexpr Seconds kStethoscopeSeconds = 2.5;

constexpr const char* kMedicineSound = "eating.mp3";
constexpr const char* kIcePackSound = "put_icebag.mp3";
constexpr Seconds kShrinkSeconds = 2.0;

constexpr const char* kXRaySound = "x-ray.mp3";
constexpr const char* kXRayPicture = "DC_UseTool12_1.png";
constexpr const char* kXRayRing = "Common_Indication_Round.png";
constexpr Vec2 kRingFromCentre{-70, -20};
constexpr Seconds kRingTurnSeconds = 3.0;
constexpr Seconds kXRayBlinkSeconds = 0.2;
constexpr unsigned kXRayBlinks = 3;
constexpr Seconds kXRayScanTailSeconds = 1.0;

// --- holds and waits ---
constexpr Seconds kShortHold = 1;
constexpr Seconds kLongHold = 3;
constexpr Seconds kSprayWaitSeconds = 1.0;
constexpr Seconds kCreamFadeSeconds = 1.0;
constexpr Seconds kNextPageWaitSeconds = 1.0;
constexpr Seconds kTouchRegistrationSeconds = 2.0;

// --- the popups' hand-back ---
constexpr int kEyeDropItem = 5;
constexpr int kBoneItem = 11;
constexpr Vec2 kEyesBurstAt{500.4f, 702};

}  // namespace doctor_layout

#pragma once
// Where the hair salon puts things, its tools and their colours, the panel of each
// phase and what each tool cross-fades: the scene's layout as tables, in design
// units before the layer is raised by HeightAdjust.

#include <array>

#include "core/Seconds.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace salon_layout {

using ::Placement;
using engine::Color3B;
using engine::Vec2;
using namespace tool_marks;

constexpr Placement kBackground{"S_Bg.png", {384, 650}};
constexpr Seconds kStartLockSeconds = 1.2;

constexpr int kPanelZ = 5;

// The character is SpaCharacter's; its closed eyes sit a little right of the spa's.
constexpr Vec2 kClosedEyesAt{391, 716};

// The hair: four stacked sprites at one place, all tinted black at the start.
enum Hair { HairOne, HairThree, HairTwoBase, HairTwoOverlay, HairCount };
constexpr Vec2 kHairPosition{367, 1049};
constexpr std::array<const char*, HairCount> kHairImages = {"S_Hair1.png", "S_Hair3.png", "S_Hair2.png",
                                                            "S_Hair2.png"};
constexpr std::array<int, HairCount> kHairStartOpacity = {255, 0, 0, 0};
constexpr Color3B kHairStartTint = Color3B::black();

// --- tools ---
enum Tool {
    Dryer,
    ColourButton,
    FirstSpray,
    LastSpray = FirstSpray + 8,
    Scissors,
    FirstProduct,
    SecondProduct,
    ToolCount
};

struct ToolRow {
    const char* thumbnail;
    float x;
    Color3B tint;
    // Empty: a copy made from the thumbnail's own texture; null: no copy (a button).
    const char* copy;
};

constexpr float kThumbnailHeightAboveBottom = 290;
constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"S_PanelTool1.png", 250, Color3B::white(), "S_UseTool1.png"},
    {"S_PanelTool2.png", 550, Color3B::white(), nullptr},
    {"S_PanelTool3.png", 50, Color3B::white(), ""},
    {"S_PanelTool3.png", 130, {86, 233, 97}, ""},
    {"S_PanelTool3.png", 210, {218, 57, 57}, ""},
    {"S_PanelTool3.png", 290, {218, 57, 163}, ""},
    {"S_PanelTool3.png", 370, {239, 103, 255}, ""},
    {"S_PanelTool3.png", 450, {173, 144, 255}, ""},
    {"S_PanelTool3.png", 530, {144, 141, 255}, ""},
    {"S_PanelTool3.png", 610, {146, 255, 243}, ""},
    {"S_PanelTool3.png", 690, {111, 220, 144}, ""},
    {"S_PanelTool4.png", 116, Color3B::white(), "S_UseTool4_1.png"},
    {"S_PanelTool5.png", 400, Color3B::white(), ""},
    {"S_PanelTool6.png", 630, Color3B::white(), ""},
}};
constexpr int kCopyZ = 100;
constexpr int kThumbnailStartOpacity = 150;

// Particles carried by a copy, mirrored, in front of it, from its centre.
constexpr const char* kBlowerParticles = "blowerAir.plist";
constexpr Vec2 kBlowerFromCentre{-100, 35};
constexpr const char* kSprayParticles = "spray.plist";
constexpr Vec2 kSprayFromCentre{0, 85};
constexpr int kCarriedParticleZ = 1;

constexpr const char* kScissorFrames[] = {"S_UseTool4_1.png", "S_UseTool4_2.png"};
constexpr Seconds kScissorFrameSeconds = 0.5;
constexpr const char* kBlowerSound = "blower.mp3";

// --- the cross-fade of each tool ---
struct CrossFade {
    Hair hitBox;      // the copy's position must lie in this sprite's box
    Hair condition;   // the move counts while this opacity is below 255 (or above 0 when falling)
    bool conditionRises;
    Hair growing;
    Hair fading;
    const char* sound;  // played at most once per soundSeconds; null: the pick's loop
    Seconds soundSeconds;
};

constexpr CrossFade kDryerFade{HairTwoBase, HairTwoBase, true, HairTwoBase, HairOne, nullptr, 0};
constexpr CrossFade kSprayFade{HairTwoBase, HairTwoBase, false, HairTwoOverlay, HairTwoBase, "spray short 2.mp3",
                               0.94};
constexpr CrossFade kScissorsFade{HairOne, HairOne, true, HairOne, HairTwoOverlay, "scissor cut.mp3", 0.58};
constexpr CrossFade kFirstProductFade{HairOne, HairTwoBase, true, HairTwoBase, HairOne, "butter apply .mp3", 1.26};
constexpr CrossFade kSecondProductFade{HairOne, HairThree, true, HairThree, HairTwoBase, "butter apply .mp3", 1.26};
// A tool is finished once its fading sprite drops below this.
constexpr int kFadedBelow = 20;

// --- phases (setPanel; the marks come from tool_marks) ---
constexpr int kBurstZ = 1000;

constexpr PhaseSlot kDryerPhase[] = {{Dryer, kPickable}, {ColourButton, kDone}};
constexpr PhaseSlot kSprayPhase[] = {{FirstSpray, kPickable},     {FirstSpray + 1, kPickable}, {FirstSpray + 2, kPickable},
                                     {FirstSpray + 3, kPickable}, {FirstSpray + 4, kPickable}, {FirstSpray + 5, kPickable},
                                     {FirstSpray + 6, kPickable}, {FirstSpray + 7, kPickable}, {LastSpray, kPickable}};
constexpr PhaseSlot kCutAndStylePhase[] = {{Scissors, kPickable}, {FirstProduct, kWaiting}, {SecondProduct, kWaiting}};
constexpr std::array<PhaseSlots, 3> kPhases = {kDryerPhase, kSprayPhase, kCutAndStylePhase};
// From the sprays on, each phase points the tap hand at its first tool.
constexpr int kFirstPhaseWithHand = 1;

// --- hints and timings ---
constexpr float kHandAboveThumbnail = 70;
constexpr float kHandAboveAfterDrop = 100;
constexpr Seconds kPhaseHandDelaySeconds = 0.2;
constexpr Seconds kArrowDelaySeconds = 0.5;

constexpr Seconds kFinishLockSeconds = 2.0;
constexpr Seconds kHandOverLockSeconds = 2.0;
constexpr Seconds kDryerHandOverStepA = 0.8;
constexpr Seconds kDryerHandOverStepB = 0.7;
constexpr Seconds kSprayHandOverSeconds = 0.7;

// --- hand-overs (ToolsEntry), on the background: after the dryer the colour button, after a spray the cut ---
constexpr HandOverRow kHandOvers[] = {
    offerNextTool(Dryer, ColourButton, kHandOverLockSeconds, kDryerHandOverStepA, kDryerHandOverStepB),
    {.tool = FirstSpray, .lockSeconds = kHandOverLockSeconds, .firstWait = kSprayHandOverSeconds, .nextPhase = 2},
};
constexpr Seconds kNextProductAfterSeconds = 0.6;
constexpr Seconds kNextProductHandDelaySeconds = 0.5;
constexpr Seconds kPanelLeavesAfterSeconds = 0.5;
constexpr Vec2 kPanelLeavesTo{0, -800};

}  // namespace salon_layout

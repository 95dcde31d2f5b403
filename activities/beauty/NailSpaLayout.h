#pragma once
// Where the nail spa puts things, its five tools and the hand-over after each:
// the scene's layout as tables, in design units before the layer is raised by
// HeightAdjust.

#include <array>

#include "core/Seconds.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace nail_spa_layout {

using ::Placement;
using engine::Vec2;
using namespace tool_marks;

// %d in an image name takes WhichCharacter.

constexpr Placement kBackground{"NS_Bg.png", {384, 650}, 0};
constexpr Seconds kStartLockSeconds = 1.2;
// Anchored at its bottom centre.
constexpr Placement kDesk{"NS_Desk.png", {384, -200}, 2};

// --- the two hands: left (index 0), right (index 1) ---
enum Hand { LeftHand, RightHand, HandCount };
struct HandRow {
    Placement hand;
    Placement hair;
    Placement dirt;
    Placement wetness;
    Placement nail;
};
constexpr std::array<HandRow, HandCount> kHands = {{
    {{"NS_Hand%d.png", {182, 403}, 2},
     {"NS_Hand%d_Hair.png", {185, 403}, 2},
     {"NS_Drt1.png", {185, 403}, 3},
     {"NS_drop.png", {173, 404}, 5},
     {"NS_Nail.png", {185, 355}, 3}},
    {{"NS_Hand%d.png", {578, 403}, 2},
     {"NS_Hand%d_Hair.png", {583, 403}, 2},
     {"NS_Drt2.png", {580, 404}, 3},
     {"NS_drop.png", {580, 404}, 5},
     {"NS_Nail.png", {578, 362}, 3}},
}};
constexpr const char* kCutNailImage = "NS_Nail1.png";

// --- germs: 1-3 on the left hand, 4-6 on the right ---
enum class GermIdle { Spin, Pulse, PulseThenSpin };
struct GermRow {
    const char* image;
    Vec2 position;
    GermIdle idle;
};
constexpr int kGermCount = 6;
constexpr int kGermZ = 3;
constexpr std::array<GermRow, kGermCount> kGerms = {{
    {"NS_germs1.png", {106, 419}, GermIdle::Spin},
    {"NS_germs2.png", {181, 388}, GermIdle::Pulse},
    {"NS_germs3.png", {244, 440}, GermIdle::PulseThenSpin},
    {"NS_germs1.png", {530, 442}, GermIdle::Spin},
    {"NS_germs2.png", {598, 395}, GermIdle::Pulse},
    {"NS_germs3.png", {664, 444}, GermIdle::PulseThenSpin},
}};
constexpr Hand handOfGerm(int germ) { return germ < 3 ? LeftHand : RightHand; }

// --- the face above the desk (the spa's character, its own closed eyes) ---
constexpr Vec2 kClosedEyesAt{390, 714};
constexpr const char* kClosedEyesImage = "NS_EB%d.png";

// --- tool panel (in its own layer at z 5) ---
constexpr int kPanelLayerZ = 5;
constexpr Placement kPanel{"NS_Panel.png", {384, 180}, 4};
constexpr float kPanelScaleX = 1.17f;
constexpr const char* kSlotBacking = "NS_Icon.png";
constexpr float kSlotBackingY = 180;
constexpr int kSlotBackingZ = 4;
constexpr float kThumbnailY = 120;
constexpr int kThumbnailZ = 5;

enum Tool { Spray, Towel, HairRemover, Clippers, Manicure, ToolCount };
struct ToolRow {
    const char* thumbnail;
    float x;
    // Empty: a copy made from the thumbnail's own texture.
    const char* copy;
};
constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"NS_PanelItem1.png", 100, "NS_UseTool1.png"},
    {"NS_PanelItem2.png", 240, "NS_UseTool2.png"},
    {"NS_PanelItem3.png", 380, ""},
    {"NS_PanelItem4.png", 520, "NS_UseTool4_1.png"},
    {"NS_PanelItem5.png", 660, "NS_UseTool4_1.png"},
}};
constexpr int kCopyZ = 100;
// Slot 4's copy is never seen: it opens the manicure scene.
constexpr Vec2 kUnseenCopyAt{100000, 100000};

// A thumbnail waits its turn, and stays when done, at kDone (150); the one to use now is
// kPickable. Germs and nails are kTargetToDo until done (kTargetDone).
constexpr std::uint8_t kTargetToDo = 255;

constexpr float kHandAboveThumbnail = 70;
constexpr float kArrowAboveGerm = 70;
constexpr float kArrowAboveTarget = 20;

// --- progress bar ---
constexpr Placement kProgressFrame{"NS_Pogress-bar.png", {-730, 650}, 0};
constexpr Vec2 kProgressFrameIn{70, 650};
constexpr Vec2 kProgressFrameOut{-730, 650};
// After the clippers the frame leaves to a slightly different place.
constexpr Vec2 kProgressFrameOutAfterClippers{-720, 650};
constexpr const char* kProgressBarImage = "NS_bar.png";

// --- spray ---
constexpr const char* kSprayParticles = "spray.plist";
constexpr Vec2 kSprayFromCentre{-20, 75};
constexpr int kSprayParticleZ = 1;
constexpr Seconds kSprayPaceSeconds = 0.3;
constexpr const char* kSpraySound = "spray short 2.mp3";
constexpr const char* kGermKillSound = "germ kill 1.mp3";
constexpr int kWetnessPerGerm = 70;
constexpr float kBarPerGerm = 16.5f;
constexpr float kSprayDoneAbove = 97;

// --- towel and hair remover: both wipe a pair of sprites down by 2 a move ---
struct Wipe {
    const char* sound;
    Seconds soundThrottleSeconds;
};
constexpr Wipe kTowelWipe{"towel clean.mp3", 1.15};
constexpr Wipe kHairWipe{"brush_comb_hair1.mp3", 0.39};
constexpr int kWipePerMove = -2;
constexpr int kWipedBelow = 20;
constexpr float kBarPerWipe = 50;

// --- clippers ---
constexpr const char* kClipperFrames[] = {"NS_UseTool4_1.png", "NS_UseTool4_2.png"};
constexpr Seconds kClipperFrameSeconds = 0.2;
constexpr const char* kCutSound = "scissor cut.mp3";
constexpr Seconds kCutLockSeconds = 2;
constexpr int kWiggles = 5;
constexpr Vec2 kWiggleBy{50, 0};
constexpr Seconds kWiggleSeconds = 0.2;
constexpr float kBarPerNail = 50;
constexpr float kBothNailsAbove = 80;

// --- hand-over to the next tool ---
// After the spray (on the background, so it locks input), the towel and the hair
// remover (on the desk, which locks nothing; the hair remover locks 3 s first): at
// once the frame leaves and the tool shows done; a second later the next tool is
// offered; a while after that the frame comes back with the bar emptied. After the
// second nail the background waits 1 s and offers slot 4.
constexpr HandOverRow kHandOvers[] = {
    {.tool = Spray, .firstWait = 0, .secondWait = 1, .finishedMark = kDone, .handTool = Towel},
    {.tool = Towel, .firstWait = 0, .secondWait = 1, .finishedMark = kDone, .handTool = HairRemover},
    {.tool = HairRemover, .lockSeconds = 3, .firstWait = 0, .secondWait = 1, .finishedMark = kDone,
     .handTool = Clippers},
    {.tool = Clippers, .firstWait = 1, .offered = Manicure, .handTool = Manicure},
};
constexpr Seconds frameBackAfter(int tool) { return tool == Spray ? 0.5 : 0.8; }
// The desk runs the wipes' hand-overs: no lock after the towel.
constexpr bool handedOverOnTheDesk(int tool) { return tool == Towel || tool == HairRemover; }

// --- slot 4 ---
constexpr Seconds kManicureLockSeconds = 1;
constexpr Seconds kManicureFadeSeconds = 1;

constexpr int kBurstZ = 10;

}  // namespace nail_spa_layout

#pragma once
// Where the nail spa puts things, its five tools and the hand-over after each:
// the scene's layout as tables, in design units before the layer is raised by
// HeightAdjust.

#include <array>

#include "engine/math/Geometry.h"

namespace nail_spa_layout {

using engine::Vec2;

// A sprite of the scene; %d in an image name takes WhichCharacter.
struct Placement {
    const char* image;
    Vec2 position;
    int z;
};

constexpr Placement kBackground{"NS_Bg.png", {384, 650}, 0};
constexpr double kStartLockSeconds = 1.2;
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

// Marks: a tool waits (or is done) at 150; the one to use now is at 255.
constexpr int kPickable = 255;
constexpr int kWaiting = 150;
constexpr int kUsedTag = 10;
// Germs and nails: 255 to do, 254 done.
constexpr int kToDo = 255;
constexpr int kDone = 254;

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
constexpr double kSprayPaceSeconds = 0.3;
constexpr const char* kSpraySound = "spray short 2.mp3";
constexpr const char* kGermKillSound = "germ kill 1.mp3";
constexpr int kWetnessPerGerm = 70;
constexpr float kBarPerGerm = 16.5f;
constexpr float kSprayDoneAbove = 97;

// --- towel and hair remover: both wipe a pair of sprites down by 2 a move ---
struct Wipe {
    const char* sound;
    double soundThrottleSeconds;
    // Input stays locked this long after the pair is wiped (0: none).
    float lockSeconds;
};
constexpr Wipe kTowelWipe{"towel clean.mp3", 1.15, 0};
constexpr Wipe kHairWipe{"brush_comb_hair1.mp3", 0.39, 3};
constexpr int kWipePerMove = -2;
constexpr int kWipedBelow = 20;
constexpr float kBarPerWipe = 50;

// --- clippers ---
constexpr const char* kClipperFrames[] = {"NS_UseTool4_1.png", "NS_UseTool4_2.png"};
constexpr double kClipperFrameSeconds = 0.2;
constexpr const char* kCutSound = "scissor cut.mp3";
constexpr float kCutLockSeconds = 2;
constexpr int kWiggles = 5;
constexpr Vec2 kWiggleBy{50, 0};
constexpr double kWiggleSeconds = 0.2;
constexpr float kBarPerNail = 50;
constexpr float kBothNailsAbove = 80;
constexpr double kManicureOfferedAfterSeconds = 1;

// --- hand-over to the next tool: A, a wait, B, a wait, C ---
struct HandOver {
    double waitAfterA;
    double waitAfterB;
};
constexpr HandOver kAfterSpray{1, 0.5};
constexpr HandOver kAfterWipe{1, 0.8};

// --- slot 4 ---
constexpr float kManicureLockSeconds = 1;
constexpr double kManicureFadeSeconds = 1;

constexpr int kBurstZ = 10;

}  // namespace nail_spa_layout

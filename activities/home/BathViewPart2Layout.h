/*
 * Feeds the washing machine scene with constants that are tied to one another. The enums number
 * the rows of kMachine and kTools, so a row and its enumerator must move together. Marks are
 * opacities close to 255, which tell states apart with hardly any visible change, and the values
 * within one set must stay distinct. Several waits are fitted to others, so changing one duration
 * can put sounds, turns and touch holds out of step.
 */
#pragma once
// Where the washing machine scene puts things, the marks its machine carries and
// where its hints point, in design units before the layer is raised by HeightAdjust.

#include <array>
#include <cstdint>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace bath2_layout {

using engine::Vec2;

constexpr Placement kBackground{"BV_P1_bg.png", {384, 650}};

enum MachinePart { Drum, Body, Door, Panel, Button, Drawer, MachinePartCount };
constexpr std::array<Placement, MachinePartCount> kMachine = {{
    {"BV_Machine1_Part1.png", {388.8f, 660.8f}},
    {"BV_Machine1_Part2.png", {388.8f, 663.6f}},
    {"BV_Machine1_Part3.png", {378, 644.4f}},
    {"BV_Machine1_Part4.png", {568.8f, 889.2f}},
    {"BV_Machine1_Part5.png", {476.4f, 891.6f}},
    {"BV_Machine1_Part6.png", {208.8f, 872.4f}},
}};
constexpr int kDoorZ = 4;
constexpr const char* kDoorShut = "BV_Machine1_Part3.png";
constexpr const char* kDoorOpen = "BV_Machine1_Part3_2.png";
constexpr const char* kDrawerShut = "BV_Machine1_Part6.png";
constexpr const char* kDrawerOpen = "BV_Machine1_Part6_2.png";
constexpr const char* kButtonUp = "BV_Machine1_Part5.png";
constexpr const char* kButtonDown = "BV_Machine1_Part5_2.png";

// The machine's state is the opacity of its door, drawer and button.
namespace door {
// The door's course is kShut, kOpen, kLoaded, kWashing and kShut again. The scene sets no mark on
// the door at first, so kShut has to equal the opacity of a new sprite.
constexpr std::uint8_t kShut = 255, kOpen = 254, kLoaded = 253, kWashing = 252;
}
namespace drawer {
// Each step goes one lower, from kIdle to kShut; kIdle has no rule, so the drawer ignores touches
// until closeDoor marks it kReady.
constexpr std::uint8_t kIdle = 255, kReady = 254, kOpen = 253, kFilled = 252, kShut = 251;
}
namespace button {
constexpr std::uint8_t kIdle = 255, kReady = 254, kPressed = 253;
}

constexpr Placement kDetergent{"BV_pawder.png", {208.8f, 895.6f}};
constexpr Seconds kDetergentSeconds = 1.0;


// Parked to the right at the same height as kDialShown, so it slides in level over 1000 units.
constexpr Placement kDial{"BV_clockDial.png", {1360, 1032}};
constexpr float kDialScale = 0.4f;
constexpr Vec2 kDialShown{360, 1032};
// The dial's tag once the wash is over.
constexpr int kWashOver = 1;
struct ClockHand {
    const char* image;
    Vec2 position;
    // The point the hand turns about, as a share of the image's size: {0.5, 0.2} is a fifth of the
    // way up its middle.
    Vec2 anchor;
    float rotation;
};
constexpr std::array<ClockHand, 3> kClockHands = {{
    {"BV_ClockPin1.png", {263, 195}, {0.5f, 0.2f}, 0},
    {"BV_ClockPin2.png", {308, 240}, {0.5f, 0}, -120},
    {"BV_ClockPin3.png", {266, 216}, {0.5f, 0}, 0},
}};

// The clothes come first, so an index below kClothCount is a cloth and also gives the image
// number, as index + 1.
enum Tool { Cloth1, Cloth2, Cloth3, Scoop, ToolCount };
constexpr int kClothCount = 3;
constexpr int kToolZ = 2;
constexpr std::array<Placement, ToolCount> kTools = {{
    {"BV_DiryCloth1.png", {600, 186}, kToolZ},
    {"BV_DiryCloth2.png", {630, 166}, kToolZ},
    {"BV_DiryCloth3.png", {580, 196}, kToolZ},
    {"BV_PowderTool1.png", {400, 1100}, kToolZ},
}};
constexpr const char* kCleanCloth = "BV_CleanCloth%d.png";
// Added to each cloth's place for its start, so Cloth1 rides from x 1400 to 600.
constexpr Vec2 kClothesRideIn{800, 0};
constexpr Vec2 kScoopParked{1200, 1100};
constexpr Seconds kRideInSeconds = 0.5;
constexpr double kRideInPeriod = 0.3;
constexpr float kClothScale = 0.8f;
constexpr float kSmallClothScale = 0.6f;  // piece 3
constexpr float kScoopScale = 0.8f;
constexpr std::uint8_t kWaiting = 254;
constexpr std::uint8_t kInDrum = tool_marks::kUsed;
// Has to differ from kInDrum, since unloadPiece looks for pieces without this mark.
constexpr std::uint8_t kBackInBasket = 245;
constexpr const char* kScoopCopy = "BV_PowderUseTool1.png";

constexpr Vec2 kDrumPoint{380.4f, 620.4f};
// The scoop pours once its copy meets this rectangle (x, y, width, height) over the drawer.
constexpr float kPourRect[] = {211, 904, 20, 20};
constexpr Vec2 kPourAt{300, 984};
constexpr Seconds kTipSeconds = 0.6;
constexpr float kTipBy = -30;
constexpr Seconds kPourSeconds = 1.0;
constexpr Seconds kTipBackSeconds = 0.5;
constexpr const char* kPourSound = "flour pour.mp3";
constexpr const char* kPourParticles = "sugar.plist";
constexpr float kPourParticleRotation = 30;
// From the copy's width / 2 and its height.
constexpr Vec2 kPourParticleFrom{-10, -40};

constexpr Seconds kHoldAfterPour = 3.0;
constexpr Seconds kHoldAfterStart = 3.0;
constexpr Seconds kBeforeWash = 1.0;
constexpr Seconds kWashSeconds = 3.0;
constexpr Seconds kAfterWash = 1.0;
constexpr const char* kTickSound = "NFF-clock-tick.mp3";
constexpr Seconds kHandTurnSeconds = 3.0;
constexpr Seconds kToolSwingSeconds = 0.5;
constexpr float kToolSwing = 300;
constexpr int kTurns = 3;
constexpr Seconds kDrumTurnSeconds = 1.0;

constexpr Seconds kClothesReadyAfter = 1.0;
constexpr Seconds kSceneEndsAfter = 0.6;
constexpr const char* kDoorSound = "open_slider.mp3";

// --- hints ---
constexpr Vec2 kFirstHand{399.6f, 626.4f};
constexpr Seconds kFirstHandDelay = 0.5;
constexpr Vec2 kHandOnShutDoor{243, 626.4f};
constexpr Vec2 kHandOnDrawer{228, 853.2f};
constexpr Seconds kDrawerHandDelay = 0.4;
constexpr Vec2 kHandOnFilledDrawer{223.2f, 850.8f};
constexpr Vec2 kHandOnButton{488.4f, 881.6f};
constexpr Vec2 kHandOnDoorAfterWash{387.6f, 654};
constexpr Vec2 kHandOnCleanClothes{368.4f, 592.8f};
constexpr Vec2 kHandInDrum{373.2f, 642};
// onToolPicked chooses among these three by what is dragged and whether the wash is over: the
// scoop gets the drawer, clean clothes the basket, dirty ones the drum.
constexpr Vec2 kArrowOverDrawer{212.4f, 928.8f};
constexpr Vec2 kArrowOverBasket{571.2f, 278.4f};
constexpr Vec2 kArrowOverDrum{372, 642};

}  // namespace bath2_layout

#pragma once
// Where the face spa puts things, what it shows in each phase and where its hints
// point: the scene's layout as tables, in design units before the layer is raised
// by HeightAdjust. Heights marked "above the bottom" are added to 0 - HeightAdjust.

#include <array>

#include "core/Seconds.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace spa_layout {

using ::Placement;
using engine::Vec2;
using namespace tool_marks;

constexpr Placement kBackground{"Spa_BG.png", {384, 650}};
constexpr Seconds kStartLockSeconds = 1.2;
// The tap hand first shows over the green mask a little before the lock ends.
constexpr Seconds kFirstHandDelaySeconds = 1.1;

// The presser's hidden hit area sits behind the background.
constexpr Placement kProbe{"BV_Arrow.png", {384, 0}};
constexpr int kProbeZ = -15;
constexpr float kProbeScale = 0.8f;
// Where the probe goes relative to the finger.
constexpr Vec2 kProbeFromTouch{-50, 50};

constexpr int kPanelZ = 5;

// The character is SpaCharacter's; only its closed eyes sit differently in the salon.
constexpr Vec2 kClosedEyesAt{380, 705};

constexpr Placement kEyeDirt{"Spa_Durt_eye-dirt.png", {383, 656}};
constexpr Placement kNoseDirt{"Spa_Durt_nose.png", {364, 772}};
constexpr Placement kBlueMask{"Spa_Mask_blue.png", {367, 749}};
constexpr Placement kGreenMask{"Spa__Mask_green.png", {367, 749}};
constexpr Placement kShowerDrops{"BV_ShowerDrope.png", {313, 751}};

// Stray eyebrow hairs hang from their bottom-right corner.
constexpr std::array<Placement, 6> kStrayHairs = {{
    {"SV_Eyebrow1.png", {281, 850}},
    {"SV_Eyebrow2.png", {538, 824}},
    {"SV_Eyebrow3.png", {259, 853}},
    {"SV_Eyebrow4.png", {551, 835}},
    {"SV_Eyebrow5.png", {506, 827}},
    {"SV_Eyebrow6.png", {281, 828}},
}};
constexpr Vec2 kHairAnchor{1, 0};
// Five of the six hairs finish the tweezers; the sixth then vanishes.
constexpr int kHairsToPluck = 5;

constexpr Placement kLeftSlice{"Spa_Use_lemon.png", {256, 728}};
constexpr Placement kRightSlice{"Spa_Use_lemon.png", {530, 731}};

constexpr const char* kPimpleImage = "SV_pimple.png";
constexpr std::array<Vec2, 4> kPimples = {{{292, 928}, {474, 866}, {194, 614}, {559, 624}}};
constexpr int kPimpleZ = 3;

constexpr Placement kClockPopup{"Complete_PopupBg.png", {384, 650}};
constexpr int kClockPopupZ = 10;
constexpr const char* kClockFace = "Common_Clock.png";
constexpr const char* kClockHand = "Common_ClockPin.png";
constexpr Vec2 kClockHandAnchor{0.5f, 0.1f};

// The dish the lemons lie on, 230 above the bottom.
constexpr Placement kPlate{"Spa_PLate.png", {200, 230}};
// Phase 2 points the tap hand lower, at the lemons on the plate.
constexpr float kLemonHandAbove = 30;

// --- tools ---
enum Tool { GreenMask, Shower, Towel, BlueMask, LeftLemon, RightLemon, Steamer, Tweezers, Presser, ToolCount };

struct ToolRow {
    const char* thumbnail;
    float x;
    float heightAboveBottom;
    // Empty: a copy made from the thumbnail's own texture.
    const char* copy;
    float copyRotation;
    // The tap hand over the thumbnail after a drop stands this far above it.
    float handAbove;
};

constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"Spa_Thumb_GreenMask.png", 150, 230, "Spa_Thumb_GreenMaskBrush.png", 0, 50},
    {"Spa_Thumb_shower.png", 334, 230, "Spa_Use_Shower.png", 0, 100},
    {"Spa_Thumb_towel.png", 600, 230, "Spa_Use_Towel.png", 0, 50},
    {"Spa_Thumb_BlueMask.png", 150, 230, "Spa_Thumb_BlueMaskBrush.png", 0, 100},
    {"Spa_Thumb_Lemon.png", 166, 270, "Spa_Use_lemon.png", 0, 50},
    {"Spa_Thumb_Lemon.png", 230, 270, "Spa_Use_lemon.png", 0, 50},
    {"Spa_steamer.png", 414, 230, "Spa_steamer.png", 0, 100},
    {"Spa_Plucker1.png", 607, 270, "Spa_Plucker1.png", 45, 50},
    {"Spa_acneThumb.png", 384, 230, "", 30, 50},
}};
// The blue mask's thumbnail shows the mask in use while its brush is held.
constexpr const char* kBlueMaskInUse = "Spa_Thumb_BlueMask1.png";

// Particles carried by a copy, behind it, at (width / 2 - 20, height / 2 + 35).
constexpr const char* kShowerParticles = "shower_view1_particle.plist";
constexpr const char* kSteamParticles = "steamParticle.plist";
constexpr Vec2 kCarriedParticleFromCentre{-20, 35};

// The tweezers' tip from the copy's position, by its unrotated size.
constexpr Vec2 kTweezerTipFromCorner{30, 20};
constexpr const char* kPluckFrames[] = {"Spa_Plucker2.png", "Spa_Plucker1.png"};
constexpr Seconds kPluckFrameSeconds = 0.1;

// --- marks and thresholds (the shared marks come from tool_marks) ---
constexpr int kPluckedTag = 2;
constexpr int kMaskDoneAt = 241;
constexpr int kRinsedAt = 14;
constexpr int kSteamMoves = 70;

// --- phases (setPanel) ---
constexpr PhaseSlot kGreenMaskPhase[] = {{GreenMask, kPickable}, {Shower, kWaiting}, {Towel, kWaiting}};
constexpr PhaseSlot kBlueMaskPhase[] = {{BlueMask, kPickable}, {Shower, kWaiting}, {Towel, kWaiting}};
constexpr PhaseSlot kLemonPhase[] = {
    {LeftLemon, kPickable}, {RightLemon, kPickable}, {Steamer, kWaiting}, {Tweezers, kWaiting}};
constexpr PhaseSlot kPresserPhase[] = {{Presser, kPickable}};
// Phase 4 shows no tool: it ends the scene.
constexpr int kLastPhase = 4;
constexpr std::array<PhaseSlots, kLastPhase> kPhases = {kGreenMaskPhase, kBlueMaskPhase, kLemonPhase, kPresserPhase};
// The lemons' phase shows their plate too.
constexpr int kPlatePhase = 2;

// --- arrows shown on a pick, on numbered arrow layers ---
struct ArrowRow {
    int layer;
    Vec2 position;
};
constexpr std::array<ArrowRow, 2> kTweezerArrows = {{{1, {253, 892}}, {2, {511, 868}}}};
constexpr Vec2 kSteamerArrow{403, 788};
// Above the mask for the brush and the shower, above the drops for the towel.
constexpr Vec2 kMaskArrowAbove{0, 180};
constexpr Vec2 kTargetArrowAbove{0, 50};

// --- tool-complete bursts, by z-order ---
constexpr int kFaceStepBurstZ = 1000;  // masks, rinses and wipes
constexpr int kLemonBurstZ = 100;
constexpr int kClockBurstZ = 15;
constexpr int kSmallBurstZ = 10;  // steam, hairs and pimples
constexpr int kEndShowerZ = 10;

// --- timings ---
constexpr Seconds kFinishLockSeconds = 2.0;
constexpr Seconds kHandOverAfterSeconds = 1.0;
constexpr Seconds kHandOverLockSeconds = 2.0;
constexpr Seconds kHandOverStepA = 0.8;
constexpr Seconds kHandOverStepB = 0.7;
constexpr Seconds kPhaseHandDelaySeconds = 1.0;
constexpr Seconds kRubSoundSeconds = 2.0;
constexpr Seconds kTowelSoundSeconds = 1.15;
constexpr Seconds kDropsFadeInSeconds = 1.0;

// --- hand-overs (ToolsEntry): after each face step, the next tool on the plate's clock ---
// Step A shows the finished tool done and offers the next; step B points the hand at it.
// The shower's and the blue mask's rows also clear a used mark (SpaView's extras).
constexpr HandOverRow kHandOvers[] = {
    offerNextTool(GreenMask, Shower, kHandOverLockSeconds, kHandOverStepA, kHandOverStepB),
    offerNextTool(Shower, Towel, kHandOverLockSeconds, kHandOverStepA, kHandOverStepB),
    {.tool = Towel, .inPhase = 0, .lockSeconds = kHandOverLockSeconds, .firstWait = kHandOverStepA,
     .handTool = BlueMask, .handDelay = kPhaseHandDelaySeconds, .nextPhase = 1},
    {.tool = Towel, .lockSeconds = kHandOverLockSeconds, .firstWait = kHandOverStepA, .handTool = LeftLemon,
     .handOffset = Vec2{0, kLemonHandAbove}, .handDelay = kPhaseHandDelaySeconds, .nextPhase = 2},
    offerNextTool(BlueMask, Shower, kHandOverLockSeconds, kHandOverStepA, kHandOverStepB),
    offerNextTool(Steamer, Tweezers, kHandOverLockSeconds, kHandOverStepA, kHandOverStepB),
    {.tool = Tweezers, .lockSeconds = kHandOverLockSeconds, .firstWait = kHandOverStepA,
     .secondWait = kHandOverStepB, .finishedMark = kDone, .nextPhase = 3},
};

constexpr Seconds kClockLockSeconds = 4.0;
constexpr Seconds kClockPopSeconds = 0.2;
constexpr Seconds kClockRunSeconds = 5.0;
constexpr const char* kClockSound = "timer.mp3";

constexpr const char* kShowerSound = "shower.mp3";
constexpr const char* kSteamSound = "p3_steam face.mp3";
constexpr const char* kRubSound = "shampoo rub.mp3";
constexpr const char* kTowelSound = "towel clean.mp3";
constexpr const char* kPluckSound = "Eye brow hair pick.mp3";
constexpr const char* kPimpleSound = "Pimple push.mp3";

constexpr Seconds kPimpleShrinkSeconds = 1.0;
constexpr Seconds kHairTurnSeconds = 1.0;
constexpr Seconds kHairFallSeconds = 0.9;
constexpr Vec2 kHairFall{0, -200};
constexpr Seconds kHairFadeSeconds = 0.2;

constexpr Seconds kSalonAfterSeconds = 2.5;
constexpr Seconds kSalonFadeSeconds = 1.0;
constexpr Vec2 kPanelLeavesTo{384, -800};

}  // namespace spa_layout

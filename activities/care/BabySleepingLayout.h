#pragma once
// Where the baby's bedroom puts things, what each tool does to it and when: the
// scene's layout as tables, in design units of the scene layer (which stands a
// third of HeightAdjust up; the background and the settings panel stand a whole
// HeightAdjust up).

#include <array>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace baby_layout {

using ::Placement;
using engine::Rect;
using engine::Vec2;
using namespace tool_marks;

// --- the room -------------------------------------------------------------------
// "%d" takes WhichCharacter.
constexpr Placement kBackground{"BS_Bkg.png", {384, 650}, 1};
constexpr Placement kBed{"BS_Bed.png", {384, 650}, 1};
constexpr Placement kShadow{"BS_Shadow.png", {428.4f, 718.8f}, 1};
constexpr Placement kCharacter{"BS_Character%d.png", {424, 727}, 1};
constexpr Placement kEyeBlink{"BS_EB%d.png", {424, 816}, 1};
constexpr Placement kDiaper{"BS_RegularDiaper.png", {429, 511}, 1};
constexpr const char* kDiaperDirt = "BS_DiaperDirt.png";
constexpr Placement kBlanket{"BS_Blanket1.png", {420, 493.2f}, 1};
constexpr Placement kShelf{"BS_Shalf.png", {384, 270}, 1};
// The swatter's hidden hit area, behind the background, at half size.
constexpr Placement kProbe{"BS_RegularDiaper.png", {384, 270}, -100};
constexpr float kProbeScale = 0.5f;
constexpr Placement kNose{"BS_Nose_drop.png", {410.4f, 759.6f}, 1};
// The night overlay darkens the room at the end; it starts see-through.
constexpr Placement kNight{"Complete_PopupBg.png", {384, 650}, 10};
constexpr float kNightScale = 2;
constexpr const char* kMosquito = "BS_mosquito.png";
constexpr int kMosquitoZ = 1;
// Mosquitoes wait here until their flights start.
constexpr Vec2 kFarAway{100000, 100000};

// The dustbin waits 1000 to the right of its spot until the dirty diaper needs it.
constexpr Vec2 kBinSpot{457.2f, 266.4f};
constexpr float kBinAway = 1000;
constexpr const char* kDustbin = "BS_dustbin.png";
constexpr int kDustbinZ = 3;

// The dirt overlay's tag: clean, dirty (the diaper can be picked), thrown away.
constexpr int kDirtClean = 0;
constexpr int kDirtDirty = 1;
constexpr int kDirtThrown = 2;

// Targets that are rectangles, not sprites.
constexpr Rect kMouth{424, 708, 30, 30};
constexpr Rect kBin{kBinSpot.x, kBinSpot.y, 30, 30};

// --- the tool panel -------------------------------------------------------------
constexpr Placement kPanel{"NS_Panel.png", {384, 103.2f}, 0};
constexpr float kPanelScaleX = 1.18f;
constexpr const char* kRing = "NS_Icon.png";
constexpr int kPanelLayerZ = 1;
constexpr int kThumbZ = 5;
constexpr int kRingZ = 4;
constexpr Vec2 kThumbAnchor{0.5f, 0};
// The mobile swings about a point high in its picture.
constexpr Vec2 kMobileAnchor{0.5f, 0.7f};

enum Tool { Swatter, Tissue, Milk, DiaperTool, Spoon, Mobile, ToyBox, Radio, Lamp, ToolCount };

struct ToolRow {
    const char* thumbnail;
    Vec2 slot;
    // Empty: the tool is tapped, nothing follows the finger.
    const char* copy;
    bool tapped;
};

constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"BS_PanelItem1.png", {100, 40}, "BS_UseItem1.png", false},
    {"BS_PanelItem2.png", {240, 40}, "BS_UseItem2.png", false},
    {"BS_PanelItem3.png", {380, 40}, "BS_UseItem3.png", false},
    // Never lit: the dirty diaper is picked off the baby, and shows this copy.
    {"BS_PanelItem4.png", {520, 40}, "BS_pampers_drt.png", false},
    {"BS_PanelItem5.png", {680, 40}, "BS_UseItem5.png", false},
    {"BS_Music_Toy.png", {590, 1250}, "", true},
    {"BS_PanelItem6.png", {680, 40}, "", true},
    {"BS_Panelradio.png", {75, 250}, "", true},
    {"BS_PanelLamp.png", {682, 274}, "", true},
}};
constexpr int kCopyZ = 5;
// Rings of the tools that are not on the panel wait off screen.
constexpr int kFirstRingOffPanel = Mobile;
// The tap hand stands this far above a slot.
constexpr Vec2 kHandAbove{0, 50};
constexpr Seconds kFirstHandDelay = 1;
constexpr Seconds kDropHandDelay = 0.5;

// --- the toys -------------------------------------------------------------------
constexpr const char* kToyThumb = "BS_ToyThumb%d.png";
constexpr const char* kToyUse = "BS_ToyUse%d.png";
constexpr int kToyCount = 8;
constexpr Vec2 kFirstToy{60, 40};
constexpr float kToyPitch = 90;
constexpr int kToyZ = 3;
// The picked toy shows on both sides of the bed.
constexpr std::array<Vec2, 2> kToySpots = {{{212.8f, 710.4f}, {622, 710.4f}}};
constexpr const char* kFirstToyImage = "BS_ToyUse2.png";
constexpr Vec2 kToyBurst{423.6f, 654};
// The main hint's name once a toy has been picked.
constexpr const char* kToyPickedHintName = "First";

// --- the medicine ---------------------------------------------------------------
constexpr Placement kBottle{"BS_Madicine-Bottel.png", {380.8f, 386}, 10};
constexpr Vec2 kBottleGoesTo{-619.2f, 386};
// The bottle's tag once it has poured, and once the spoon has moved after that.
constexpr int kBottlePoured = 0;
constexpr int kBottleSpoonMoved = 1;
constexpr Vec2 kSpoonStartsAt{460.8f, 366};
constexpr Vec2 kSpoonHand{460.8f, 348.4f};
constexpr Vec2 kSpoonAtMouth{454, 708};
constexpr const char* kMedicine = "BS_Spoon-Madicine.png";
constexpr int kMedicineTag = 2;
constexpr int kMedicineZ = 1;

// --- the diaper popup -----------------------------------------------------------
constexpr int kDiaperLayerZ = 5;
constexpr Placement kPopupBackdrop{"Complete_PopupBg.png", {384, 650}, 0};
constexpr float kPopupBackdropScale = 2;
constexpr const char* kDiaperItem = "BS_baseDiaper%d.png";
// Items 1 (the base) to 6 (the clean result); 2 to 5 are the flaps, tapped in order.
constexpr std::array<Vec2, 6> kDiaperItems = {{{415, 551}, {613, 691}, {630, 404}, {213, 647}, {213, 418}, {415, 551}}};
constexpr int kFirstFlap = 2;
constexpr int kLastFlap = 5;
// A flap folds 100 aside: 2 and 3 to the left, 4 and 5 to the right.
constexpr float kFlapFold = 100;
constexpr std::uint8_t kFlapWaiting = 254;
constexpr const char* kCleanDiaper = "BS_UseItem4.png";

// --- arrows ---------------------------------------------------------------------
// The swatter's arrows stand on arrow layers 1..3, one per mosquito.
constexpr int kFirstMosquitoArrow = 1;
constexpr Vec2 kMouthArrow{420, 732};
constexpr Vec2 kBinArrow{462, 344.4f};
constexpr Vec2 kNoseArrowAbove{0, 50};

// --- bursts ---------------------------------------------------------------------
constexpr int kBurstZ = 10;
constexpr Vec2 kSwatterBurst{424.8f, 660};
constexpr Vec2 kMouthBurst{424, 708};
constexpr int kShowerZ = 10;

// --- the swatter ----------------------------------------------------------------
constexpr float kProbeAboveFinger = 130;
constexpr Seconds kProbeRest = 1;
constexpr std::array<float, 4> kSwatScales = {1.3f, 1, 1.3f, 0};
constexpr Seconds kSwatStep = 0.1;
constexpr std::uint8_t kMosquitoAlive = 255;
constexpr std::uint8_t kMosquitoSwatted = 254;
constexpr Seconds kNoseWait = 0.5;
constexpr Seconds kNoseGrows = 1;
constexpr Seconds kTissueOffered = 1;
constexpr Seconds kTissueHandDelay = 1;

// --- the tissue -----------------------------------------------------------------
constexpr int kWipeStep = 2;
constexpr int kNoseWipedAt = 19;
constexpr Seconds kWipeSoundRest = 1.15;
constexpr Seconds kMilkOffered = 1.3;
constexpr Seconds kMilkHandDelay = 0.8;

// --- milk, diaper, spoon --------------------------------------------------------
constexpr Seconds kDrinkFirst = 2;
constexpr Seconds kDirtAfter = 2;
constexpr Seconds kDirtFadeIn = 1;
constexpr Seconds kThrowSpin = 1;
constexpr float kThrowTurn = 360;
constexpr Seconds kPopupAfter = 1.7;
constexpr Seconds kMedicineTurn = 0.3;
constexpr float kPourAngle = 90;
constexpr Seconds kMedicineFills = 1;
constexpr Seconds kPourRest = 0.5;
constexpr Seconds kMedicineDrunkAfter = 0.5;
constexpr Seconds kMedicineDrunk = 0.6;
constexpr Seconds kMobileOffered = 1;

// --- the diaper change ----------------------------------------------------------
constexpr Seconds kFlapsFade = 0.5;
constexpr Seconds kCleanShows = 0.5;
constexpr Seconds kCleanRest = 1;
constexpr Seconds kPopupCloses = 0.2;
constexpr Seconds kPopupClosedRest = 1;
constexpr Seconds kSpoonOffered = 2;

// --- mobile, toy box, radio, lamp -----------------------------------------------
constexpr int kSwings = 3;
constexpr std::array<float, 3> kSwingAngles = {-20, 20, 0};
constexpr Seconds kSwingStep = 0.2;
constexpr Seconds kToyBoxOffered = 1;
constexpr Seconds kToysGrow = 0.5;
constexpr const char* kMusicNotes = "Music_Notes_Particle.plist";
constexpr int kMusicNotesZ = 100;
constexpr float kMusicNotesScale = 1.3f;
constexpr int kRadioJumps = 3;
constexpr Seconds kRadioJump = 1;
constexpr float kRadioJumpHeight = 30;
constexpr Seconds kLampOffered = 1;
constexpr float kLampHandAngle = 90;
constexpr Seconds kLampHandDelay = 0.5;
constexpr const char* kNightBlanket = "BS_Blanket2.png";

// --- input holds ----------------------------------------------------------------
constexpr Seconds kShortHold = 1;
constexpr Seconds kLongHold = 3;

// --- sounds ---------------------------------------------------------------------
constexpr const char* kSwatSound = "germ kill 1.mp3";
constexpr const char* kWipeSound = "towel clean.mp3";
constexpr const char* kSuckSound = "baby_suck_milk.mp3";
constexpr const char* kDrinkSound = "drink.mp3";

// --- the blink and the mosquitoes' flights -----------------------------------------
// Each duration is base + spread * r, r drawn once at build time in [0, 1).
struct Duration {
    Seconds base;
    Seconds spread;
};
constexpr Seconds kBlinkShut = 0.2;
constexpr Duration kBlinkGap{2, 3};
constexpr Duration kLongFlight{3, 2};
constexpr Duration kHop{2, 1};
constexpr float kHopHeight = 100;

// Mosquitoes 1 and 3 fly there and back, turning at the far end; mosquito 2 hops.
struct Flight {
    Vec2 start;
    Vec2 turn;
    Vec2 back;
};
constexpr Flight kFirstFlight{{682.8f, 933.6f}, {158.4f, 745.2f}, {670.8f, 529.2f}};
constexpr Flight kThirdFlight{{673, 742}, {182, 710}, {673, 742}};
struct Hops {
    Vec2 firstLanding;
    Vec2 secondStart;
    Vec2 secondLanding;
};
constexpr Hops kSecondHops{{236.4f, 511.2f}, {662.4f, 861.6f}, {662, 861}};

}  // namespace baby_layout

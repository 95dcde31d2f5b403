#pragma once
// The scooter workshop: the scooter with its dirt, scratches, paint marks and rust, a
// tool panel of eight tools on two pages and a choice panel carrying the sticker and
// seat-colour strips. Layer units; the layer itself sits half a HeightAdjust up.

#include <array>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ThumbStrips.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace scooter_layout {

using engine::Vec2;
using namespace tool_marks;

enum Tool { Towel, Polisher, PaintSpray, RustSpray, AirPump, Bulb, SeatColour, Sticker, ToolCount };

constexpr Placement kBackground{"SR_BG.png", {384, 650}, 0};
constexpr Placement kScooter{"SR_Scooter_Demo.png", {395, 545}, 1};
constexpr Placement kSeatColour{"SR_SeatColor1_1.png", {473, 601}, 1};
constexpr Placement kSticker{"SR_StickeUse1.png", {334, 453}, 1};
constexpr Placement kLight{"SR_Scooter_Light_brek.png", {257, 776}, 1};
constexpr Placement kAirPumpPicture{"SR_PopupAir_Ani1.png", {250, 257}, 1};
constexpr Vec2 kAirPumpPictureScale{0.6f, 0.8f};
constexpr const char* kSeatColourImage = "SR_SeatColor1_%d.png";
constexpr const char* kStickerImage = "SR_StickeUse%d.png";

// The tool panel: a layer placed by its corner, sliding 700 down while a strip shows.
constexpr int kPanelZ = 15;
constexpr Vec2 kPanelLayerHome{0, 0};
constexpr Vec2 kPanelLayerAway{0, -700};
constexpr Placement kPanel{"SR_Panel.png", {380, 112}, kPanelZ};
constexpr const char* kPanelIcon = "SR_PanelIcon.png";
constexpr int kPanelIconZ = -1;

struct ToolRow {
    const char* thumbnail;
    Vec2 slot;
    const char* copy;  // null: a tool that opens something instead of being dragged
};
constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"SR_PanelTool1.png", {106, 108}, "SR_UseTool1.png"},
    {"SR_PanelTool2.png", {242, 108}, "SR_UseTool2_1.png"},
    {"SR_PanelTool3.png", {379, 108}, "SR_UseTool3.png"},
    // The rust spray's copy is the fifth tool picture; there is no fourth.
    {"SR_PanelTool4.png", {513, 108}, "SR_UseTool5.png"},
    {"SR_PanelTool5.png", {648, 108}, nullptr},
    {"SR_PanelTool6.png", {106, 108}, nullptr},
    {"SR_PanelTool7.png", {242, 108}, nullptr},
    {"SR_PanelTool8.png", {379, 108}, nullptr},
}};
constexpr int kFirstSecondPageTool = Bulb;
constexpr int kCopyZ = 100;
constexpr Vec2 kPaintSprayAnchor{0.1f, 0.9f};
constexpr const char* kPolisherFrames[2] = {"SR_UseTool2_1.png", "SR_UseTool2_2.png"};
constexpr Seconds kPolisherFrameSeconds = 0.1;
constexpr Vec2 kTapHandBeside{-20, 0};

// The targets, in the order each tool meets them.
constexpr int kTargetZ = 5;
constexpr std::array<Placement, 7> kDirtMarks = {{
    {"SR_TowelDurt1.png", {492, 350}, kTargetZ},
    {"SR_TowelDurt2.png", {592, 441}, kTargetZ},
    {"SR_TowelDurt3.png", {179, 429}, kTargetZ},
    {"SR_TowelDurt5.png", {576, 601}, kTargetZ},
    {"SR_TowelDurt4.png", {400, 471}, kTargetZ},
    {"SR_TowelDurt6.png", {220, 600}, kTargetZ},
    {"SR_TowelDurt7.png", {581, 351}, kTargetZ},
}};
constexpr std::array<Placement, 3> kScratches = {{
    {"SR_Scratches1.png", {308, 509}, kTargetZ},
    {"SR_Scratches2.png", {521, 522}, kTargetZ},
    {"SR_Scratches3.png", {297, 591}, kTargetZ},
}};
constexpr std::array<Placement, 3> kPaintMarks = {{
    {"SR_ColorSpray1.png", {156, 393}, kTargetZ},
    {"SR_ColorSpray2.png", {300, 412}, kTargetZ},
    {"SR_ColorSpray3.png", {570, 467}, kTargetZ},
}};
constexpr std::array<Placement, 3> kRustSpots = {{
    {"SR_RustyMetal1.png", {227, 607}, kTargetZ},
    {"SR_RustyMetal2.png", {467, 557}, kTargetZ},
    {"SR_RustyMetal3.png", {359, 756}, kTargetZ},
}};

// Each hit move takes this off a target; at or below the finish line it is done.
constexpr int kRubStep = 2;
constexpr int kFinishedAtOrBelow = 29;
constexpr Vec2 kArrowAboveTarget{0, 55};
constexpr int kBurstZ = 1000;

// How a tool meets its targets and what it throws off while it works.
enum class HitShape { Box, NozzleCircle };
struct RubRow {
    HitShape shape;
    // The nozzle: from the copy box's min x and max y.
    float nozzleFromMinX = 0;
    float nozzleFromMaxY = 0;
    float radius = 0;
    const char* sound;
    Seconds throttle;
};
constexpr std::array<RubRow, 4> kRubs = {{
    {HitShape::Box, 0, 0, 0, "Classroom_towel clean.mp3", 0.5},
    {HitShape::Box, 0, 0, 0, "Classroom_towel clean.mp3", 0.5},
    {HitShape::NozzleCircle, 11, -31, 25, "water spray.mp3", 0.75},
    {HitShape::NozzleCircle, 11, -9, 30, "water spray.mp3", 0.5},
}};
constexpr const char* kRubParticles = "Classroom_MopWaterParticle.plist";
constexpr int kParticlesZ = 50;
constexpr float kSprayParticleScale = 0.65f;

// Timings.
constexpr Seconds kToolFinishedLock = 2.0;
constexpr Seconds kToolsEntryLock = 1.1;
constexpr Seconds kStripLock = 2.0;
constexpr Seconds kDoneLock = 1.5;
constexpr Seconds kLaterSeconds = 1.0;
constexpr Vec2 kCopyLeaves{1000, 0};
constexpr Seconds kCopyLeavesSeconds = 0.5;
constexpr Seconds kNextFadeWait = 0.5;
constexpr Seconds kNextFadeSeconds = 0.5;
constexpr Seconds kChoicePanelDelay = 0.7;
constexpr Seconds kStripToRightSeconds = 0.1;
constexpr Seconds kStripBackWait = 1.2;
constexpr Seconds kStripToLeftSeconds = 1.0;

// The choice panel with the two strips and its Done.
constexpr Placement kChoicePanel{"SR_Panel.png", {380, -588}, kPanelZ};
constexpr Vec2 kChoicePanelUp{380, 112};
constexpr const char* kDoneImage = "Done.png";
constexpr Vec2 kDoneFromTopRight{-70, 50};
constexpr int kDoneZ = 15;
// Strip 1 holds the stickers, strip 2 the seat colours: "SR_ScrollThumb_<strip>_<k>.png".
constexpr int kStickerStrip = 0;
constexpr int kSeatColourStrip = 1;
inline StripsLayout stripsLayout() {
    StripsLayout layout;
    layout.categoryCount = 2;
    layout.itemStrip.widthInset = 46;
    layout.itemButtons = {.image = "SR_ScrollThumb_%d_%d.png", .firstNumber = 0, .count = 15, .tagOffset = 0,
                          .skipMissing = true, .firstXFromWidth = true, .gap = 10, .containerTrim = 59};
    return layout;
}
constexpr Vec2 kStripParked{100000, 100000};
constexpr int kStripParticleZ = 100;

// The popups, over everything of the scene.
constexpr int kPopupZ = 1000;
constexpr int kWheelAirPopupTag = 1004;
constexpr int kBulbPopupTag = 1005;

// The level end.
constexpr Seconds kLevelEndLock = 1.1;
constexpr int kShowerZ = 100;

}  // namespace scooter_layout

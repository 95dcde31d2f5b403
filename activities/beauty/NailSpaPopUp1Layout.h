#pragma once
// Where the manicure scene puts things, its four thumbnails and the push of the
// nail-base patches: the layout as tables, in design units of a layer that sits
// 200 lower than the other scenes' layers.

#include <array>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

namespace manicure_layout {

using ::Placement;
using engine::Vec2;
using namespace tool_marks;

// The whole layer sits this much lower; the background and the settings panel are moved back up.
constexpr float kLayerLowerBy = 200;

// Moved back up by the layer's offset.
constexpr Placement kBackground{"NSP2_background.png", {384, 650 + kLayerLowerBy}, 0};
constexpr float kBackgroundScaleY = 1.3f;
constexpr Seconds kStartLockSeconds = 1.2;
// The background's tag carries the chosen look; look 1 unless another is tapped.
constexpr int kDefaultLook = 1;

// Anchored at its bottom centre.
constexpr Placement kBoard{"NSP1_popup.png", {384, 450}, 2};
constexpr Placement kHand{"NSP1_Hand%d.png", {373, 772}, 2};
constexpr Placement kNails{"NS_P1_Nail1.png", {376, 690}, 2};
// %d: the look, 1..3.
constexpr const char* kNailsLookImage = "NS_P1_Nail%d.png";

struct PatchRow {
    Vec2 position;
    float rotation;
    bool mirrored;
};
constexpr int kPatchCount = 4;
constexpr const char* kPatchImage = "NS_NailLower.png";
constexpr int kPatchZ = 2;
// A patch still to push is at full opacity; a pushed one at 0.
constexpr std::uint8_t kPatchToPush = 255;
constexpr std::array<PatchRow, kPatchCount> kPatches = {{
    {{217, 692}, 0, false},
    {{310, 678}, 10, false},
    {{445, 692}, -10, true},
    {{530, 712}, 0, true},
}};

// --- the panel (its own layer at z 5) ---
constexpr int kPanelLayerZ = 5;
constexpr Placement kPanel{"NS_Panel.png", {384, 350}, 4};

enum Tool { FirstLook, SecondLook, ThirdLook, ManicureTool, ToolCount };
struct ToolRow {
    const char* thumbnail;
    float x;
    bool mirrored;
    const char* copy;
    int copyZ;
};
constexpr float kThumbnailY = 270;
constexpr int kThumbnailZ = 5;
// A look acts on the tap; its copy only carries the index, hidden behind the background.
constexpr std::array<ToolRow, ToolCount> kTools = {{
    {"NSP1_PanelItem1.png", 150, false, "NS_UseTool2.png", -100},
    {"NSP1_PanelItem2.png", 300, false, "NS_UseTool2.png", -100},
    {"NSP1_PanelItem3.png", 450, false, "NS_UseTool2.png", -100},
    {"NSP1_PanelItem4.png", 600, true, "NSP1_Manicure_use_Tools.png", 100},
}};
constexpr bool isLook(int tool) { return tool >= FirstLook && tool <= ThirdLook; }

// The looks go to kDone for good once the tool is picked; the tool, after the fourth patch.
constexpr float kHandAboveThumbnail = 70;

// --- the push ---
constexpr Seconds kPushLockSeconds = 3;
constexpr const char* kPushSound = "butter apply .mp3";
// The copy stands beside the patch while it wiggles.
constexpr Vec2 kCopyBesidePatch{50, -40};
constexpr Seconds kPatchFadeSeconds = 2;
constexpr int kWiggles = 5;
constexpr Vec2 kWiggleBy{20, 0};
constexpr Seconds kWiggleSeconds = 0.2;
constexpr int kBurstZ = 10;

// --- the nails' tag: the scene's progress ---
constexpr int kNailsWaiting = 0;
constexpr int kNailsTappable = 2;
constexpr int kNailsTapped = 3;
constexpr Vec2 kTapHandOnNails{324, 677};

// --- the nail painting popup ---
constexpr Seconds kPopupAfterSeconds = 0.5;
constexpr int kPopupZ = 10;
constexpr int kPopupTag = 100;

}  // namespace manicure_layout

#pragma once
// The headlight close-up: the broken bulb, two wires to connect, the lamp that shows
// the repair, and a colour strip on a panel that slides up. Popup units (those of the
// scooter layer).

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "core/activity/ThumbStrips.h"
#include "engine/math/Geometry.h"

namespace bulb_layout {

using engine::Vec2;

constexpr Placement kBackdrop{"RC_black-img.png", {384, 650}, 0};
constexpr Placement kFrame{"SR_PopupBulb_Popup_Popup.png", {386, 650}, 1};
constexpr Placement kFrameOverlay{"SR_PopupBulb_Popup_PopupPopup.png", {386, 650}, 1};
constexpr Placement kUpperPart{"SR_PopupBulb_Popup_up.png", {194, 430}, 1};
constexpr Placement kBlueWire{"SR_PopupBulb_Popup_wireBlue1.png", {111, 616}, 1};
constexpr Placement kRedWire{"SR_PopupBulb_Popup_wireRed1.png", {513, 371}, 1};
constexpr Placement kBlueTerminal{"SR_PopupBulb_Popup_blueBtn.png", {180, 711}, 1};
constexpr Placement kRedTerminal{"SR_PopupBulb_Popup_redBtn.png", {597, 442}, 1};
// The lamp ("Bulb_Bulb") shows the repair; the tappable bulb has one "Bulb" fewer.
constexpr Placement kLamp{"SR_PopupBulb_Bulb_Bulb_Broken.png", {328, 552}, 1};
constexpr const char* kLampFull = "SR_PopupBulb_Bulb_Bulb_Full.png";
constexpr const char* kLampOn = "SR_PopupBulb_Bulb_Bulb_On.png";
constexpr const char* kLampColour = "SR_PopupBulb_Use_%d.png";
constexpr Placement kBrokenBulb{"SR_PopupBulb_Bulb_Broken.png", {421, 625}, 1};
constexpr Placement kColourPanel{"SR_PopupBulb_Thumb_Panel.png", {391, -457}, 15};
constexpr Vec2 kColourPanelUp{391, 243};
constexpr Placement kDone{"Done.png", {670, 931}, 15};
constexpr int kMainHintZ = 80;

// 255: can be tapped now; 254: locked or done (the two look the same).
constexpr std::uint8_t kTappable = 255;
constexpr std::uint8_t kLocked = 254;
constexpr std::uint8_t kRemoved = 0;

constexpr Seconds kStepLock = 1.5;
constexpr Seconds kNextWireWait = 1.4;
constexpr Seconds kStripEntryWait = 1.0;
constexpr Vec2 kBlueWireConnected{112, 645};
constexpr Vec2 kRedWireConnected{533, 369};
constexpr Vec2 kBlueSpark{186, 719};
constexpr Vec2 kRedSpark{596, 455};
constexpr int kParticleZ = 100;
constexpr Seconds kStripToRightSeconds = 0.1;
constexpr Seconds kStripBackWait = 0.5;
constexpr Seconds kStripToLeftSeconds = 1.0;

// One strip of colour buttons "SR_PopupBulb_Thumb_<k>.png", built as a category strip
// with no item strips.
inline StripsLayout colourStripLayout() {
    StripsLayout layout;
    layout.categoryStrip.widthInset = 46;
    layout.categoryButtons = {.image = "SR_PopupBulb_Thumb_%d.png", .firstNumber = 0, .count = 15, .tagOffset = 0,
                              .skipMissing = true, .firstXFromWidth = true, .gap = 10, .containerTrim = 59};
    return layout;
}

}  // namespace bulb_layout

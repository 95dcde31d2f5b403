#pragma once
// The eye-drop close-up: where its pictures stand, the dropper's slot and tilt, and
// how the redness falls, in the popup's own units (the popup sits 100 below its parent).

#include <array>

#include "engine/math/Geometry.h"

namespace eye_drop_layout {

using engine::Vec2;

constexpr Vec2 kPopupAt{0, -100};
constexpr const char* kBackdrop = "Complete_PopupBg.png";
constexpr Vec2 kBackdropAt{384, 650};
// Raised once the popup has been moved down.
constexpr float kBackdropRaise = 50;

// The four pictures lie on one another; %d takes their own number or WhichCharacter.
struct EyePicture {
    const char* image;
    bool perCharacter;
    int number;
};
constexpr std::array<EyePicture, 4> kEyePictures = {{
    {"DC_EyePopup%d.png", false, 1},
    {"DC_EyePopup2_%d.png", true, 0},
    {"DC_EyePopup%d.png", false, 3},
    {"DC_EyePopup4_%d.png", true, 0},
}};
constexpr Vec2 kEyeAt{379.2f, 796.8f};
// Picture 3 is the redness.
constexpr int kRedness = 2;

// The dropper's tag is its frame: "DC_EyeDropperTool1_%d.png", 1 to 5.
constexpr const char* kDropperFrames = "DC_EyeDropperTool1_%d.png";
constexpr int kFirstFrame = 1;
constexpr Vec2 kSlot{390, 936};
constexpr Vec2 kDropperEntersFrom{900, 0};
constexpr int kDropperZ = 5;
constexpr Vec2 kDropperAnchor{0.5f, 0};
constexpr float kDropperTilt = 30;
constexpr float kTapHandDelay = 1;

constexpr const char* kDrop = "DC_EyeDropper_drop.png";
constexpr const char* kDropSound = "Water_drop.mp3";
// In the tilted dropper's own space: the drop falls from its tip, upright on screen.
constexpr Vec2 kDropFrom{50, 0};
constexpr int kDropZ = 5;
constexpr float kDropTilt = -30;
constexpr Vec2 kDropFall{20, -80};
constexpr double kDropFallSeconds = 0.5;
constexpr double kDropperRestSeconds = 0.5;

constexpr int kRednessPerDrop = 70;
// A tap needs this much redness left; a tap that sees this little or less cures.
constexpr int kTappableFrom = 21;
constexpr int kCuredAtOrBelow = 49;
constexpr double kBetweenTapsSeconds = 0.7;
constexpr double kHandBackSeconds = 2.0;
constexpr Vec2 kParked{100000, 100000};
constexpr int kBurstZ = 10;

}  // namespace eye_drop_layout

#pragma once
// The bone puzzle: an x-ray board with three silhouettes, the three pieces on a panel
// below, in the popup's own units (the same as the doctor layer's).

#include <array>

#include "engine/math/Geometry.h"

namespace bone_layout {

using engine::Vec2;

constexpr const char* kBackdrop = "Complete_PopupBg.png";
constexpr Vec2 kBackdropAt{384, 650};
constexpr const char* kBoard = "DC_BonePopup.png";
constexpr Vec2 kBoardAt{384, 650};
constexpr const char* kBottomPanel = "DC_Bone_BottomPanel.png";
constexpr Vec2 kBottomPanelAt{392.4f, 266.4f};

// Piece k goes onto silhouette k; they cross over: piece 1 (left) fills the middle one.
constexpr const char* kPieceImage = "DC_Bone_Thumb%d.png";
constexpr const char* kSilhouetteImage = "DC_BonePopup_UseBone%d.png";
constexpr std::array<Vec2, 3> kSlots = {{{200, 252}, {400, 252}, {600, 252}}};
constexpr std::array<Vec2, 3> kSilhouettes = {{{386.4f, 692.4f}, {211.2f, 685.2f}, {567, 685.2f}}};

constexpr int kUnfilled = 150;
constexpr int kFilled = 255;
constexpr int kPickable = 255;
// A piece tagged this way is never picked (no path sets it).
constexpr int kLockedPieceTag = 1;
constexpr float kFirstHandDelay = 1;
constexpr int kBurstZ = 10;
constexpr double kHandBackSeconds = 2.0;

}  // namespace bone_layout

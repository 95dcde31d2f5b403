/*
 * Builds a tool panel from one image used twice, the halves meeting at y = -HeightAdjust and
 * mirrored about that line.
 */
#include "core/activity/BathToolPanel.h"

#include "core/Globals.h"
#include "core/SpriteHelpers.h"

namespace {

constexpr const char* kPanelImage = "BV_BathToolPanel.png";
constexpr float kCentreX = 384;

engine::Sprite* addHalf(engine::Node& parent, int z, engine::Vec2 anchor) {
    // The parent keeps the sprite alive; callers get a plain pointer that they do not own.
    engine::Sprite* half = createSprite(&parent, kPanelImage, {kCentreX, -HeightAdjust}, z).get();
    half->setAnchorPoint(anchor);
    return half;
}

}  // namespace

engine::Sprite* addUpperBathPanel(engine::Node& parent, int z) {
    // Anchored at its top edge, so it extends downwards from the shared line.
    engine::Sprite* upper = addHalf(parent, z, {0.5f, 1});
    upper->setFlippedY(true);
    return upper;
}

engine::Sprite* addLowerBathPanel(engine::Node& parent, int z) { return addHalf(parent, z, {0.5f, 0}); }

BathToolPanel addBathToolPanel(engine::Node& parent, int z) {
    BathToolPanel panel;
    panel.upper = addUpperBathPanel(parent, z);
    panel.lower = addLowerBathPanel(parent, z);
    return panel;
}

/*
 * Turns a layout entry into a sprite by way of createSprite.
 */
#include "core/activity/Placement.h"

#include "core/SpriteHelpers.h"

engine::SpritePtr addPlaced(engine::Node& parent, const Placement& placement) {
    return createSprite(&parent, placement.image, placement.position, placement.z);
}

#pragma once
// Sprites built, placed and added in one call.

#include <string>

#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

// Added to parent at the default z-order. A missing image gives an empty sprite.
engine::SpritePtr createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position);
engine::SpritePtr createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int zOrder);
// From a texture already in memory (render-to-texture results).
engine::SpritePtr createSprite(engine::Node* parent, const engine::TexturePtr& texture, engine::Vec2 position,
                               int zOrder);
// An empty sprite when file is empty; added only when parent is not null, so the
// caller keeps the only reference otherwise.
engine::SpritePtr sprite1(const std::string& file, engine::Vec2 position, engine::Node* parent, int zOrder);

/*
 * Creates sprites from a file or a texture, positions them, and adds them when there is a parent.
 * The position is set before the adding, so it is in the parent's coordinates.
 */
#include "core/SpriteHelpers.h"

namespace {

engine::SpritePtr placed(engine::SpritePtr sprite, engine::Vec2 position) {
    sprite->setPosition(position);
    return sprite;
}

}  // namespace

engine::SpritePtr createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position) {
    engine::SpritePtr sprite = placed(engine::Sprite::create(file), position);
    if (parent) parent->addChild(sprite);
    return sprite;
}

engine::SpritePtr createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int zOrder) {
    engine::SpritePtr sprite = createSprite(parent, file, position);
    // The sprite is already a child here, so this moves it from the default z-order; without a
    // parent the value is simply stored on the sprite.
    sprite->setLocalZOrder(zOrder);
    return sprite;
}

engine::SpritePtr createSprite(engine::Node* parent, const engine::TexturePtr& texture, engine::Vec2 position,
                               int zOrder) {
    engine::SpritePtr sprite = placed(engine::Sprite::createWithTexture(texture), position);
    if (parent) parent->addChild(sprite);
    sprite->setLocalZOrder(zOrder);
    return sprite;
}

engine::SpritePtr sprite1(const std::string& file, engine::Vec2 position, engine::Node* parent, int zOrder) {
    // An empty name takes the image-free create call, so no file lookup is attempted for a sprite
    // meant to start blank.
    engine::SpritePtr sprite = placed(file.empty() ? engine::Sprite::create() : engine::Sprite::create(file), position);
    if (parent) parent->addChild(sprite, zOrder);
    return sprite;
}

/*
 * Shows one texture as a node. Both setTexture overloads keep texture_, fileName_ and the content
 * size in step, and draw turns them into one image command when the node is visited.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create() { return makeNode<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName) {
    auto sprite = makeNode<Sprite>();
    sprite->setTexture(fileName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture) {
    auto sprite = makeNode<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

// Runs inside makeNode, before a texture is set. The anchor is a fraction, so it stays centred
// when the size changes later.
bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Sprite::setTexture(const std::string& fileName) {
    fileName_ = fileName;
    // The cache logs a miss once per name; an empty name is an empty sprite on purpose.
    texture_ = fileName.empty() ? nullptr : TextureCache::instance().get(fileName);
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::setTexture(const TexturePtr& texture) {
    texture_ = texture;
    fileName_ = texture ? texture->name() : std::string();
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(DrawList& list, const AffineTransform& world) const {
    // Skips only this sprite's own image; visit still draws its children.
    if (!texture_ || !texture_->pixels() || getOpacity() == 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.image = texture_->pixels();
    command.size = getContentSize();
    command.transform = world;
    command.tint = getColor();
    command.opacity = getOpacity();
    command.flippedX = flippedX_;
    command.flippedY = flippedY_;
    // visit stores this node's global z in the list just before calling draw.
    command.globalZ = list.currentGlobalZ;
    list.add(std::move(command));
}

}  // namespace engine

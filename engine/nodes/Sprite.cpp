#include "engine/nodes/Sprite.h"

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

}  // namespace engine

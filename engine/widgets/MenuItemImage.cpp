/*
 * Keeps the two textures, the selected flag and the call-back of a menu item. The normal image
 * alone sets the content size, which is also the area that can be touched. Drawing picks a texture
 * from the selected flag, which the menu switches as the finger moves.
 */
#include "engine/widgets/MenuItemImage.h"

#include "engine/render/TextureCache.h"
#include "engine/widgets/ImageCommand.h"

namespace engine {

namespace {
TexturePtr textureFor(const std::string& fileName) {
    // The cache logs a miss once per name; no name means no image on purpose.
    return fileName.empty() ? nullptr : TextureCache::instance().get(fileName);
}
}  // namespace

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage,
                                                     const std::string& selectedImage, Callback callback) {
    auto item = makeNode<MenuItemImage>();
    item->setNormalImage(normalImage);
    item->setSelectedImage(selectedImage);
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItemImage::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItemImage::setNormalImage(const std::string& fileName) {
    normalName_ = fileName;
    normal_ = textureFor(fileName);
    // Without a texture the size falls to 0 x 0, so no old touch area is left behind.
    setContentSize(normal_ ? normal_->size() : Size{});
}

void MenuItemImage::setSelectedImage(const std::string& fileName) {
    selectedName_ = fileName;
    selectedTexture_ = textureFor(fileName);
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    // An item disabled under the finger loses its highlight at once.
    if (!enabled) selected_ = false;
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove this item or replace its own call-back.
    NodePtr keepAlive = shared();
    Callback callback = callback_;
    callback(this);
}

void MenuItemImage::draw(DrawList& list, const AffineTransform& world) const {
    // Without a selected texture the normal one stays up. Either is drawn at the content size, so
    // a selected image of other dimensions is scaled to the normal one's.
    const TexturePtr& shown = selected_ && selectedTexture_ ? selectedTexture_ : normal_;
    if (!shown || !shown->pixels() || getOpacity() == 0) return;
    list.add(imageCommand(*this, shown->pixels(), world, list));
}

}  // namespace engine

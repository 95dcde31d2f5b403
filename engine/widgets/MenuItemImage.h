#pragma once
// A menu button made of two images: the normal one, and the selected one shown
// while a finger rests on it. It does nothing by itself; its Menu takes the
// touches and calls activate() on release.

#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"

namespace engine {

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage* item)>;

    // A missing image logs once and leaves the item 0 x 0 (never pressed).
    static std::shared_ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                                 Callback callback = nullptr);

    bool init() override;
    const char* kindName() const override { return "MenuItemImage"; }

    // The content size follows the normal image; position, scale and the rest stay.
    void setNormalImage(const std::string& fileName);
    void setSelectedImage(const std::string& fileName);
    const std::string& getNormalImageName() const { return normalName_; }
    const std::string& getSelectedImageName() const { return selectedName_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // A disabled item ignores touches: they fall through to whatever lies below.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Called by the menu while a finger is on the item.
    void selected() { selected_ = true; }
    void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // Runs the call-back when the item is enabled.
    void activate();

    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    TexturePtr normal_;
    TexturePtr selectedTexture_;
    std::string normalName_;
    std::string selectedName_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

using MenuItemImagePtr = std::shared_ptr<MenuItemImage>;

}  // namespace engine

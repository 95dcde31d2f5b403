#pragma once
// An image on screen. Its content size is its image's pixel size (0 x 0 for an
// empty or missing image, which logs once and is never null).

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();  // empty
    static std::shared_ptr<Sprite> create(const std::string& fileName);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture);

    bool init() override;
    const char* kindName() const override { return "Sprite"; }

    // Changes the image; the content size follows, everything else is kept.
    void setTexture(const std::string& fileName);
    void setTexture(const TexturePtr& texture);
    const TexturePtr& getTexture() const { return texture_; }
    // The file the image came from ("" for empty sprites and made textures).
    const std::string& getFileName() const { return fileName_; }

    // Mirror the drawn image only: box, scale and anchor stay.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    TexturePtr texture_;
    std::string fileName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine

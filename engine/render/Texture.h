#pragma once
// A named image as sprites use it. Its size is known even when its pixels are
// not (tests and bots run on the manifest's sizes alone).

#include <memory>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class Texture {
public:
    Texture(std::string name, Size pixelSize, std::shared_ptr<const Image> pixels = nullptr)
        : name_(std::move(name)), size_(pixelSize), pixels_(std::move(pixels)) {}

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    // Null when only the size is known.
    const std::shared_ptr<const Image>& pixels() const { return pixels_; }

private:
    std::string name_;
    Size size_;
    std::shared_ptr<const Image> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

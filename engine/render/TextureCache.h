#pragma once
// Textures shared by file name. Looks the name up in the registered sizes first,
// then as a PNG across the asset roots. A miss returns null and logs once per name;
// callers (sprites) turn that into an empty 0 x 0 image. Main thread only.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    TexturePtr get(const std::string& fileName);
    // Makes the name known with this size and no pixels, unless a file provides pixels.
    void registerSize(const std::string& fileName, Size pixelSize);
    // Adds a texture made in code (render targets, generated images).
    void add(const TexturePtr& texture);
    // When false (the default for headless tests), registered sizes win and no PNG is
    // decoded; a file without a registered size still gives its size from its header.
    void setLoadPixels(bool load) { loadPixels_ = load; }
    bool loadsPixels() const { return loadPixels_; }
    // Forgets every texture, added one and registered size (a fresh run).
    void clear();

private:
    TexturePtr load(const std::string& fileName);

    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, Size> registeredSizes_;
    std::set<std::string> undecodable_;  // tried once and logged; not decoded again
    bool loadPixels_ = true;
};

}  // namespace engine

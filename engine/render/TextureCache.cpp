/*
 * Hands out one shared texture per file name, loading it on the first request. A load draws on the
 * image file and on registered sizes; loadPixels_ decides which comes first and whether pixels are
 * decoded at all. Textures that load are kept in textures_, while undecodable_ remembers files
 * that failed so they are not read again.
 */
#include "engine/render/TextureCache.h"

#include <optional>

#include "engine/render/PngCodec.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::get(const std::string& fileName) {
    auto cached = textures_.find(fileName);
    if (cached != textures_.end()) return cached->second;
    TexturePtr texture = load(fileName);
    // A failure is not stored, so a name registered or a file added later can still be found.
    if (texture) textures_.emplace(fileName, texture);
    return texture;
}

TexturePtr TextureCache::load(const std::string& fileName) {
    auto registered = registeredSizes_.find(fileName);
    std::string path = fileName.empty() ? std::string() : files().fullPathFor(fileName);

    // Size-only runs take a registered size without opening the file. With pixels on, the file
    // comes first and the registered size is only the fallback further down.
    if (!loadPixels_ && registered != registeredSizes_.end()) {
        return std::make_shared<Texture>(fileName, registered->second);
    }
    if (!path.empty() && !undecodable_.contains(fileName)) {
        if (!loadPixels_) {
            // Size-only runs still lay out real art correctly, at the price of 24 bytes read.
            std::optional<Size> size = PngCodec::readSize(path);
            if (size) return std::make_shared<Texture>(fileName, *size);
        } else if (std::optional<Image> image = PngCodec::readFile(path)) {
            Size size(static_cast<float>(image->width), static_cast<float>(image->height));
            return std::make_shared<Texture>(fileName, size, std::make_shared<const Image>(std::move(*image)));
        }
        // The codec has logged why; a registered size may still stand in.
        undecodable_.insert(fileName);
    }
    if (registered != registeredSizes_.end()) return std::make_shared<Texture>(fileName, registered->second);
    if (path.empty()) logOnce(fileName, "TextureCache: image \"%s\" not found", fileName.c_str());
    return nullptr;
}

void TextureCache::registerSize(const std::string& fileName, Size pixelSize) {
    registeredSizes_[fileName] = pixelSize;
    // A size-only texture made from an older size must not outlive it.
    auto cached = textures_.find(fileName);
    // A texture with pixels stays, since its size need not come from the registry. Holders of an
    // erased one keep the old size; the next get makes a new one.
    if (cached != textures_.end() && !cached->second->pixels()) textures_.erase(cached);
}

void TextureCache::add(const TexturePtr& texture) {
    // Replaces whatever was cached under that name, and later calls to get return it without
    // loading.
    if (texture) textures_[texture->name()] = texture;
}

void TextureCache::clear() {
    // Textures still held elsewhere live on through their shared pointers. Sizes must be
    // registered again, and files that failed to decode get another try.
    textures_.clear();
    registeredSizes_.clear();
    undecodable_.clear();
}

}  // namespace engine

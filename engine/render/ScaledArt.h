#pragma once
// Images resampled once at the scale they are drawn at. Nearly every sprite is
// drawn unturned at the same design-to-screen scale and the same fraction of a
// pixel frame after frame; from its second such frame it is drawn from a copy
// resampled to exactly that placement (with the same bilinear filter), which the
// rasterizer then copies row by row like unscaled art. Turned, mirrored, moving,
// re-scaling and far blown-up draws (small art, warm in the cache, costs less to
// resample than a large copy costs to read) keep the sampled paths. Kept under a
// memory cap, least recently drawn first out. Main thread only.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

class ScaledArt {
public:
    explicit ScaledArt(std::size_t byteLimit = kDefaultByteLimit) : byteLimit_(byteLimit) {}

    static constexpr std::size_t kDefaultByteLimit = 96u * 1024u * 1024u;

    // What to draw instead of image under transform (image pixels to framebuffer
    // pixels): a resampled copy and the whole-pixel offset it goes to. False when
    // the draw is not one for the cache, or has not been seen on the last frame.
    // opaque gets the part of the copy whose pixels are all opaque, if it has one
    // (the whole covered area, for an opaque picture).
    bool substitute(const std::shared_ptr<const Image>& image, const AffineTransform& transform,
                    std::shared_ptr<const Image>& drawn, AffineTransform& placed, std::optional<PixelRect>& opaque);
    // Ends a frame: what was asked for in it becomes "seen last frame".
    void endFrame();

    std::size_t bytes() const { return bytes_; }
    std::size_t entries() const { return entries_.size(); }

private:
    struct Key {
        const Image* image;
        float a, d, fractionX, fractionY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::shared_ptr<const Image> source;  // keeps the address from being reused
        std::shared_ptr<const Image> resampled;
        std::optional<PixelRect> opaque;
        std::list<Key>::iterator age;
    };
    void evictFor(std::size_t needed);

    std::size_t byteLimit_;
    std::size_t bytes_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> byAge_;  // most recently drawn first
    std::unordered_set<Key, KeyHash> seenLastFrame_;
    std::unordered_set<Key, KeyHash> seenThisFrame_;
};

}  // namespace engine

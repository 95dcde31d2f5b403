/*
 * Swaps a scaled, unturned image for a cached copy resampled to the same scale and pixel fraction,
 * so that the draw becomes a plain copy at a whole-pixel offset. substitute notes each eligible
 * placement, and builds a copy only if the same one was noted in the previous frame. endFrame must
 * therefore run once per frame, or no placement ever qualifies. entries_ holds the copies and
 * byAge_ their order of use; both always carry the same keys.
 */
#include "engine/render/ScaledArt.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FloatBits.h"
#include "engine/render/Rasterizer.h"

namespace engine {

namespace {

// Sides beyond this (after scaling) are not worth a copy: a full-screen picture is below it.
constexpr float kLargestSide = 4096;
// The design-to-screen scale of a wide phone is about 1.41, about twice the area.
constexpr float kLargestGrowth = 2.25f;

// The tolerance is on the scale, so across 4096 pixels it amounts to about 0.4 pixel.
bool nearly(float value, float target) { return std::abs(value - target) < 1e-4f; }

// The box of the pixels that are not clear, when every pixel inside it is opaque.
std::optional<PixelRect> opaqueBox(const Image& image) {
    // Starts inside out, so an image without a visible pixel leaves right at or below left and
    // yields no box. The second pass then rejects the box if even one pixel in it is translucent.
    int left = image.width, top = image.height, right = 0, bottom = 0;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixel(0, y);
        for (int x = 0; x < image.width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left || bottom <= top) return std::nullopt;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = image.pixel(0, y);
        for (int x = left; x < right; ++x)
            if (row[x * 4 + 3] != 255) return std::nullopt;
    }
    return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

std::size_t ScaledArt::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.image);
    // Multiplying before the xor makes the order count: swapping a and d gives a different chain
    // of values.
    for (float value : {key.a, key.d, key.fractionX, key.fractionY})
        hash = hash * 1099511628211ull ^ floatBits(value);
    return hash;
}

bool ScaledArt::substitute(const std::shared_ptr<const Image>& image, const AffineTransform& transform,
                           std::shared_ptr<const Image>& drawn, AffineTransform& placed,
                           std::optional<PixelRect>& opaque) {
    if (!image || image->empty() || image->width < 2) return false;
    const AffineTransform& t = transform;
    // Unturned, not mirrored, and actually scaled (unscaled art is copied already).
    if (t.b != 0 || t.c != 0 || !(t.a > 0) || !(t.d > 0)) return false;
    if (nearly(t.a, 1) && nearly(t.d, 1)) return false;
    // Keeps the casts of the whole offsets to int further down within range.
    if (!std::isfinite(t.tx) || !std::isfinite(t.ty) || std::abs(t.tx) > 1e6f || std::abs(t.ty) > 1e6f) return false;
    const float width = t.a * static_cast<float>(image->width), height = t.d * static_cast<float>(image->height);
    if (width > kLargestSide || height > kLargestSide || width < 1 || height < 1) return false;
    // Art blown up well past the screen's scale is cheaper to resample from its small, cache-warm source.
    if (t.a * t.d > kLargestGrowth) return false;

    const float wholeX = std::floor(t.tx), wholeY = std::floor(t.ty);
    // floor keeps the fraction in 0..1 for negative offsets too: tx -3.25 splits into -4 and 0.75.
    // Keys compare floats exactly, so a sprite sliding by part of a pixel gets a new key each
    // frame.
    const Key key{image.get(), t.a, t.d, t.tx - wholeX, t.ty - wholeY};
    seenThisFrame_.insert(key);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        if (!seenLastFrame_.contains(key)) return false;
        // The same placement twice running: worth resampling once.
        const int columns = static_cast<int>(std::ceil(key.fractionX + width)) + 1;
        // Room for the fraction plus a spare row: a scaled height of 100 at fraction 0.75 gives
        // 101 + 1 = 102 rows.
        const int rows = static_cast<int>(std::ceil(key.fractionY + height)) + 1;
        const std::size_t size = static_cast<std::size_t>(columns) * rows * 4;
        // No copy may take more than a quarter of the limit, so evictFor can always make room for
        // it.
        if (size > byteLimit_ / 4) return false;
        evictFor(size);
        Image resampled(columns, rows);
        Rasterizer::drawImageOntoImage(resampled, *image, {t.a, 0, 0, t.d, key.fractionX, key.fractionY});
        std::optional<PixelRect> opaqueArea = opaqueBox(resampled);
        // Goes in before the map entry, which stores the list position as its age.
        byAge_.push_front(key);
        found = entries_
                    .emplace(key, Entry{image, std::make_shared<const Image>(std::move(resampled)), opaqueArea,
                                        byAge_.begin()})
                    .first;
        bytes_ += size;
    } else {
        // splice moves the node without invalidating the iterator kept in the entry.
        byAge_.splice(byAge_.begin(), byAge_, found->second.age);
    }
    drawn = found->second.resampled;
    placed = {1, 0, 0, 1, wholeX, wholeY};
    opaque = found->second.opaque;
    if (opaque) {
        // Shifts the caller's copy of the box from image to framebuffer pixels; the cached box
        // stays relative to the image.
        opaque->x += static_cast<int>(wholeX);
        opaque->y += static_cast<int>(wholeY);
    }
    return true;
}

void ScaledArt::evictFor(std::size_t needed) {
    while (!byAge_.empty() && bytes_ + needed > byteLimit_) {
        // The byte count has to be taken before the erase, which may free the pixels. A caller
        // still holding the drawn pointer keeps its image alive.
        auto oldest = entries_.find(byAge_.back());
        const Image& resampled = *oldest->second.resampled;
        bytes_ -= static_cast<std::size_t>(resampled.width) * resampled.height * 4;
        entries_.erase(oldest);
        byAge_.pop_back();
    }
}

// The swap also discards the frame before last, so a placement not yet cached that skips a frame
// has to be seen twice again.
void ScaledArt::endFrame() {
    seenLastFrame_.swap(seenThisFrame_);
    seenThisFrame_.clear();
}

}  // namespace engine

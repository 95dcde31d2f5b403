#pragma once
// Finds what changed between two frames' plans: the items of the new frame are
// matched, in order, with equal items of the last one (same image, rectangle,
// transform, colour, opacity, clip); whatever is left unmatched on either side
// is damage. Every pixel outside the damage sees the same items in the same
// order as last time, so keeping last frame's pixels there is exact.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

class FrameDamage {
public:
    // The rectangles to redraw for this plan (a few, merged, inside the frame),
    // empty when nothing changed. The first plan, or one of another frame size,
    // damages the whole frame.
    std::vector<PixelRect> update(const DrawPlan& plan);
    // The next update damages the whole frame.
    void forget();

    // Most rectangles a frame's damage is merged into.
    static constexpr std::size_t kMostRectangles = 8;
    // Merges rectangles (clipped to frame) until at most kMostRectangles are left,
    // joining those whose joint box wastes the fewest pixels first.
    static std::vector<PixelRect> merged(std::vector<PixelRect> rectangles, PixelRect frame);

    // What an item's step draws, as plain values.
    struct StepKey {
        int kind = 0;
        const Image* image = nullptr;
        // Source rectangle, size, transform to pixels and mask threshold.
        std::array<float, 13> numbers{};
        // Tint, opacity and solid colour, one byte each.
        std::uint64_t colours = 0;
        // Mirrored across, down, inverted mask.
        std::uint8_t flags = 0;
        bool operator==(const StepKey&) const = default;
    };
    struct Record {
        std::size_t hash = 0;
        PixelRect bounds;
        std::optional<PixelRect> scissor;
        std::vector<StepKey> steps;
        // Held so that an image freed after this frame cannot come back at the
        // same address and pass for the same picture.
        std::vector<std::shared_ptr<const Image>> images;
        bool operator==(const Record& other) const {
            return hash == other.hash && scissor == other.scissor && steps == other.steps;
        }
    };

private:
    std::vector<Record> last_;
    int width_ = -1;
    int height_ = -1;
};

}  // namespace engine

/*
 * Boils a draw plan down to comparable records, pairs them with those kept from the call before,
 * and returns the boxes of the ones left without a partner. recordsOf builds a hash, a clipped box
 * and the image references for each item. update walks the old and new lists side by side, then
 * stores the new one in last_, so plans must be passed in the order they are drawn. merged clips
 * the boxes and joins them down to a few.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>

#include "engine/math/FloatBits.h"

namespace engine {

namespace {

// How far ahead the matching looks for an item that moved up or down the list.
constexpr std::size_t kLookAhead = 64;

// Mixes values in sequence, so their order counts. Equal records must feed it equal values,
// because Record compares the hash first and a mismatch there already means different.
class Hasher {
public:
    void add(std::uint64_t value) {
        state_ ^= value + 0x9e3779b97f4a7c15ull + (state_ << 6) + (state_ >> 2);
    }
    void add(float value) { add(static_cast<std::uint64_t>(floatBits(value))); }
    std::size_t value() const { return static_cast<std::size_t>(state_); }

private:
    std::uint64_t state_ = 1469598103934665603ull;
};

// The image goes in by address alone, which identifies a picture only while that image lives;
// recordsOf therefore stores the shared pointer as well.
FrameDamage::StepKey keyOf(const PlannedStep& step) {
    const DrawCommand& command = *step.command;
    const AffineTransform& t = step.transform;
    const Rect& source = command.sourceRect;
    FrameDamage::StepKey key;
    key.kind = static_cast<int>(command.kind);
    key.image = step.identity.get();
    key.numbers = {source.origin.x, source.origin.y, source.size.width, source.size.height, command.size.width,
                   command.size.height, t.a, t.b, t.c, t.d, t.tx, t.ty, command.alphaThreshold};
    key.colours = static_cast<std::uint64_t>(command.tint.r) | static_cast<std::uint64_t>(command.tint.g) << 8 |
                  static_cast<std::uint64_t>(command.tint.b) << 16 | static_cast<std::uint64_t>(command.opacity) << 24 |
                  static_cast<std::uint64_t>(command.solidColor.r) << 32 |
                  static_cast<std::uint64_t>(command.solidColor.g) << 40 |
                  static_cast<std::uint64_t>(command.solidColor.b) << 48 |
                  static_cast<std::uint64_t>(command.solidColor.a) << 56;
    // One bit each: mirrored across and inverted gives 1 | 4 = 5.
    key.flags = static_cast<std::uint8_t>(command.flippedX | command.flippedY << 1 | command.inverted << 2);
    return key;
}

void hashKey(Hasher& hasher, const FrameDamage::StepKey& key) {
    hasher.add(static_cast<std::uint64_t>(key.kind));
    hasher.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.image)));
    // Equal floats may differ in bits (0 and -0); the hash must not tell them apart.
    for (float value : key.numbers) hasher.add(value == 0 ? 0.0f : value);
    hasher.add(key.colours);
    hasher.add(static_cast<std::uint64_t>(key.flags));
}

// An empty rectangle is passed over, or its position would stretch the box. {0, 0, 10, 10} with
// {20, 5, 10, 10} gives {0, 0, 30, 15}.
PixelRect boxOf(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

long areaOf(const PixelRect& rect) { return rect.empty() ? 0 : static_cast<long>(rect.width) * rect.height; }

std::vector<FrameDamage::Record> recordsOf(const DrawPlan& plan) {
    std::vector<FrameDamage::Record> records;
    records.reserve(plan.items().size() + 1);
    const PixelRect frame{0, 0, plan.frameWidth(), plan.frameHeight()};
    for (const PlannedItem& item : plan.items()) {
        FrameDamage::Record record;
        Hasher hasher;
        record.scissor = item.scissor;
        if (item.scissor) {
            // Two coordinates share one 64-bit value. The step through 32 unsigned bits keeps a
            // negative x from spreading its sign over y's half.
            hasher.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.scissor->x)) |
                       static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.scissor->y)) << 32);
            hasher.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.scissor->width)) |
                       static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.scissor->height)) << 32);
        }
        record.steps.reserve(item.steps.size());
        for (const PlannedStep& step : item.steps) {
            record.steps.push_back(keyOf(step));
            hashKey(hasher, record.steps.back());
            record.bounds = boxOf(record.bounds, plan.stepBounds(step));
            if (step.identity) record.images.push_back(step.identity);
        }
        // Steps may reach past the clip or the frame. An item wholly outside ends with an empty
        // box, which merged drops, so its changes cost no redraw.
        record.bounds = record.bounds.intersection(item.scissor ? item.scissor->intersection(frame) : frame);
        record.hash = hasher.value();
        records.push_back(std::move(record));
    }
    if (plan.veil()) {
        // The veil covers everything; a change of its colour changes every pixel.
        FrameDamage::Record veil;
        FrameDamage::StepKey key;
        key.kind = -1;
        const Color4B colour = *plan.veil();
        // Alpha is widened before its shift: as an int, 128 or more would reach the sign bit and
        // fill the upper half with ones.
        key.colours = colour.r | colour.g << 8 | colour.b << 16 | static_cast<std::uint64_t>(colour.a) << 24;
        Hasher hasher;
        hashKey(hasher, key);
        veil.steps.push_back(key);
        veil.hash = hasher.value();
        veil.bounds = frame;
        records.push_back(std::move(veil));
    }
    return records;
}

}  // namespace

void FrameDamage::forget() {
    last_.clear();
    width_ = height_ = -1;
}

std::vector<PixelRect> FrameDamage::update(const DrawPlan& plan) {
    std::vector<Record> current = recordsOf(plan);
    const PixelRect frame{0, 0, plan.frameWidth(), plan.frameHeight()};
    std::vector<PixelRect> damage;
    if (plan.frameWidth() != width_ || plan.frameHeight() != height_) {
        if (!frame.empty()) damage.push_back(frame);
    } else {
        // Walk both lists together; at a difference, skip ahead on whichever side
        // finds its partner sooner. The matched items keep their order on both
        // sides, which is what makes the kept pixels exact.
        const std::size_t oldCount = last_.size(), newCount = current.size();
        std::size_t i = 0, j = 0;
        // Gives in.size() when no equal record lies within the next kLookAhead entries. A partner
        // further off is missed, which costs extra damage but leaves no changed pixel out.
        auto find = [](const std::vector<Record>& in, std::size_t from, const Record& wanted) -> std::size_t {
            std::size_t limit = std::min(in.size(), from + kLookAhead);
            for (std::size_t k = from; k < limit; ++k)
                if (in[k] == wanted) return k;
            return in.size();
        };
        while (i < oldCount && j < newCount) {
            if (last_[i] == current[j]) {
                ++i;
                ++j;
                continue;
            }
            std::size_t oldPartner = find(last_, i + 1, current[j]);
            std::size_t newPartner = find(current, j + 1, last_[i]);
            bool oldFound = oldPartner < oldCount, newFound = newPartner < newCount;
            // Old A B C against new A C: at B and C, C is found one ahead in the old list and B
            // nowhere in the new, so B's box is damaged and C pairs up. For A B turned into B A
            // both distances are 1; the tie skips old A, B pairs, and new A is damaged by the loop
            // for leftovers.
            if (oldFound && (!newFound || oldPartner - i <= newPartner - j)) {
                for (; i < oldPartner; ++i) damage.push_back(last_[i].bounds);
            } else if (newFound) {
                for (; j < newPartner; ++j) damage.push_back(current[j].bounds);
            } else {
                // Neither has a partner: the old box must lose its item and the new box must gain
                // one.
                damage.push_back(last_[i++].bounds);
                damage.push_back(current[j++].bounds);
            }
        }
        for (; i < oldCount; ++i) damage.push_back(last_[i].bounds);
        for (; j < newCount; ++j) damage.push_back(current[j].bounds);
    }
    // The old records, and the images they hold, go only now that the comparison is over; until
    // then no new image could take an old one's address.
    last_ = std::move(current);
    width_ = plan.frameWidth();
    height_ = plan.frameHeight();
    return merged(std::move(damage), frame);
}

std::vector<PixelRect> FrameDamage::merged(std::vector<PixelRect> rectangles, PixelRect frame) {
    // Pixels of a joint box that neither rectangle covers.
    auto waste = [](const PixelRect& a, const PixelRect& b) {
        // Two 10 x 10 squares with a gap of 10 between them have a 30 x 10 box: 300 - 200 = 100
        // pixels wasted. The overlap is added back because both areas counted it.
        return areaOf(boxOf(a, b)) - areaOf(a) - areaOf(b) + areaOf(a.intersection(b));
    };
    // Rectangles whose joint box covers few pixels that neither covers become one.
    constexpr long kCheapJoin = 64L * 64L;
    std::vector<PixelRect> kept;
    for (const PixelRect& rectangle : rectangles) {
        PixelRect joined = rectangle.intersection(frame);
        if (joined.empty()) continue;
        for (std::size_t k = 0; k < kept.size();) {
            if (waste(kept[k], joined) <= kCheapJoin) {
                joined = boxOf(kept[k], joined);
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(k));
                // The grown box may now join cheaply with one already passed over, so the search
                // starts again. It ends because each join removes an entry from kept.
                k = 0;
            } else {
                ++k;
            }
        }
        kept.push_back(joined);
    }
    // Then the cheapest pairs, until few enough remain.
    while (kept.size() > kMostRectangles) {
        std::size_t bestA = 0, bestB = 1;
        long bestWaste = -1;
        for (std::size_t a = 0; a < kept.size(); ++a) {
            for (std::size_t b = a + 1; b < kept.size(); ++b) {
                long cost = waste(kept[a], kept[b]);
                if (bestWaste < 0 || cost < bestWaste) {
                    bestWaste = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        kept[bestA] = boxOf(kept[bestA], kept[bestB]);
        // bestB lies after bestA, so erasing it does not shift the joined box. That box may
        // overlap others that are kept.
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    return kept;
}

}  // namespace engine

#include "engine/particles/ParticleRandom.h"

#include <climits>
#include <memory>

#include "engine/services/Services.h"

namespace engine {

namespace {

std::uint64_t mixed(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

}  // namespace

std::uint64_t ParticleRandom::nextSeed() {
    // Seeds come from the game's generator, but only by looking at a copy of it:
    // a real draw would shift every later game draw and eat values tests force
    // (a praise sound picked right after a burst). A new generator (a new boot)
    // starts a new sequence, so one run never depends on the runs before it.
    static std::weak_ptr<Random> source;
    static std::uint64_t sequence = 0;
    const std::shared_ptr<Random>& current = services().random;
    if (!current) return mixed(++sequence);
    if (source.expired() || source.lock() != current) {
        source = current;
        Random peek = *current;
        peek.forceInts({});
        sequence = static_cast<std::uint32_t>(peek.uniformInt(INT_MIN, INT_MAX));
    }
    sequence += 0x9e3779b97f4a7c15ull;
    return mixed(sequence);
}

std::uint64_t ParticleRandom::next() {
    state_ += 0x9e3779b97f4a7c15ull;
    return mixed(state_);
}

float ParticleRandom::spread() {
    // The top 24 bits fill a float's mantissa exactly: no rounding up to 1.
    const float unit = static_cast<float>(next() >> 40) / 16777216.0f;
    return unit * 2.0f - 1.0f;
}

}  // namespace engine

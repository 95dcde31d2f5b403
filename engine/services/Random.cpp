#include "engine/services/Random.h"

#include <utility>

namespace engine {

// Our own mapping from raw draws to ranges (rather than the standard distributions,
// whose results differ between standard libraries) keeps a seed's run identical on
// every platform.
int Random::uniformInt(int low, int high) {
    if (!forcedInts_.empty()) {
        const int value = forcedInts_.front();
        forcedInts_.pop_front();
        return value;
    }
    if (low > high) {
        std::swap(low, high);
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    constexpr std::uint64_t drawCount = std::uint64_t{1} << 32;
    if (span == drawCount) {
        return static_cast<int>(static_cast<std::int64_t>(low) + generator_());
    }
    // Reject the top sliver of draws that would favour the low end of the range.
    const std::uint64_t limit = drawCount - drawCount % span;
    std::uint64_t draw = generator_();
    while (draw >= limit) {
        draw = generator_();
    }
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

double Random::uniformReal() {
    if (!forcedReals_.empty()) {
        const double value = forcedReals_.front();
        forcedReals_.pop_front();
        return value;
    }
    // One draw per value, so scripted sequences stay easy to reason about; the
    // largest draw still lands below 1.
    return static_cast<double>(generator_()) / 4294967296.0;
}

std::uint32_t RawRandom::next() {
    if (!scripted_.empty()) {
        const std::uint32_t value = scripted_.front();
        scripted_.pop_front();
        return value;
    }
    return generator_();
}

}  // namespace engine

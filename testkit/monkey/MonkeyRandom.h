#pragma once
// The monkey's own generator: the same seed gives the same numbers on every
// machine and library (the standard distributions may differ between libraries).

#include <cstdint>

namespace testkit {

class MonkeyRandom {
public:
    explicit MonkeyRandom(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 .. bound - 1; 0 when bound is not positive.
    int below(int bound) { return bound > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(bound)) : 0; }
    float between(float low, float high) {
        const double unit = static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
        return static_cast<float>(low + (high - low) * unit);
    }

private:
    std::uint64_t state_;
};

}  // namespace testkit

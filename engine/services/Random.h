#pragma once
// The two random sources the game draws from, both injectable for tests.

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The shared seedable 32-bit Mersenne twister.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}
    void seed(std::uint32_t value) { generator_.seed(value); }
    // Uniform in [low, high], both inclusive.
    int uniformInt(int low, int high);
    // Uniform in [0, 1).
    double uniformReal();
    // Tests may force the next draws; forced values are used first, in order.
    void forceInts(std::deque<int> values) { forcedInts_ = std::move(values); }
    void forceReals(std::deque<double> values) { forcedReals_ = std::move(values); }

private:
    std::mt19937 generator_;
    std::deque<int> forcedInts_;
    std::deque<double> forcedReals_;
};

// The C library's raw 32-bit source (sticker spots, cut angles, blink gaps).
class RawRandom {
public:
    explicit RawRandom(std::uint32_t seed = 1u) : generator_(seed) {}
    void seed(std::uint32_t value) { generator_.seed(value); }
    std::uint32_t next();
    void script(std::deque<std::uint32_t> values) { scripted_ = std::move(values); }

private:
    std::mt19937 generator_;
    std::deque<std::uint32_t> scripted_;
};

}  // namespace engine

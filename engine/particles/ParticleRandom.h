#pragma once
// The small per-system generator particles draw from, and the seeds it starts from.

#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 0) : state_(seed) {}

    // A fresh seed for the next system created. The same game seed gives the same
    // seeds in the same order; no value is taken from the game's shared generator.
    static std::uint64_t nextSeed();

    std::uint64_t next();
    // Uniform in [-1, 1): how far a particle strays across a variance.
    float spread();

private:
    std::uint64_t state_;
};

}  // namespace engine

#pragma once
// The bits of a float as an integer, for hashing. memcpy rather than std::bit_cast:
// the browser build's C++ library lacks bit_cast, and compilers make both one move.

#include <cstdint>
#include <cstring>

namespace engine {

inline std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace engine

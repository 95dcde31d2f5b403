#pragma once
// The marks scenes carry on their thumbnails and targets instead of separate state.

#include <cstdint>

namespace tool_marks {

// A thumbnail's opacity: offered to the finger, used, done with, or shown but waiting its turn.
constexpr std::uint8_t kPickable = 255;
constexpr std::uint8_t kUsed = 254;
constexpr std::uint8_t kDone = 150;
constexpr std::uint8_t kWaiting = 100;
// A target's opacity once its work is done.
constexpr std::uint8_t kTargetDone = 254;
// The tag a thumbnail carries while its copy is in the hand.
constexpr int kUsedTag = 10;

}  // namespace tool_marks

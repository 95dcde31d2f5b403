#pragma once
// Screenshots: the whole frame at the view's size, written as an RGB PNG.

#include <string>

namespace engine {
struct Image;
}

namespace shell {

// Creates the file's folder if needed; false (and a log line) on failure.
bool writeFrame(const engine::Image& frame, const std::string& path);
// Draws the running scene now and writes it.
bool writeCurrentFrame(const std::string& path);

}  // namespace shell

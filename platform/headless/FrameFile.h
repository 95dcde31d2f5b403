#pragma once
// Screenshots: the whole frame at the view's size, written as an RGB PNG.

#include <string>

namespace engine {
struct Image;
}

namespace shell {

// Why a picture must not be written at path: "" for a new path or a regular file
// (replaced whole), else the reason. A picture is written to a temporary file and
// renamed over the path, which would put it in place of a device, a folder or a pipe.
std::string frameTargetProblem(const std::string& path);

// Creates the file's folder if needed; false (and a log line) on failure.
bool writeFrame(const engine::Image& frame, const std::string& path);
// Draws the running scene now and writes it.
bool writeCurrentFrame(const std::string& path);

}  // namespace shell

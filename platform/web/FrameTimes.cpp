/*
 * Adds up frame times and keeps the slowest until a batch is full, then returns one line and
 * starts over, naming the scene passed with the batch's last frame.
 */
#include "platform/web/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace shell {

std::string FrameTimes::add(double milliseconds, const std::string& scene) {
    ++frames_;
    total_ += milliseconds;
    slowest_ = std::max(slowest_, milliseconds);
    if (frames_ < framesPerReport_) return {};
    char line[256];
    std::snprintf(line, sizeof line, "frame time over %d frames in %s: mean %.2f ms, slowest %.2f ms", frames_,
                  scene.c_str(), total_ / frames_, slowest_);
    frames_ = 0;
    total_ = 0;
    slowest_ = 0;
    return line;
}

}  // namespace shell

#pragma once
// Wall time each frame costs (steps, drawing and handing the picture over), reported
// once per batch of frames with the scene it was measured in, so the slowest scene's
// cost in the browser can be read off the console.

#include <string>

namespace shell {

class FrameTimes {
public:
    explicit FrameTimes(int framesPerReport) : framesPerReport_(framesPerReport) {}

    // Adds one frame; returns the report line when a batch is complete, else empty.
    std::string add(double milliseconds, const std::string& scene);

private:
    int framesPerReport_;
    int frames_ = 0;
    double total_ = 0;
    double slowest_ = 0;
};

}  // namespace shell

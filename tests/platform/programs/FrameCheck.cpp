// Checks a screenshot from the game binary: the size asked for and a picture that
// is not blank. Usage: frame_check FILE WIDTH HEIGHT. Exit 0 when it passes.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/render/PngCodec.h"

namespace {

// The stand-in splash is white text on black: a few hundred lit pixels.
constexpr std::size_t kLeastOffBackground = 100;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const auto image = engine::PngCodec::readFile(argv[1]);
    if (!image) {
        std::fprintf(stderr, "frame check: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (image->width != width || image->height != height) {
        std::fprintf(stderr, "frame check: %s is %dx%d, wanted %dx%d\n", argv[1], image->width, image->height, width,
                     height);
        return 1;
    }
    std::map<std::uint32_t, std::size_t> colours;
    for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
        std::uint32_t colour;
        std::memcpy(&colour, &image->pixels[i], 4);
        ++colours[colour];
    }
    std::size_t background = 0;
    for (const auto& [colour, count] : colours) background = std::max(background, count);
    const std::size_t off = static_cast<std::size_t>(width) * height - background;
    if (off < kLeastOffBackground) {
        std::fprintf(stderr, "frame check: %s is blank (%zu colours, %zu pixels off the background)\n", argv[1],
                     colours.size(), off);
        return 1;
    }
    std::printf("frame check: %s is %dx%d with %zu colours, %zu pixels off the background\n", argv[1], width, height,
                colours.size(), off);
    return 0;
}

/*
 * Makes plain coloured pictures in memory and puts them in the texture cache under the names the
 * test scenes use, so no image files are needed. One table gives each picture's name, size and
 * colour; both the drawing and the colour lookup read it, so pixel checks compare against what was
 * drawn.
 */
#include "TestArt.h"

#include <array>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace washtest {

namespace {

constexpr std::array<ArtPiece, 6> kArt = {{
    // As large as the game's own backgrounds, so that no screen shows its edge.
    {"WashTest_Background.png", {1200, 1800}, {186, 222, 240}},
    {"WashTest_Panel.png", {520, 180}, {161, 118, 84}},
    {"WashTest_Sponge.png", {110, 110}, {250, 214, 64}},
    {"WashTest_Towel.png", {110, 110}, {236, 110, 160}},
    {"WashTest_Plate.png", {260, 260}, {250, 250, 250}},
    {"WashTest_Dirt.png", {180, 180}, {120, 84, 50}},
}};

// Pixels this close to an edge are drawn at half brightness, so colour checks must sample further
// in.
constexpr int kBorder = 4;

std::shared_ptr<const engine::Image> solidImage(const ArtPiece& piece) {
    const int width = static_cast<int>(piece.size.width);
    const int height = static_cast<int>(piece.size.height);
    auto image = std::make_shared<engine::Image>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In a 110-pixel picture the border covers 0 to 3 and 106 to 109.
            const bool border = x < kBorder || y < kBorder || x >= width - kBorder || y >= height - kBorder;
            const int shade = border ? 2 : 1;
            std::uint8_t* pixel = image->pixel(x, y);
            // Whole-number division: the panel's red of 161 becomes 80 on the border.
            pixel[0] = static_cast<std::uint8_t>(piece.colour.r / shade);
            pixel[1] = static_cast<std::uint8_t>(piece.colour.g / shade);
            pixel[2] = static_cast<std::uint8_t>(piece.colour.b / shade);
            pixel[3] = 255;
        }
    }
    return image;
}

}  // namespace

void addTestArt() {
    auto& cache = engine::TextureCache::instance();
    for (const ArtPiece& piece : kArt)
        cache.add(std::make_shared<engine::Texture>(piece.name, piece.size, solidImage(piece)));
}

engine::Color3B colourOf(const std::string& name) {
    for (const ArtPiece& piece : kArt)
        if (name == piece.name) return piece.colour;
    // An unknown name gives black, which no piece in the table uses.
    return {0, 0, 0};
}

}  // namespace washtest

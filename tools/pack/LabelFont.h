#pragma once
// Draws a placeholder's label with FreeType, scaled to fit the image.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tools/pack/RgbaImage.h"

namespace assets {

class LabelFont {
public:
    // Null when the font cannot be loaded; placeholders are then drawn without text.
    static std::unique_ptr<LabelFont> open(const std::filesystem::path& fontFile, std::string& error);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    // Centres `text` in the box, on one line or broken once at a blank,
    // whichever allows the larger type (up to `largestType` pixels); nothing
    // when even tiny type is too wide.
    void drawCentred(RgbaImage& image, std::string_view text, Colour colour, int boxWidth, int boxHeight,
                     int largestType = 72) const;

private:
    struct Library;
    explicit LabelFont(std::unique_ptr<Library> library);
    int lineWidth(std::string_view text, int pixelSize) const;
    void drawLine(RgbaImage& image, std::string_view text, Colour colour, int left, int baseline, int pixelSize) const;
    std::unique_ptr<Library> library_;
};

}  // namespace assets

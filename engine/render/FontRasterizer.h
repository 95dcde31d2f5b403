#pragma once
// Turns UTF-8 text into a premultiplied image with TrueType fonts (fill plus an
// optional outline), and measures text without drawing it. Loaded faces are kept
// for the run. A font that cannot be found or read gives a 0 x 0 image and one log
// line. Main thread only.

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/TextStyle.h"

namespace engine {

class FontRasterizer {
public:
    static FontRasterizer& shared();

    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // Lines break at '\n' and are left aligned; the image is exactly measure()'s size.
    Image render(const std::string& utf8Text, const TextStyle& style);
    // All zero when the font is missing.
    TextMetrics measure(const std::string& utf8Text, const TextStyle& style);

    // The file a font name stands for, or "" when there is none. A file name is
    // looked up in the asset roots; a system font name is looked up there as
    // "<name lowercase>.ttf" and then among the fonts the system ships.
    static std::string fontPathFor(const std::string& fontName);

    // Closes every loaded face (asset roots changed, or a fresh test).
    void forgetFonts();

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

}  // namespace engine

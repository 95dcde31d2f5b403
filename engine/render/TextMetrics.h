#pragma once
// The pixel size a text will have when rendered. Height comes from the font's
// ascender and descender, not from the glyphs, so labels keep a stable height
// whatever they say.

namespace engine {

struct TextMetrics {
    int width = 0;
    int height = 0;
    int ascender = 0;   // baseline to the top of the first line, above the outline
    int descender = 0;  // baseline to the bottom of a line, negative
};

}  // namespace engine

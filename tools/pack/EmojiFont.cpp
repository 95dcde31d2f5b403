/*
 * Extracts single emoji pictures from a colour bitmap font. open loads the font, checks that it
 * carries colour bitmaps and selects one bitmap size; glyph then relies on that selection to load
 * a code point, converts its pixels to straight RGBA and crops the result.
 */
#include "tools/pack/EmojiFont.h"

#include <algorithm>

#include "tools/pack/FreeTypeFace.h"
#include "tools/pack/Resample.h"

namespace assets {

struct EmojiFont::Face : FreeTypeFace {};

EmojiFont::EmojiFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here, where Face is complete, because unique_ptr needs the full type to delete it.
EmojiFont::~EmojiFont() = default;

std::unique_ptr<EmojiFont> EmojiFont::open(const std::filesystem::path& fontFile, std::string& error) {
    auto face = std::make_unique<Face>();
    if (!face->open(fontFile, "the emoji font", error)) return nullptr;
    if (!FT_HAS_COLOR(face->face) || face->face->num_fixed_sizes < 1) {
        error = fontFile.string() + " has no colour bitmaps";
        return nullptr;
    }
    // The largest strike gives the most detail to scale from.
    int largest = 0;
    for (int index = 1; index < face->face->num_fixed_sizes; ++index) {
        if (face->face->available_sizes[index].height > face->face->available_sizes[largest].height) largest = index;
    }
    if (FT_Select_Size(face->face, largest) != 0) {
        error = "cannot select a bitmap size of " + fontFile.string();
        return nullptr;
    }
    return std::unique_ptr<EmojiFont>(new EmojiFont(std::move(face)));
}

std::optional<RgbaImage> EmojiFont::glyph(char32_t codePoint) const {
    FT_Face face = face_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Glyph index 0 is the font's missing-glyph entry.
    if (index == 0) return std::nullopt;
    if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return std::nullopt;
    // This bitmap belongs to the face's glyph slot and is overwritten by the next load, so the
    // pixels are copied out below; calls on one font must not overlap.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return std::nullopt;
    RgbaImage image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < image.height; ++y) {
        // Rows are pitch bytes apart, which can differ from width * 4.
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x) {
            // FreeType hands out premultiplied blue, green, red, alpha.
            const unsigned char* source = row + x * 4;
            std::uint8_t* target = image.at(x, y);
            const int alpha = source[3];
            // Divides the alpha back out with rounding: value 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128.
            const auto straight = [alpha](unsigned char value) {
                return static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min(255, (value * 255 + alpha / 2) / alpha));
            };
            target[0] = straight(source[2]);
            target[1] = straight(source[1]);
            target[2] = straight(source[0]);
            target[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return croppedToContent(image);
}

}  // namespace assets

#pragma once
// Colour emoji from an installed colour bitmap font, loaded through FreeType's
// colour glyph support. The pictures are scaled by the caller (Resample.h).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/pack/RgbaImage.h"

namespace assets {

// Debian's fonts-noto-color-emoji.
inline constexpr const char* kDefaultEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

class EmojiFont {
public:
    // Null when the font cannot be loaded or has no colour bitmaps.
    static std::unique_ptr<EmojiFont> open(const std::filesystem::path& fontFile, std::string& error);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The glyph at the font's own size, straight alpha, cropped to its visible
    // pixels; nullopt when the font has no such code point.
    std::optional<RgbaImage> glyph(char32_t codePoint) const;

private:
    struct Face;
    explicit EmojiFont(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

}  // namespace assets

/*
 * Draws a label in the middle of an image by finding the largest type that fits, then blending the
 * rendered glyphs into the pixels. drawCentred tries the text on one line and split in two,
 * measures each trial with lineWidth and hands the chosen lines to drawLine. They share one
 * FreeType face whose pixel size and glyph slot change as they work, so the size must be set
 * before measuring or drawing, and one LabelFont must not be used by two threads at once.
 */
#include "tools/pack/LabelFont.h"

#include <algorithm>
#include <vector>

#include "tools/pack/FreeTypeFace.h"

namespace assets {

namespace {

constexpr int kSmallestType = 7;

// Labels are plain text; decoding UTF-8 keeps an accented label from turning
// into two wrong glyphs.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells how many bytes follow. For C3 A9 one follows: C3 & 1F = 3, then 3 *
        // 64 + 29 hex = E9, the letter é. A sequence cut short ends with the text.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && at + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        }
        codes.push_back(code);
        at += extra + 1;
    }
    return codes;
}

}  // namespace

// Defined here to keep FreeType out of the header.
struct LabelFont::Library : FreeTypeFace {
    // A width of 0 means the same as the height.
    void setSize(int pixelSize) const { FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)); }
};

LabelFont::LabelFont(std::unique_ptr<Library> library) : library_(std::move(library)) {}
// Must stand after Library is complete, since the unique_ptr deletes it here.
LabelFont::~LabelFont() = default;

std::unique_ptr<LabelFont> LabelFont::open(const std::filesystem::path& fontFile, std::string& error) {
    auto library = std::make_unique<Library>();
    if (!library->open(fontFile, "the label font", error)) return nullptr;
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<LabelFont>(new LabelFont(std::move(library)));
}

int LabelFont::lineWidth(std::string_view text, int pixelSize) const {
    library_->setSize(pixelSize);
    long width = 0;
    for (const char32_t code : decodeUtf8(text)) {
        if (FT_Load_Char(library_->face, code, FT_LOAD_DEFAULT) == 0) width += library_->face->glyph->advance.x;
    }
    // Advances are in 64ths of a pixel; rounding the sum up turns 130 into 3, so a line is not
    // measured too narrow.
    return static_cast<int>((width + 63) / 64);
}

void LabelFont::drawLine(RgbaImage& image, std::string_view text, Colour colour, int left, int baseline,
                         int pixelSize) const {
    library_->setSize(pixelSize);
    FT_Face face = library_->face;
    // The pen keeps 64ths, so fractions of an advance are not lost from glyph to glyph.
    long penX = static_cast<long>(left) * 64;
    for (const char32_t code : decodeUtf8(text)) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int originX = static_cast<int>(penX / 64) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline, while image rows count downwards.
        const int originY = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const std::uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                if (coverage == 0) continue;
                image.blend(originX + static_cast<int>(column), originY + static_cast<int>(row), colour,
                            coverage / 255.0f);
            }
        }
        penX += glyph->advance.x;
    }
}

void LabelFont::drawCentred(RgbaImage& image, std::string_view text, Colour colour, int boxWidth, int boxHeight,
                            int largestType) const {
    if (text.empty()) return;
    std::vector<std::vector<std::string_view>> layouts{{text}};
    const std::size_t middle = text.size() / 2;
    const std::size_t before = text.rfind(' ', middle);
    const std::size_t after = text.find(' ', middle);
    std::size_t split = std::string_view::npos;
    if (before != std::string_view::npos && after != std::string_view::npos) {
        // The blank nearest the middle wins, the earlier on a tie: "red nail polish" breaks at 8,
        // not 3.
        split = middle - before <= after - middle ? before : after;
    } else {
        split = before != std::string_view::npos ? before : after;
    }
    // A blank at either end would leave an empty line.
    if (split != std::string_view::npos && split > 0 && split + 1 < text.size()) {
        layouts.push_back({text.substr(0, split), text.substr(split + 1)});
    }

    int bestSize = 0;
    const std::vector<std::string_view>* best = nullptr;
    for (const auto& lines : layouts) {
        const int count = static_cast<int>(lines.size());
        // For a box 90 high, one line starts at 270 / 5 = 54 pixels and two at 270 / 9 = 30.
        int size = std::min(largestType, boxHeight * 3 / (4 * count + 1));
        while (size >= kSmallestType) {
            int widest = 0;
            for (const auto line : lines) widest = std::max(widest, lineWidth(line, size));
            if (widest <= boxWidth) break;
            --size;
        }
        // On equal sizes the single line wins, as it is tried first.
        if (size >= kSmallestType && size > bestSize) {
            bestSize = size;
            best = &lines;
        }
    }
    if (!best) return;

    // Measuring left the face at the last size tried.
    library_->setSize(bestSize);
    const FT_Size_Metrics& metrics = library_->face->size->metrics;
    const int ascent = static_cast<int>(metrics.ascender / 64);
    // The descender is negative, so subtracting it adds the depth below the baseline.
    const int lineHeight = static_cast<int>((metrics.ascender - metrics.descender) / 64);
    const int count = static_cast<int>(best->size());
    const int top = (image.height - lineHeight * count) / 2;
    for (int index = 0; index < count; ++index) {
        const std::string_view line = (*best)[index];
        const int left = (image.width - lineWidth(line, bestSize)) / 2;
        drawLine(image, line, colour, left, top + index * lineHeight + ascent, bestSize);
    }
}

}  // namespace assets

/*
 * Lays out UTF-8 text with FreeType and draws it into an image, with an optional outline under the
 * fill. Measuring and rendering take the same path, from sizedFace through decodeLines to layOut,
 * so a measured size matches the image rendered later for the same text and style. Opened faces
 * are cached and shared between calls. Each call sets the face's size and overwrites its glyph
 * slot, and nothing here locks, so calls on one rasterizer must not overlap.
 */
#include "engine/render/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/BlendKernels.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

// Fonts the system ships, for system font names the assets do not provide.
constexpr const char* kSystemFontFallbacks[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

constexpr float kLargestPixelSize = 1024;

// The character goes through unsigned char because std::tolower is undefined for negative values,
// which bytes above 127 would be where char is signed.
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return text;
}

// Case does not matter, and the name must be longer than the suffix: "Title.TTF" counts as a file
// name, a bare ".ttf" does not.
bool isFontFileName(const std::string& name) {
    std::string lower = lowercase(name);
    for (const char* suffix : {".ttf", ".otf", ".ttc"}) {
        if (lower.size() > 4 && lower.ends_with(suffix)) return true;
    }
    return false;
}

bool isReadableFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// Malformed sequences become U+FFFD rather than ending the text.
std::vector<std::vector<char32_t>> decodeLines(const std::string& utf8) {
    // There is one line from the start, so empty text still has a line and layOut's line count
    // minus one cannot go below zero. A trailing newline adds an empty last line.
    std::vector<std::vector<char32_t>> lines(1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t size = utf8.size();
    std::size_t index = 0;
    while (index < size) {
        unsigned char lead = bytes[index];
        // These defaults stand for a byte that cannot begin a sequence: one replacement character,
        // one byte consumed.
        char32_t codePoint = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0 || (lead & 0xF0) == 0xE0 || (lead & 0xF8) == 0xF0) {
            length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
            // The shift leaves just the lead byte's payload bits. For E2 82 AC the length is 3 and
            // the mask 0x0F, so the value goes from 0x2 to 0x82 to 0x20AC.
            char32_t value = lead & (0x7F >> length);
            // A sequence cut short by the end of the text fails here, before the loop could read
            // past the buffer.
            bool wellFormed = index + length <= size;
            for (std::size_t next = 1; wellFormed && next < length; ++next) {
                wellFormed = (bytes[index + next] & 0xC0) == 0x80;
                value = (value << 6) | (bytes[index + next] & 0x3F);
            }
            if (wellFormed) {
                codePoint = value;
            } else {
                // Only the lead byte is given up, so what follows is decoded on its own: C3 41
                // yields U+FFFD and then "A".
                length = 1;
            }
        }
        index += length;
        if (codePoint == U'\n') {
            // Carriage returns are dropped, so a CR LF pair makes a single line break.
            lines.emplace_back();
        } else if (codePoint != U'\r') {
            lines.back().push_back(codePoint);
        }
    }
    return lines;
}

// Keeps the glyph index and unrounded pen position, so render need not repeat the character lookup
// or the kerning.
struct PlacedGlyph {
    FT_UInt index;
    FT_Pos penX;  // 26.6, from the line's start
    int line;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    TextMetrics metrics;
    int padding = 0;      // outline room on every side
    FT_Pos originX = 0;   // 26.6 shift that keeps left-overhanging glyphs inside
    int lineHeight = 0;
};

// Whole pixels, rounded away from the glyphs so nothing is cut off.
int ceilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
// The shift rounds towards minus infinity, so a descender of -130 (just over two pixels) becomes
// -3. Its counterpart above turns 64 into 1 and 65 into 2.
int floorPixels(FT_Pos value) { return static_cast<int>(value >> 6); }

// The face must already be set to the style's size. All lines share one left edge and one width,
// taken from the furthest reach of any of them.
TextLayout layOut(FT_Face face, const std::vector<std::vector<char32_t>>& lines, const TextStyle& style) {
    TextLayout layout;
    // A fraction of a pixel still needs a whole one: an outline of 1.5 gives a padding of 2, and a
    // negative width gives 0.
    layout.padding = static_cast<int>(std::ceil(std::max(0.0f, style.outlineWidth)));
    int ascender = ceilPixels(face->size->metrics.ascender);
    int descender = floorPixels(face->size->metrics.descender);
    // Some fonts state a line height smaller than their own ascender and descender need; the
    // larger value keeps neighbouring lines apart.
    layout.lineHeight = std::max(ceilPixels(face->size->metrics.height), ascender - descender);

    bool kerning = FT_HAS_KERNING(face);
    // Both start at the pen origin, so leftmost is never positive and the shift derived from it
    // never negative.
    FT_Pos leftmost = 0;
    FT_Pos rightmost = 0;
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        FT_Pos pen = 0;
        FT_UInt previous = 0;
        for (char32_t codePoint : lines[line]) {
            FT_UInt index = FT_Get_Char_Index(face, codePoint);
            // Index 0 is the font's missing-glyph shape, which has no meaningful kerning pair.
            if (kerning && previous != 0 && index != 0) {
                FT_Vector delta;
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
            }
            // A glyph that cannot be loaded takes no room, and the next one is kerned against the
            // last that loaded. render must load with the same flags, or hinting could make its
            // shapes differ from these metrics.
            if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
            const FT_Glyph_Metrics& glyph = face->glyph->metrics;
            // Glyphs without ink, such as spaces, only move the pen.
            if (glyph.width > 0) {
                leftmost = std::min(leftmost, pen + glyph.horiBearingX);
                rightmost = std::max(rightmost, pen + glyph.horiBearingX + glyph.width);
            }
            layout.glyphs.push_back({index, pen, line});
            pen += face->glyph->advance.x;
            previous = index;
        }
        // Counting the pen as well as the ink gives trailing spaces their width.
        rightmost = std::max(rightmost, pen);
    }
    layout.originX = -leftmost;
    // With leftmost -32 and rightmost 640 the span is 672, or 10.5 pixels, so the width is 11 and
    // everything shifts right by half a pixel.
    int inkWidth = ceilPixels(rightmost - leftmost);
    layout.metrics.ascender = ascender;
    layout.metrics.descender = descender;
    // Text that takes no width gets no padding either; the 0 tells render there is nothing to
    // draw, while the height is still reported.
    layout.metrics.width = inkWidth > 0 ? inkWidth + 2 * layout.padding : 0;
    layout.metrics.height =
        static_cast<int>(lines.size() - 1) * layout.lineHeight + (ascender - descender) + 2 * layout.padding;
    return layout;
}

// Keeps the larger coverage where glyphs overlap, so touching letters do not darken.
void stampCoverage(const FT_BitmapGlyph bitmapGlyph, int originX, int baselineY, int width, int height,
                   std::vector<std::uint8_t>& coverage) {
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    // Only 8-bit coverage with rows stored top down can be read by the loop below; any other
    // bitmap is left out.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0) return;
    int left = originX + bitmapGlyph->left;
    // FreeType measures top upwards from the baseline while image rows count downwards, hence the
    // subtraction: baseline 20 and top 15 start at row 5.
    int top = baselineY - bitmapGlyph->top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = top + static_cast<int>(row);
        // Pixels outside the image are skipped one by one, so a glyph reaching past an edge is
        // clipped rather than written out of bounds.
        if (y < 0 || y >= height) continue;
        const unsigned char* source = bitmap.buffer + static_cast<std::size_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            int x = left + static_cast<int>(column);
            if (x < 0 || x >= width) continue;
            std::uint8_t& target = coverage[static_cast<std::size_t>(y) * width + x];
            target = std::max(target, static_cast<std::uint8_t>(source[column]));
        }
    }
}

// Renders the glyph (stroked first when a stroker is given) and stamps it; the
// glyph handle is always released.
void renderGlyph(FT_Glyph glyph, FT_Stroker stroker, int originX, int baselineY, int width, int height,
                 std::vector<std::uint8_t>& coverage) {
    // Asks for the outer border only. On success the call destroys the glyph it was given and puts
    // the stroked one in the handle; on failure the handle still holds the original, which is
    // released here.
    if (stroker != nullptr && FT_Glyph_StrokeBorder(&glyph, stroker, false, true) != 0) {
        FT_Done_Glyph(glyph);
        return;
    }
    // As with stroking, success replaces the handle, so the release at the end frees whichever
    // glyph it holds by then.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        stampCoverage(reinterpret_cast<FT_BitmapGlyph>(glyph), originX, baselineY, width, height, coverage);
    }
    FT_Done_Glyph(glyph);
}

}  // namespace

// Owns the FreeType objects. byPath holds each face once and is what gets released; byName only
// points to those faces, and several names may share one.
struct FontRasterizer::Faces {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::map<std::string, FT_Face> byPath;
    // Null when the name was tried and failed (already logged).
    std::map<std::string, FT_Face> byName;

    ~Faces() {
        // Faces and stroker go before the library, since FT_Done_FreeType tears down what they
        // depend on.
        forget();
        if (stroker != nullptr) FT_Stroker_Done(stroker);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    // Both maps must be emptied together, or byName would keep pointers to released faces. Names
    // that failed earlier are tried again afterwards.
    void forget() {
        for (auto& [path, face] : byPath) FT_Done_Face(face);
        byPath.clear();
        byName.clear();
    }

    FT_Face faceFor(const std::string& fontName) {
        auto known = byName.find(fontName);
        if (known != byName.end()) return known->second;
        FT_Face face = open(fontName);
        // Failures are stored as null too, so a missing font is not searched for on each call.
        byName.emplace(fontName, face);
        return face;
    }

    FT_Face open(const std::string& fontName) {
        if (library == nullptr) {
            logOnce("font-library", "FontRasterizer: FreeType could not start; text is not drawn");
            return nullptr;
        }
        std::string path = FontRasterizer::fontPathFor(fontName);
        if (path.empty()) {
            logOnce("font:" + fontName, "FontRasterizer: font \"%s\" not found", fontName.c_str());
            return nullptr;
        }
        // Another name may already have led to this file, in which case its face is reused.
        auto loaded = byPath.find(path);
        if (loaded != byPath.end()) return loaded->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
            // The face is non-null here when the file opened but holds no scalable outlines, and
            // it must still be released.
            if (face != nullptr) FT_Done_Face(face);
            logOnce("font:" + fontName, "FontRasterizer: font \"%s\" (%s) is not a usable TrueType font",
                    fontName.c_str(), path.c_str());
            return nullptr;
        }
        byPath.emplace(path, face);
        return face;
    }

    // The face at the style's size, or null (logged) when the font or size is unusable.
    FT_Face sizedFace(const TextStyle& style) {
        FT_Face face = faceFor(style.fontName);
        if (face == nullptr) return nullptr;
        // Written as a negated range so that a NaN size is refused as well.
        if (!(style.pixelSize > 0 && style.pixelSize <= kLargestPixelSize)) {
            logOnce("font-size:" + std::to_string(style.pixelSize), "FontRasterizer: cannot draw text at size %g",
                    style.pixelSize);
            return nullptr;
        }
        // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 12.5 becomes 800.
        // The size stays on the shared face, so it has to be set again before each layout.
        auto charSize = static_cast<FT_F26Dot6>(std::lround(style.pixelSize * 64));
        if (FT_Set_Char_Size(face, 0, charSize, 72, 72) != 0) return nullptr;
        return face;
    }
};

FontRasterizer& FontRasterizer::shared() {
    static FontRasterizer rasterizer;
    return rasterizer;
}

FontRasterizer::FontRasterizer() : faces_(std::make_unique<Faces>()) {
    // A failed start is not reported here; the null library makes open log it when text is first
    // wanted.
    if (FT_Init_FreeType(&faces_->library) != 0) {
        faces_->library = nullptr;
        return;
    }
    // Without a stroker, text is still drawn but has no outline.
    if (FT_Stroker_New(faces_->library, &faces_->stroker) != 0) faces_->stroker = nullptr;
}

// Defined here because destroying the unique_ptr needs the complete Faces type.
FontRasterizer::~FontRasterizer() = default;

// A name with a font suffix is looked up as given, with no fallback. Any other name is tried in
// lower case with ".ttf" among the assets, then gives way to the first readable system font,
// whatever was asked for. An empty result means not found.
std::string FontRasterizer::fontPathFor(const std::string& fontName) {
    if (fontName.empty()) return {};
    if (isFontFileName(fontName)) return files().fullPathFor(fontName);
    std::string inAssets = files().fullPathFor(lowercase(fontName) + ".ttf");
    if (!inAssets.empty()) return inAssets;
    for (const char* fallback : kSystemFontFallbacks) {
        if (isReadableFile(fallback)) return fallback;
    }
    return {};
}

void FontRasterizer::forgetFonts() { faces_->forget(); }

TextMetrics FontRasterizer::measure(const std::string& utf8Text, const TextStyle& style) {
    FT_Face face = faces_->sizedFace(style);
    if (face == nullptr) return {};
    return layOut(face, decodeLines(utf8Text), style).metrics;
}

// Builds separate coverage maps for fill and outline over all glyphs, then colours them in one
// pass. An unusable font or text without width yields an empty image.
Image FontRasterizer::render(const std::string& utf8Text, const TextStyle& style) {
    FT_Face face = faces_->sizedFace(style);
    if (face == nullptr) return {};
    TextLayout layout = layOut(face, decodeLines(utf8Text), style);
    int width = layout.metrics.width;
    int height = layout.metrics.height;
    if (width <= 0 || height <= 0) return {};

    FT_Stroker stroker = layout.padding > 0 ? faces_->stroker : nullptr;
    if (stroker != nullptr) {
        // The radius is in 1/64 pixel, so an outline of 1.5 becomes 96. It is the reach beyond the
        // glyph's edge, which the rounded-up padding leaves room for.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(style.outlineWidth * 64)),
                       FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    std::vector<std::uint8_t> fillCoverage(static_cast<std::size_t>(width) * height, 0);
    // Left empty when nothing is stroked, which the colouring loop reads as zero outline
    // everywhere.
    std::vector<std::uint8_t> outlineCoverage(stroker != nullptr ? fillCoverage.size() : 0, 0);

    for (const PlacedGlyph& placed : layout.glyphs) {
        // The face's slot holds one glyph at a time, so each must be loaded again after layout.
        if (FT_Load_Glyph(face, placed.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph) != 0) continue;
        // Whole-pixel origin plus the sub-pixel rest moved into the outline, so
        // glyph spacing follows the font's advances exactly.
        FT_Pos penX = layout.originX + placed.penX + static_cast<FT_Pos>(layout.padding) * 64;
        // A pen at 1000 is split into pixel 15 and a rest of 40/64, because bitmaps can only be
        // placed at whole pixels. The shift must come before the copy below so that outline and
        // fill stay aligned.
        FT_Vector shift{penX & 63, 0};
        FT_Glyph_Transform(glyph, nullptr, &shift);
        int originX = static_cast<int>(penX >> 6);
        // Counts down from the top edge: with padding 2, ascender 12 and line height 18, the
        // second line's baseline is row 32.
        int baselineY = layout.padding + layout.metrics.ascender + placed.line * layout.lineHeight;
        if (stroker != nullptr) {
            FT_Glyph outline = nullptr;
            // Stroking consumes its glyph, so it works on a copy and the original remains for the
            // fill. If copying fails, only this glyph's outline is lost.
            if (FT_Glyph_Copy(glyph, &outline) == 0) {
                renderGlyph(outline, stroker, originX, baselineY, width, height, outlineCoverage);
            }
        }
        renderGlyph(glyph, nullptr, originX, baselineY, width, height, fillCoverage);
    }

    // The fill sits over the outline: fill + outline * (1 - fill alpha), premultiplied.
    Image image(width, height);
    // The fourth entry is full alpha, which lets the loop below compute alpha with the same
    // formula as the colours.
    std::uint8_t fill[4] = {style.fill.r, style.fill.g, style.fill.b, 255};
    std::uint8_t outline[4] = {style.outlineColour.r, style.outlineColour.g, style.outlineColour.b, 255};
    for (std::size_t index = 0; index < fillCoverage.size(); ++index) {
        std::uint8_t* pixel = image.pixels.data() + index * 4;
        std::uint32_t fillAlpha = fillCoverage[index];
        std::uint32_t outlineAlpha = outlineCoverage.empty() ? 0 : outlineCoverage[index];
        // The stroked shape may lie under the fill, so the outline gets only what the fill leaves.
        // With outline coverage 255 and fill 51 its share is 204, and the two add up to an alpha
        // of 255.
        std::uint32_t outlineShare = blend::divideBy255(outlineAlpha * (255 - fillAlpha));
        for (int channel = 0; channel < 4; ++channel) {
            std::uint32_t value = blend::divideBy255(fill[channel] * fillAlpha) +
                                  blend::divideBy255(outline[channel] * outlineShare);
            // The clamp keeps a sum above 255 from wrapping round to a dark value when it is
            // narrowed to a byte.
            pixel[channel] = static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
        }
    }
    return image;
}

}  // namespace engine

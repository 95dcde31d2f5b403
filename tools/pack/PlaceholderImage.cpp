/*
 * Paints fallback images pixel by pixel, turning each pixel centre's distance from a shape into
 * coverage, which gives soft edges without drawing at a larger size. The row's look chooses
 * between a dot that fades from its centre and a bordered rounded box, labelled when a font is
 * given. Neither path reports failure, so callers can use the result as a last resort.
 */
#include "tools/pack/PlaceholderImage.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// Clamping comes before the cast, so a factor above 1 saturates at 255 instead of wrapping.
std::uint8_t scaled(std::uint8_t channel, float factor) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel * factor, 0.0f, 255.0f)));
}

// Signed distance from a pixel centre to the edge of a rounded rectangle that
// fills the image: negative inside. Keeps the edge smooth at any size.
float roundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    // qx and qy are measured from the centre of the corner's arc. For a 100 by 100 box with radius
    // 20, the middle of a side gives 20 - 20 = 0, the square corner about 28.3 - 20 = 8.3, and the
    // centre -30 - 20 = -50.
    const float qx = std::abs(x) - (halfWidth - radius);
    const float qy = std::abs(y) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

RgbaImage drawLabelledShape(const ImageEntry& entry, const LabelFont* font) {
    const int width = entry.size.width;
    const int height = entry.size.height;
    RgbaImage image(width, height);
    const float shortSide = static_cast<float>(std::min(width, height));
    const float radius = shortSide * 0.2f;
    // One twentieth of the short side, held to 1 to 8 pixels: 100 gives 5, and anything from 160
    // up gives 8.
    const float border = std::clamp(std::round(shortSide / 20.0f), 1.0f, 8.0f);
    const Colour fill = entry.colour;
    const Colour edge = borderColourOf(fill);
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float distance = roundedBoxDistance(x + 0.5f - halfWidth, y + 0.5f - halfHeight, halfWidth,
                                                      halfHeight, radius);
            // The edge ramp is one pixel wide: distance 0 gives half coverage, and half a pixel
            // inside gives full.
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            image.blend(x, y, edge, coverage);
            const float inner = std::clamp(-distance - border + 0.5f, 0.0f, 1.0f);
            if (inner > 0.0f) {
                std::uint8_t* p = image.at(x, y);
                // The fill replaces the colour channels only. The alpha left by the blend stays,
                // so a translucent fill is not counted twice; this works because edge and fill
                // have the same alpha.
                p[0] = static_cast<std::uint8_t>(std::lround(edge.red + (fill.red - edge.red) * inner));
                p[1] = static_cast<std::uint8_t>(std::lround(edge.green + (fill.green - edge.green) * inner));
                p[2] = static_cast<std::uint8_t>(std::lround(edge.blue + (fill.blue - edge.blue) * inner));
            }
        }
    }
    if (font) {
        const float luminance = 0.299f * fill.red + 0.587f * fill.green + 0.114f * fill.blue;
        const Colour text = luminance > 140.0f ? Colour{scaled(fill.red, 0.3f), scaled(fill.green, 0.3f),
                                                        scaled(fill.blue, 0.3f), 255}
                                               : Colour{255, 255, 255, 255};
        // Keeps the label clear of border and corners: a 100 by 100 box has inset 5 + 6 + 1 = 12,
        // leaving 76 by 76.
        const int inset = static_cast<int>(border + radius * 0.3f) + 1;
        font->drawCentred(image, entry.label, text, width - 2 * inset, height - 2 * inset);
    }
    return image;
}

RgbaImage drawSoftDot(const ImageEntry& entry) {
    const int width = entry.size.width;
    const int height = entry.size.height;
    RgbaImage image(width, height);
    const float radius = std::min(width, height) / 2.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float distance = std::hypot(x + 0.5f - width / 2.0f, y + 0.5f - height / 2.0f) / radius;
            if (distance >= 1.0f) continue;
            // Squaring makes the fade steep near the centre: halfway out only a quarter of the
            // strength is left.
            const float falloff = (1.0f - distance) * (1.0f - distance);
            image.blend(x, y, entry.colour, falloff);
        }
    }
    return image;
}

}  // namespace

Colour borderColourOf(Colour fill) {
    return {scaled(fill.red, 0.6f), scaled(fill.green, 0.6f), scaled(fill.blue, 0.6f), fill.alpha};
}

RgbaImage drawPlaceholder(const ImageEntry& entry, const LabelFont* font) {
    return entry.look == ImageLook::SoftDot ? drawSoftDot(entry) : drawLabelledShape(entry, font);
}

}  // namespace assets

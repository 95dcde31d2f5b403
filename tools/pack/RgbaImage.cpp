/*
 * Lays one colour over one pixel by source-over, ignoring positions outside the picture, so
 * callers can draw past the edges without checking.
 */
#include "tools/pack/RgbaImage.h"

#include <algorithm>
#include <cmath>

namespace assets {

void RgbaImage::blend(int x, int y, Colour colour, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const float sourceAlpha = std::clamp(coverage, 0.0f, 1.0f) * (colour.alpha / 255.0f);
    // Leaving here on zero alpha also keeps outAlpha above zero, which the division in mix relies
    // on when the target pixel is fully transparent.
    if (sourceAlpha <= 0.0f) return;
    std::uint8_t* p = at(x, y);
    const float targetAlpha = p[3] / 255.0f;
    const float outAlpha = sourceAlpha + targetAlpha * (1.0f - sourceAlpha);
    // Straight alpha: weigh each colour by its own alpha, then divide back out.
    const auto mix = [&](std::uint8_t source, std::uint8_t target) {
        const float value = (source * sourceAlpha + target * targetAlpha * (1.0f - sourceAlpha)) / outAlpha;
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
    };
    p[0] = mix(colour.red, p[0]);
    p[1] = mix(colour.green, p[1]);
    p[2] = mix(colour.blue, p[2]);
    p[3] = static_cast<std::uint8_t>(std::lround(outAlpha * 255.0f));
}

}  // namespace assets

/*
 * Makes new pictures from old ones and draws a scaled picture into a larger one. The resize runs
 * in two passes, horizontal then vertical, each fed by a weight table built once for its axis. A
 * placement computed by fitInside is handed to drawScaled, which resizes to it and blends the
 * result pixel by pixel. The recolouring functions copy the picture and rewrite each pixel from
 * its own brightness, and the rotation ends in the same crop that callers can use alone. Sources
 * are not modified; only the target of drawScaled is.
 */
#include "tools/pack/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {

namespace {

// Mitchell-Netravali with B = C = 1/3: sharp without visible ringing.
float cubic(float x) {
    // The curve is even, so only the distance counts. It gives 0.889 at 0, 0.056 at 1 and 0 from 2
    // on, and dips below zero between 1 and 2, which is why results can leave the 0..255 range.
    x = std::abs(x);
    constexpr float b = 1.0f / 3, c = 1.0f / 3;
    if (x < 1) return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
    if (x < 2) return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6;
    return 0;
}

// The source pixels that feed one target pixel along one axis: weights[k] belongs to position
// first + k. The position may lie outside the source, so users must clamp it.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Builds one Tap per target position. Halving 100 pixels to 50 gives widen 2 and support 4; target
// 0 is centred at 0.5 and reads sources -3 to 4, eight taps.
std::vector<Tap> tapsFor(int sourceSize, int targetSize) {
    const float scale = static_cast<float>(targetSize) / sourceSize;
    const float widen = std::max(1.0f, 1.0f / scale);
    const float support = 2.0f * widen;
    std::vector<Tap> taps(targetSize);
    for (int index = 0; index < targetSize; ++index) {
        // Pixel centres sit at half units, so the half is added before scaling and taken off
        // after; without it the picture would shift.
        const float centre = (index + 0.5f) / scale - 0.5f;
        Tap& tap = taps[index];
        tap.first = static_cast<int>(std::floor(centre - support)) + 1;
        const int last = static_cast<int>(std::ceil(centre + support)) - 1;
        float total = 0;
        for (int at = tap.first; at <= last; ++at) {
            const float weight = cubic((at - centre) / widen);
            tap.weights.push_back(weight);
            total += weight;
        }
        // Makes the weights sum to 1, so an area of one flat value keeps that value.
        for (float& weight : tap.weights) weight /= total;
    }
    return taps;
}

// Clamping comes before the cast because filter overshoot can be negative or above 255, which
// would not fit in a byte.
std::uint8_t byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

}  // namespace

// The source needs at least one pixel each way, since positions are clamped to 0..side - 1. Asking
// for the same size still softens slightly: each pass weighs a pixel 0.889 and its two neighbours
// 0.056 each.
RgbaImage resized(const RgbaImage& source, int width, int height) {
    const int sw = source.width, sh = source.height;
    std::vector<float> premultiplied(static_cast<std::size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const std::uint8_t* p = source.at(x, y);
            float* q = &premultiplied[(static_cast<std::size_t>(y) * sw + x) * 4];
            const float alpha = p[3] / 255.0f;
            for (int k = 0; k < 3; ++k) q[k] = p[k] * alpha;
            q[3] = p[3];
        }
    }
    const std::vector<Tap> across = tapsFor(sw, width);
    // Already at the target width but still at the source height; the second pass shrinks or
    // stretches it vertically.
    std::vector<float> rows(static_cast<std::size_t>(width) * sh * 4, 0.0f);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < width; ++x) {
            float* out = &rows[(static_cast<std::size_t>(y) * width + x) * 4];
            const Tap& tap = across[x];
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                // Taps beyond the border repeat the edge pixel, so an opaque edge stays opaque.
                const int from = std::clamp(tap.first + static_cast<int>(k), 0, sw - 1);
                const float* in = &premultiplied[(static_cast<std::size_t>(y) * sw + from) * 4];
                for (int c = 0; c < 4; ++c) out[c] += in[c] * tap.weights[k];
            }
        }
    }
    const std::vector<Tap> down = tapsFor(sh, height);
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[y];
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const int from = std::clamp(tap.first + static_cast<int>(k), 0, sh - 1);
                const float* in = &rows[(static_cast<std::size_t>(from) * width + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += in[c] * tap.weights[k];
            }
            std::uint8_t* p = image.at(x, y);
            // Alpha is limited before it divides the colours, so an overshoot past 255 does not
            // darken them.
            const float alpha = std::clamp(sum[3], 0.0f, 255.0f);
            p[3] = byte(alpha);
            // Below 0.5 the stored alpha rounds to 0, so the colour is set to black instead of
            // being divided by almost nothing. Otherwise a sum of 100 at alpha 127.5 gives back
            // 200.
            for (int c = 0; c < 3; ++c) p[c] = alpha < 0.5f ? 0 : byte(sum[c] * 255.0f / alpha);
        }
    }
    return image;
}

Placement fitInside(int sourceWidth, int sourceHeight, float boxLeft, float boxTop, float boxWidth, float boxHeight) {
    // The tighter side decides: 200 x 100 in a 100 x 100 box at the origin scales by 0.5 to 100 x
    // 50, with left 0 and top 25.
    const float scale = std::min(boxWidth / sourceWidth, boxHeight / sourceHeight);
    Placement placement;
    // At least one pixel each way, so a very thin picture does not vanish.
    placement.width = std::max(1, static_cast<int>(std::lround(sourceWidth * scale)));
    placement.height = std::max(1, static_cast<int>(std::lround(sourceHeight * scale)));
    placement.left = static_cast<int>(std::lround(boxLeft + (boxWidth - placement.width) / 2));
    placement.top = static_cast<int>(std::lround(boxTop + (boxHeight - placement.height) / 2));
    return placement;
}

void drawScaled(RgbaImage& target, const RgbaImage& source, Placement placement) {
    const RgbaImage scaled = resized(source, placement.width, placement.height);
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            const std::uint8_t* p = scaled.at(x, y);
            if (p[3] == 0) continue;
            // The placement may hang over the target's edge, because blend ignores pixels outside.
            target.blend(placement.left + x, placement.top + y, {p[0], p[1], p[2], p[3]}, 1.0f);
        }
    }
}

RgbaImage tinted(const RgbaImage& source, Colour colour) {
    RgbaImage image = source;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        std::uint8_t* p = &image.pixels[at];
        const float light = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
        // Mid greys take the colour itself; shadows darken it and highlights go towards white.
        const float shade = std::clamp(light * 1.5f, 0.0f, 1.0f);
        // Starts only above a brightness of 0.75, where shade has already reached 1, so between
        // 0.67 and 0.75 the plain colour appears. Pure white gets shine 0.625: a channel of 100
        // becomes 197.
        const float shine = std::clamp((light - 0.75f) * 2.5f, 0.0f, 1.0f);
        const std::uint8_t channels[3] = {colour.red, colour.green, colour.blue};
        for (int c = 0; c < 3; ++c) p[c] = byte((channels[c] * shade) * (1 - shine) + 255 * shine);
    }
    return image;
}

RgbaImage whitened(const RgbaImage& source) {
    RgbaImage image = source;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        std::uint8_t* p = &image.pixels[at];
        const float light = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
        // Squeezes brightness into the upper part of the range: black becomes 153 and white stays
        // 255.
        p[0] = p[1] = p[2] = byte(255 * (0.6f + 0.4f * light));
    }
    return image;
}

RgbaImage ghosted(const RgbaImage& source, Colour colour) {
    RgbaImage image = source;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        std::uint8_t* p = &image.pixels[at];
        const float light = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
        p[0] = byte(colour.red * (0.7f + 0.3f * light));
        p[1] = byte(colour.green * (0.7f + 0.3f * light));
        p[2] = byte(colour.blue * (0.7f + 0.3f * light));
        // The two alphas multiply, so soft edges stay soft: 200 under a colour alpha of 128
        // becomes 100.
        p[3] = byte(p[3] * colour.alpha / 255.0f);
    }
    return image;
}

RgbaImage mirrored(const RgbaImage& source) {
    RgbaImage image(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) std::copy_n(source.at(source.width - 1 - x, y), 4, image.at(x, y));
    }
    return image;
}

RgbaImage croppedToContent(const RgbaImage& image) {
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Nearly transparent pixels do not widen the box, though those inside it are copied
            // along.
            if (image.at(x, y)[3] < 8) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // right is still -1 when no pixel counted, and the picture is returned at its full size.
    if (right < left) return image;
    RgbaImage out(right - left + 1, bottom - top + 1);
    for (int y = 0; y < out.height; ++y) std::copy_n(image.at(left, top + y), out.width * 4, out.at(0, y));
    return out;
}

RgbaImage turned(const RgbaImage& source, float degrees) {
    const float angle = degrees * 3.14159265f / 180;
    const float c = std::cos(angle), s = std::sin(angle);
    // The diagonal plus a margin holds the picture at any angle: 30 x 40 needs 52.
    const int side = static_cast<int>(std::ceil(std::hypot(source.width, source.height))) + 2;
    RgbaImage image(side, side);
    const float half = side / 2.0f, sourceX = source.width / 2.0f, sourceY = source.height / 2.0f;
    // Bilinear taps in premultiplied alpha; the picture is scaled smoothly afterwards.
    const auto tap = [&](int x, int y, int channel) -> float {
        if (x < 0 || y < 0 || x >= source.width || y >= source.height) return 0;
        const std::uint8_t* p = source.at(x, y);
        return channel == 3 ? p[3] : p[channel] * (p[3] / 255.0f);
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
            // Screen y points down, so an anticlockwise turn maps back with the sine's sign flipped.
            const float u = c * dx - s * dy + sourceX - 0.5f, v = s * dx + c * dy + sourceY - 0.5f;
            // Rounds down rather than towards zero, so the fractions stay within 0..1 for
            // positions left of or above the source too.
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const float fu = u - u0, fv = v - v0;
            float sum[4];
            for (int k = 0; k < 4; ++k) {
                sum[k] = (tap(u0, v0, k) * (1 - fu) + tap(u0 + 1, v0, k) * fu) * (1 - fv) +
                         (tap(u0, v0 + 1, k) * (1 - fu) + tap(u0 + 1, v0 + 1, k) * fu) * fv;
            }
            std::uint8_t* p = image.at(x, y);
            p[3] = byte(sum[3]);
            for (int k = 0; k < 3; ++k) p[k] = sum[3] < 0.5f ? 0 : byte(sum[k] * 255.0f / sum[3]);
        }
    }
    return croppedToContent(image);
}

}  // namespace assets

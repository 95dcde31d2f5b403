#pragma once
// The per-row pixel loops behind the rasterizer: premultiplied source-over
// blending of image rows, solid colours and bilinear samples. Vector loops have a
// scalar twin (the ...Pixel and bilinearSample functions) that handles row tails
// and is the reference the vector code is tested against.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/Image.h"

namespace engine::blend {

// Rounds value / 255 to nearest, exactly, for value <= 255 * 255.
inline std::uint32_t divideBy255(std::uint32_t value) {
    value += 128;
    return (value + (value >> 8)) >> 8;
}

// The per-channel factors (0..255, 255 = unchanged) a premultiplied source is
// multiplied by before it is blended: tint times opacity for colour, opacity for alpha.
struct Modulation {
    std::uint8_t red = 255, green = 255, blue = 255, alpha = 255;

    static Modulation from(Color3B tint, std::uint8_t opacity);
    bool isIdentity() const { return red == 255 && green == 255 && blue == 255 && alpha == 255; }
};

// Where a bilinear row starts and how it moves, in 16.16 fixed point texel-centre
// space: (i << 16, j << 16) is the centre of texel (i, j).
struct SampleWalk {
    std::int32_t u = 0;
    std::int32_t v = 0;
    std::int32_t stepU = 0;
    std::int32_t stepV = 0;
};

// Largest image side the bilinear walk can address in 16.16.
constexpr int kMaxSampledSide = 32767;

// One destination column of a scaled but unturned quad: where its left texel sits
// in a source row (bytes) and its horizontal weights spread over a texel pair's
// channels, 256 - w four times then w four times, ready for a vector multiply.
// The right texel is always the next one, so a row is read without clamping.
struct ColumnTap {
    std::int32_t offset = 0;
    std::uint16_t weights[8] = {};
};

// Taps for count columns walking from u by stepU (16.16 texel-centre space),
// clamped to the edges exactly as bilinearSample clamps. sourceWidth must be at least 2.
void columnTaps(int sourceWidth, std::int32_t u, std::int32_t stepU, int count, ColumnTap* taps);
// The horizontal half of a bilinear sample for each tap, rounded to 8 bits as
// bilinearSample rounds it: out gets count RGBA pixels.
void resampleRow(std::uint8_t* out, const std::uint8_t* sourceRow, const ColumnTap* taps, int count);
// The vertical half: top and bottom (resampled rows) weighed by bottomWeight / 256,
// then modulated and blended source-over onto destination. Together with
// resampleRow this gives bilinearRow's pixels exactly.
void blendResampledRows(std::uint8_t* destination, const std::uint8_t* top, const std::uint8_t* bottom,
                        std::uint32_t bottomWeight, int count, Modulation modulation);

void premultiply(Color4B straight, std::uint8_t out[4]);

// Keeps to the loops every processor of the family has, so tests can check the
// processor-specific ones against them.
void usePortableLoopsOnly(bool portableOnly);

// destination = source + destination * (1 - source alpha), over count pixels.
void sourceOverRow(std::uint8_t* destination, const std::uint8_t* source, int count);
void sourceOverRowModulated(std::uint8_t* destination, const std::uint8_t* source, int count,
                            Modulation modulation);
void fillRow(std::uint8_t* destination, int count, const std::uint8_t premultipliedColour[4]);
// Samples source along the walk (clamped to its edges) and blends each sample.
void bilinearRow(std::uint8_t* destination, int count, const Image& source, SampleWalk walk,
                 Modulation modulation);

void sourceOverPixel(std::uint8_t* destination, const std::uint8_t source[4]);
void modulatePixel(const std::uint8_t source[4], Modulation modulation, std::uint8_t out[4]);
void bilinearSample(const Image& source, std::int32_t u, std::int32_t v, std::uint8_t out[4]);

}  // namespace engine::blend

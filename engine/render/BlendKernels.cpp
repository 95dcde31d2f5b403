/*
 * Composites rows of premultiplied four-byte pixels onto a destination: copied rows, solid fills
 * and bilinear samples walked in 16.16 fixed point. With SSE2 compiled in, a row function may
 * first hand its leading pixels to an AVX2 kernel, which reports how many it did, and the SSE2
 * loops or a padded last call do the rest; without SSE2 a scalar loop does the whole row. A row
 * may change path at any pixel, so the paths in this code share one rounding and saturation rule.
 * Scaled rows can also be drawn in two stages: columnTaps builds a table, resampleRow applies it
 * to a source row, and blendResampledRows mixes two such results onto the destination.
 */
#include "engine/render/BlendKernels.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/BlendKernelsAvx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blend {

namespace {
// Read with relaxed ordering because it only chooses between ways to compute a row; no other data
// is published through it.
std::atomic<bool> portableLoopsOnly{false};
}  // namespace

// Turns off only the AVX2 kernels; the SSE2 loops count as portable here and keep running. A row
// function that has already read the flag finishes on the path it chose.
void usePortableLoopsOnly(bool portableOnly) { portableLoopsOnly = portableOnly; }

// Colours are premultiplied, so fading must scale them along with alpha: red, green and blue get
// tint times opacity, alpha gets opacity alone. A tint of 128 at opacity 128 gives 16384 / 255,
// rounded to 64.
Modulation Modulation::from(Color3B tint, std::uint8_t opacity) {
    // One factor per channel, so a tinted, faded sprite costs one multiply a channel.
    return {static_cast<std::uint8_t>(divideBy255(tint.r * opacity)),
            static_cast<std::uint8_t>(divideBy255(tint.g * opacity)),
            static_cast<std::uint8_t>(divideBy255(tint.b * opacity)), opacity};
}

// Rounds to nearest, so red 200 at alpha 128 becomes 100. No colour channel can end up above
// alpha, which is what keeps the later source-over sum within 255.
void premultiply(Color4B straight, std::uint8_t out[4]) {
    out[0] = static_cast<std::uint8_t>(divideBy255(straight.r * straight.a));
    out[1] = static_cast<std::uint8_t>(divideBy255(straight.g * straight.a));
    out[2] = static_cast<std::uint8_t>(divideBy255(straight.b * straight.a));
    out[3] = straight.a;
}

// Computes source + destination * (255 - alpha) / 255 for alpha as well as colour. Source 100 with
// alpha 128 over 200 gives 100 + 100 = 200. An all-zero source leaves the destination unchanged
// and an opaque one replaces it, which is why the row loops may skip or copy such pixels.
void sourceOverPixel(std::uint8_t* destination, const std::uint8_t source[4]) {
    std::uint32_t inverseAlpha = 255u - source[3];
    for (int channel = 0; channel < 4; ++channel) {
        // Saturate: a source that is not validly premultiplied must not wrap around.
        std::uint32_t value = source[channel] + divideBy255(destination[channel] * inverseAlpha);
        destination[channel] = static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
    }
}

// Each output channel depends only on the same input channel, so source and out may be the same
// array; the bilinear code modulates its sample in place.
void modulatePixel(const std::uint8_t source[4], Modulation modulation, std::uint8_t out[4]) {
    out[0] = static_cast<std::uint8_t>(divideBy255(source[0] * modulation.red));
    out[1] = static_cast<std::uint8_t>(divideBy255(source[1] * modulation.green));
    out[2] = static_cast<std::uint8_t>(divideBy255(source[2] * modulation.blue));
    out[3] = static_cast<std::uint8_t>(divideBy255(source[3] * modulation.alpha));
}

namespace {

// Where the four texels of one bilinear sample are and how they are weighed.
struct TexelQuad {
    // These point into the source image's own pixels, so a quad is good only while that image
    // lives. In the last column or row the neighbour pointers repeat the near texel instead of
    // leaving the image.
    const std::uint8_t* topLeft;
    const std::uint8_t* topRight;
    const std::uint8_t* bottomLeft;
    const std::uint8_t* bottomRight;
    std::uint32_t weightX;  // 0..255, share of the right column in 1/256
    std::uint32_t weightY;  // share of the bottom row
};

// Turns a 16.16 position into texel pointers and weights. It keeps a raw pointer to the pixels, so
// it must not outlive the image, and the image must not be empty: a width of 0 would give a clamp
// range whose upper end lies below zero.
class TexelLocator {
public:
    explicit TexelLocator(const Image& source)
        : pixels_(source.pixels.data()),
          rowBytes_(static_cast<std::ptrdiff_t>(source.width) * 4),
          lastColumn_(source.width - 1),
          lastRow_(source.height - 1),
          maxU_(static_cast<std::int32_t>(lastColumn_) << 16),
          maxV_(static_cast<std::int32_t>(lastRow_) << 16) {}

    // Clamping the position (not the texel index) keeps the edge texel's colour
    // beyond the border, and leaves the neighbour with weight 0 at the far edge.
    TexelQuad locate(std::int32_t u, std::int32_t v) const {
        // With a width of 4, maxU_ is 3 << 16 = 196608. A position of 98304 (1.5) gives column 1
        // and weight 128, while 200000 is clamped to 196608, giving column 3 and weight 0.
        std::int32_t clampedU = std::clamp(u, 0, maxU_);
        std::int32_t clampedV = std::clamp(v, 0, maxV_);
        int column = clampedU >> 16;
        int row = clampedV >> 16;
        // A neighbour of weight 0 is still read by the sampler, so at the last column or row the
        // step must be zero to keep that read inside the image.
        std::ptrdiff_t nextColumnBytes = column < lastColumn_ ? 4 : 0;
        std::ptrdiff_t nextRowBytes = row < lastRow_ ? rowBytes_ : 0;
        const std::uint8_t* topLeft = pixels_ + row * rowBytes_ + column * 4;
        // Only the top eight of the sixteen fraction bits become a weight; the lower eight are
        // dropped, not rounded.
        return {topLeft,
                topLeft + nextColumnBytes,
                topLeft + nextRowBytes,
                topLeft + nextRowBytes + nextColumnBytes,
                static_cast<std::uint32_t>(clampedU >> 8) & 255u,
                static_cast<std::uint32_t>(clampedV >> 8) & 255u};
    }

private:
    const std::uint8_t* pixels_;
    std::ptrdiff_t rowBytes_;
    int lastColumn_;
    int lastRow_;
    // The position of the last texel in 16.16, so a side may be at most 32768 texels before the
    // shift leaves the 32-bit range.
    std::int32_t maxU_;
    std::int32_t maxV_;
};

// The scalar sample; the vector loop below must compute exactly this.
void sampleQuad(const TexelQuad& quad, std::uint8_t out[4]) {
    // The two weights of a direction add up to 256, not 255, so the division is a plain shift and
    // a flat area keeps its exact value.
    std::uint32_t rightWeight = quad.weightX;
    std::uint32_t leftWeight = 256 - rightWeight;
    std::uint32_t bottomWeight = quad.weightY;
    std::uint32_t topWeight = 256 - bottomWeight;
    for (int channel = 0; channel < 4; ++channel) {
        // Rounds back to 8 bits here and again after the vertical step. The vector loops round at
        // the same two places, so merging them into one would change bytes. For 10 and 20 with
        // right weight 64: (1920 + 1280 + 128) >> 8 = 13.
        std::uint32_t top = (quad.topLeft[channel] * leftWeight + quad.topRight[channel] * rightWeight + 128) >> 8;
        std::uint32_t bottom =
            (quad.bottomLeft[channel] * leftWeight + quad.bottomRight[channel] * rightWeight + 128) >> 8;
        out[channel] = static_cast<std::uint8_t>((top * topWeight + bottom * bottomWeight + 128) >> 8);
    }
}

// Modulates after interpolating, as the pair loops do, since these two rounded steps do not
// commute. The SSE2 runs use this for the odd pixel at their end.
void bilinearPixel(std::uint8_t* destination, const TexelQuad& quad, Modulation modulation, bool modulate) {
    std::uint8_t sample[4];
    sampleQuad(quad, sample);
    if (modulate) modulatePixel(sample, modulation, sample);
    sourceOverPixel(destination, sample);
}

#if defined(__SSE2__)

// (value + 128) * 257 >> 16 rounds exactly like divideBy255 over its whole range.
inline __m128i divideBy255Lanes(__m128i value) {
    // The largest product, 255 * 255 = 65025, plus 128 is 65153 and still fits an unsigned 16-bit
    // lane. The high multiply must be the unsigned one, because lanes above 32767 would read as
    // negative in the signed form.
    return _mm_mulhi_epu16(_mm_add_epi16(value, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Reads exactly four bytes at any alignment; memcpy avoids reading the byte array through an
// integer pointer. The other lanes are zero.
inline __m128i loadPixel(const std::uint8_t* pixel) {
    std::int32_t bits;
    std::memcpy(&bits, pixel, 4);
    return _mm_cvtsi32_si128(bits);
}

// Two pixels widened to 16 bits a channel.
inline __m128i widenPair(const std::uint8_t* first, const std::uint8_t* second) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(loadPixel(first), loadPixel(second)), _mm_setzero_si128());
}

// destination16 * (255 - alpha) / 255 + source16, where source16 holds pixels
// widened to 16-bit lanes and inverseAlpha16 the matching 255 - alpha.
inline __m128i blendWide(__m128i source16, __m128i destination16, __m128i inverseAlpha16) {
    // For a source that is not validly premultiplied a lane can reach 510. That fits in 16 bits,
    // and the saturating pack in blendSamplePair then cuts it to 255 as sourceOverPixel does.
    return _mm_add_epi16(source16, divideBy255Lanes(_mm_mullo_epi16(destination16, inverseAlpha16)));
}

// For four pixels, 255 - alpha repeated over each pixel's four 16-bit lanes,
// split into the first two pixels (low) and the last two (high).
inline void inverseAlphaLanes(__m128i source, __m128i& low, __m128i& high) {
    // Alpha is the top byte of each little-endian pixel. An alpha of 64 becomes 0x00400040, the
    // subtraction makes both halves 191, and unpacking the vector with itself repeats that pair to
    // fill the pixel's four lanes.
    __m128i alpha = _mm_srli_epi32(source, 24);
    __m128i alphaPairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alphaPairs);
    low = _mm_unpacklo_epi32(inverse, inverse);
    high = _mm_unpackhi_epi32(inverse, inverse);
}

// Both scaled halves are at most 255, so the pack loses nothing. The clamp happens in the
// saturating byte add, which matches the minimum taken in sourceOverPixel.
inline __m128i blendFour(__m128i source, __m128i destination) {
    __m128i zero = _mm_setzero_si128();
    __m128i inverseLow, inverseHigh;
    inverseAlphaLanes(source, inverseLow, inverseHigh);
    __m128i low = divideBy255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(destination, zero), inverseLow));
    __m128i high = divideBy255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(destination, zero), inverseHigh));
    return _mm_adds_epu8(source, _mm_packus_epi16(low, high));
}

// Four premultiplied pixels over the destination: a clear group is skipped and an
// opaque one stored, which is what most sprite pixels are.
inline void sourceOverFour(std::uint8_t* destination, __m128i pixels) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Tests the whole pixel, not just alpha: a pixel with alpha 0 but some colour still adds light
    // to the destination and must not be skipped.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, _mm_setzero_si128())) == 0xFFFF) return;
    auto* target = reinterpret_cast<__m128i*>(destination);
    // All four pixels must be opaque to take the store. A mixed group goes through blendFour,
    // which gives the right result for every alpha, so the tests only save work.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, alphaMask), alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(target, pixels);
        return;
    }
    _mm_storeu_si128(target, blendFour(pixels, _mm_loadu_si128(target)));
}

// factors16 holds red, green, blue, alpha twice over, so the same vector serves the low and the
// high pair of pixels.
inline __m128i modulateFour(__m128i source, __m128i factors16) {
    __m128i zero = _mm_setzero_si128();
    __m128i low = divideBy255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), factors16));
    __m128i high = divideBy255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), factors16));
    return _mm_packus_epi16(low, high);
}

// The setr form puts its first argument in the lowest lane, matching the byte order of a widened
// pixel.
inline __m128i modulationLanes(Modulation modulation) {
    return _mm_setr_epi16(modulation.red, modulation.green, modulation.blue, modulation.alpha, modulation.red,
                          modulation.green, modulation.blue, modulation.alpha);
}

// Opaque runs are plain copies and transparent runs are skipped, which is what
// most sprite pixels are.
template <bool Modulate>
void sourceOverRowVector(std::uint8_t* destination, const std::uint8_t* source, int count, Modulation modulation) {
    const __m128i factors = modulationLanes(modulation);
    int index = 0;
    for (; index + 4 <= count; index += 4) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + index * 4));
        // Modulation comes before the clear and opaque tests, so an opaque sprite drawn at half
        // opacity is blended and not stored.
        if constexpr (Modulate) pixels = modulateFour(pixels, factors);
        sourceOverFour(destination + index * 4, pixels);
    }
    // The last one to three pixels go one at a time, so nothing beyond count is read or written.
    for (; index < count; ++index) {
        if constexpr (Modulate) {
            std::uint8_t modulated[4];
            modulatePixel(source + index * 4, modulation, modulated);
            sourceOverPixel(destination + index * 4, modulated);
        } else {
            sourceOverPixel(destination + index * 4, source + index * 4);
        }
    }
}

// Horizontal weights of one sample widened for a [left, right] texel pair:
// 256 - weight in the first four lanes, weight in the last four.
inline __m128i pairWeights(std::uint32_t weight) {
    // The left share can be 256, which needs a 16-bit lane. A weight of 64 packs 192 and 64 side
    // by side; the first unpack doubles each and the second makes four of each.
    __m128i both = _mm_cvtsi32_si128(static_cast<int>((256 - weight) | (weight << 16)));
    both = _mm_unpacklo_epi16(both, both);
    return _mm_unpacklo_epi32(both, both);
}

// One weight per pixel for two pixels: the first in lanes 0..3, the second in 4..7.
inline __m128i splitWeights(std::uint32_t first, std::uint32_t second) {
    __m128i both = _mm_cvtsi32_si128(static_cast<int>(first | (second << 16)));
    both = _mm_unpacklo_epi16(both, both);
    return _mm_unpacklo_epi32(both, both);
}

// Blends two samples (16-bit lanes) onto two destination pixels.
template <bool Modulate>
inline void blendSamplePair(std::uint8_t* destination, __m128i sample, __m128i factors) {
    // Sample lanes are at most 255 here, so the product stays within the range divideBy255Lanes
    // handles. Scaling before alpha is picked out makes a faded sample cover less of the
    // background.
    if constexpr (Modulate) sample = divideBy255Lanes(_mm_mullo_epi16(sample, factors));
    // The selector 0xFF copies lane 3 of each half, the pixel's alpha, over that pixel's four
    // lanes.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sample, 0xFF), 0xFF);
    __m128i* target = reinterpret_cast<__m128i*>(destination);
    __m128i background = _mm_unpacklo_epi8(_mm_loadl_epi64(target), _mm_setzero_si128());
    __m128i blended = blendWide(sample, background, _mm_sub_epi16(_mm_set1_epi16(255), alpha));
    // Only the low eight bytes are stored, as only eight were loaded, so the pixel after the pair
    // is not touched.
    _mm_storel_epi64(target, _mm_packus_epi16(blended, blended));
}

// Samples whose four texels all lie inside the image: no clamping, and each
// texel pair of a row comes in one 8-byte load.
template <bool Modulate>
void bilinearInteriorRun(std::uint8_t* destination, int count, const Image& source, std::int32_t u,
                         std::int32_t v, std::int32_t stepU, std::int32_t stepV, Modulation modulation) {
    // Nothing is checked here: every one of the count positions must lie in a column with a right
    // neighbour and in a row with one below. bilinearRowSplit cuts the row so that this holds.
    const std::uint8_t* pixels = source.pixels.data();
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(source.width) * 4;
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i factors = modulationLanes(modulation);
    int index = 0;
    for (; index + 2 <= count; index += 2) {
        std::int32_t secondU = u + stepU;
        std::int32_t secondV = v + stepV;
        // Pointing at the left texel is enough: the eight bytes loaded from here hold it and its
        // right neighbour, and adding rowBytes gives the pair below.
        const std::uint8_t* first = pixels + (v >> 16) * rowBytes + (u >> 16) * 4;
        const std::uint8_t* second = pixels + (secondV >> 16) * rowBytes + (secondU >> 16) * 4;
        __m128i firstWeights = pairWeights((static_cast<std::uint32_t>(u) >> 8) & 255u);
        __m128i secondWeights = pairWeights((static_cast<std::uint32_t>(secondU) >> 8) & 255u);
        __m128i bottomWeight = splitWeights((static_cast<std::uint32_t>(v) >> 8) & 255u,
                                            (static_cast<std::uint32_t>(secondV) >> 8) & 255u);
        u += 2 * stepU;
        v += 2 * stepV;

        auto horizontal = [&](const std::uint8_t* firstPair, const std::uint8_t* secondPair) {
            __m128i a = _mm_mullo_epi16(
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(firstPair)), zero), firstWeights);
            __m128i b = _mm_mullo_epi16(
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(secondPair)), zero),
                secondWeights);
            // Each product holds a left texel in its low half and a right one in its high half.
            // Regrouping puts the left parts of both samples in one vector and the right parts in
            // the other, so one add finishes two samples. The sum plus 128 is at most 65408, above
            // the signed range, hence the logical shift.
            __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
            return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        };
        __m128i top = horizontal(first, second);
        __m128i bottom = horizontal(first + rowBytes, second + rowBytes);
        // Here the lanes hold two whole pixels, so the vertical weight is laid out per pixel,
        // unlike the left and right halves of the horizontal weights.
        __m128i sample = _mm_add_epi16(_mm_mullo_epi16(top, _mm_sub_epi16(full, bottomWeight)),
                                       _mm_mullo_epi16(bottom, bottomWeight));
        sample = _mm_srli_epi16(_mm_add_epi16(sample, half), 8);
        blendSamplePair<Modulate>(destination + index * 4, sample, factors);
    }
    // An odd count leaves one sample. It is still an interior one, so the locator's clamping
    // changes nothing and the result is what the pair loop would give.
    if (index < count) {
        bilinearPixel(destination + index * 4, TexelLocator(source).locate(u, v), modulation, Modulate);
    }
}

// Handles positions anywhere, inside the image or out. Texels are loaded one by one because at an
// edge the right neighbour may be the same texel, not the next four bytes. A count of 0 does
// nothing, so bilinearRowSplit can call it for an edge that does not exist.
template <bool Modulate>
void bilinearClampedRun(std::uint8_t* destination, int count, const Image& source, SampleWalk walk,
                       Modulation modulation) {
    const TexelLocator locator(source);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i factors = modulationLanes(modulation);
    std::int32_t u = walk.u;
    std::int32_t v = walk.v;
    int index = 0;
    for (; index + 2 <= count; index += 2) {
        TexelQuad first = locator.locate(u, v);
        TexelQuad second = locator.locate(u + walk.stepU, v + walk.stepV);
        u += 2 * walk.stepU;
        v += 2 * walk.stepV;

        // Packs the weights as x1, x2, y1, y2. Doubling each lane and then each pair yields four
        // x1 and four x2 in the low unpack, four y1 and four y2 in the high one.
        __m128i weights = _mm_unpacklo_epi32(
            _mm_cvtsi32_si128(static_cast<int>(first.weightX | (second.weightX << 16))),
            _mm_cvtsi32_si128(static_cast<int>(first.weightY | (second.weightY << 16))));
        weights = _mm_unpacklo_epi16(weights, weights);
        __m128i rightWeight = _mm_unpacklo_epi32(weights, weights);
        __m128i bottomWeight = _mm_unpackhi_epi32(weights, weights);
        __m128i leftWeight = _mm_sub_epi16(full, rightWeight);
        __m128i topWeight = _mm_sub_epi16(full, bottomWeight);

        // Both samples' left texels share one vector and their right texels another, so each sum
        // already holds two finished pixels and no regrouping is needed.
        __m128i top = _mm_add_epi16(_mm_mullo_epi16(widenPair(first.topLeft, second.topLeft), leftWeight),
                                    _mm_mullo_epi16(widenPair(first.topRight, second.topRight), rightWeight));
        top = _mm_srli_epi16(_mm_add_epi16(top, half), 8);
        __m128i bottom =
            _mm_add_epi16(_mm_mullo_epi16(widenPair(first.bottomLeft, second.bottomLeft), leftWeight),
                          _mm_mullo_epi16(widenPair(first.bottomRight, second.bottomRight), rightWeight));
        bottom = _mm_srli_epi16(_mm_add_epi16(bottom, half), 8);
        __m128i sample = _mm_add_epi16(_mm_mullo_epi16(top, topWeight), _mm_mullo_epi16(bottom, bottomWeight));
        sample = _mm_srli_epi16(_mm_add_epi16(sample, half), 8);
        blendSamplePair<Modulate>(destination + index * 4, sample, factors);
    }
    if (index < count) bilinearPixel(destination + index * 4, locator.locate(u, v), modulation, Modulate);
}

// Narrows [first, end) to the steps i where 0 <= start + i * step < limit.
void narrowToInterior(std::int64_t start, std::int64_t step, std::int64_t limit, std::int64_t& first,
                      std::int64_t& end) {
    // C++ division truncates toward zero, which would be one too high for negative numerators: -7
    // / 2 gives -3, and the correction makes it -4. It relies on a positive divisor, which is why
    // falling steps are negated before the call.
    auto floorDivide = [](std::int64_t numerator, std::int64_t divisor) {
        std::int64_t quotient = numerator / divisor;
        return (numerator % divisor != 0 && numerator < 0) ? quotient - 1 : quotient;
    };
    auto ceilDivide = [&](std::int64_t numerator, std::int64_t divisor) {
        return -floorDivide(-numerator, divisor);
    };
    // The largest allowed position, inclusive. It is negative when the source has a single column
    // or row: no sample then has a neighbour, so the range becomes empty.
    std::int64_t last = limit - 1;
    if (last < 0) {
        end = first;
    } else if (step == 0) {
        // A position that does not move is either inside for every step, leaving the range as it
        // was, or outside for every step.
        if (start < 0 || start > last) end = first;
    } else if (step > 0) {
        // From -100 in steps of 40 with limit 200, first is ceil(100 / 40) = 3, at position 20,
        // and end is floor(299 / 40) + 1 = 8, since step 7 is at 180 and step 8 at 220.
        first = std::max(first, ceilDivide(-start, step));
        end = std::min(end, floorDivide(last - start, step) + 1);
    } else {
        // The roles swap for a falling walk: it enters at the upper limit and leaves below zero.
        // From 100 in steps of -30 with limit 80, first is 1 (position 70) and end is 4, as step 3
        // is at 10 and step 4 at -20.
        first = std::max(first, ceilDivide(start - last, -step));
        end = std::min(end, floorDivide(start, -step) + 1);
    }
}

// Edge samples need clamping, the (usually much longer) middle does not.
template <bool Modulate>
void bilinearRowSplit(std::uint8_t* destination, int count, const Image& source, SampleWalk walk,
                      Modulation modulation) {
    std::int64_t first = 0;
    std::int64_t end = count;
    // The limits leave out the last column and row, whose texels have no right or lower neighbour
    // to load. Both calls narrow the same range, so what remains is interior in both directions;
    // first may pass end, which also means empty.
    narrowToInterior(walk.u, walk.stepU, static_cast<std::int64_t>(source.width - 1) << 16, first, end);
    narrowToInterior(walk.v, walk.stepV, static_cast<std::int64_t>(source.height - 1) << 16, first, end);
    if (first >= end) {
        bilinearClampedRun<Modulate>(destination, count, source, walk, modulation);
        return;
    }
    // Multiplies in 64 bits, so the product cannot overflow before the start is added. Each piece
    // of the row begins at exactly the position that stepping there pixel by pixel would reach.
    auto walkFrom = [&](std::int64_t index) {
        return SampleWalk{static_cast<std::int32_t>(walk.u + index * walk.stepU),
                          static_cast<std::int32_t>(walk.v + index * walk.stepV), walk.stepU, walk.stepV};
    };
    bilinearClampedRun<Modulate>(destination, static_cast<int>(first), source, walk, modulation);
    int middleCount = static_cast<int>(end - first);
    int wideDone = 0;
    // Below this size every byte offset into the source fits a signed 32-bit integer. Larger
    // images stay on the SSE2 run, which uses pointer-sized offsets.
    bool fitsOffsets = source.pixels.size() < (std::size_t{1} << 31);
    if (fitsOffsets && !portableLoopsOnly.load(std::memory_order_relaxed) && avx2::available()) {
        wideDone = avx2::bilinearInteriorRun(destination + first * 4, middleCount, source, walkFrom(first), modulation);
    }
    // The wide run may stop short or not run at all, leaving wideDone at 0. The SSE2 run resumes
    // at the first pixel not yet drawn, since blending one twice would change it.
    SampleWalk rest = walkFrom(first + wideDone);
    bilinearInteriorRun<Modulate>(destination + (first + wideDone) * 4, middleCount - wideDone, source, rest.u,
                                  rest.v, walk.stepU, walk.stepV, modulation);
    bilinearClampedRun<Modulate>(destination + end * 4, static_cast<int>(count - end), source, walkFrom(end),
                                 modulation);
}

// Two taps' horizontal blends at a time; see resampleRow.
void resampleRowVector(std::uint8_t* out, const std::uint8_t* sourceRow, const ColumnTap* taps, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    // Loads all eight weights at once: four copies for the left texel, then four for the right, in
    // the layout columnTaps writes.
    auto spread = [](const ColumnTap& tap) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(tap.weights)); };
    int index = 0;
    for (; index + 2 <= count; index += 2) {
        const ColumnTap& first = taps[index];
        const ColumnTap& second = taps[index + 1];
        __m128i a = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sourceRow + first.offset)), zero),
            spread(first));
        __m128i b = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sourceRow + second.offset)), zero),
            spread(second));
        __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + index * 4), _mm_packus_epi16(sum, sum));
    }
    if (index < count) {
        const ColumnTap& tap = taps[index];
        // Each side's four weights are equal, so the first of each group stands for the rest.
        std::uint32_t left = tap.weights[0], right = tap.weights[4];
        for (int channel = 0; channel < 4; ++channel) {
            out[index * 4 + channel] = static_cast<std::uint8_t>(
                (sourceRow[tap.offset + channel] * left + sourceRow[tap.offset + 4 + channel] * right + 128) >> 8);
        }
    }
}

// Four pixels a step; clear groups are skipped and opaque unmodulated ones stored,
// as in sourceOverRowVector.
template <bool Modulate>
void blendResampledRowsVector(std::uint8_t* destination, const std::uint8_t* top, const std::uint8_t* bottom,
                              std::uint32_t bottomWeight, int count, Modulation modulation) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    // One weight serves the whole row, as all its pixels lie at the same height between the two
    // source rows. A weight of 0 does not arrive here, because blendResampledRows deals with it
    // first.
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(bottomWeight));
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(256 - bottomWeight));
    const __m128i factors = modulationLanes(modulation);
    auto weigh = [&](__m128i upper, __m128i lower) {
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(upper, upperWeight), _mm_mullo_epi16(lower, lowerWeight));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    int index = 0;
    for (; index + 4 <= count; index += 4) {
        __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + index * 4));
        __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + index * 4));
        // The rounded averages are at most 255, so this pack is exact and the result can go
        // through the same byte-wise steps as an unscaled row.
        __m128i pixels = _mm_packus_epi16(weigh(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero)),
                                          weigh(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero)));
        if constexpr (Modulate) pixels = modulateFour(pixels, factors);
        sourceOverFour(destination + index * 4, pixels);
    }
    for (; index < count; ++index) {
        std::uint8_t sample[4];
        for (int channel = 0; channel < 4; ++channel) {
            sample[channel] = static_cast<std::uint8_t>(
                (top[index * 4 + channel] * (256 - bottomWeight) + bottom[index * 4 + channel] * bottomWeight + 128) >>
                8);
        }
        if constexpr (Modulate) modulatePixel(sample, modulation, sample);
        sourceOverPixel(destination + index * 4, sample);
    }
}

#endif  // __SSE2__

}  // namespace

void sourceOverRow(std::uint8_t* destination, const std::uint8_t* source, int count) {
#if defined(__SSE2__)
    int done = 0;
    // The wide kernel returns how many leading pixels it finished; the SSE2 loop carries on from
    // there, or does the whole row when done stays 0.
    if (!portableLoopsOnly.load(std::memory_order_relaxed) && avx2::available())
        done = avx2::sourceOverRow(destination, source, count, Modulation{});
    sourceOverRowVector<false>(destination + done * 4, source + done * 4, count - done, Modulation{});
#else
    for (int index = 0; index < count; ++index) {
        const std::uint8_t* pixel = source + index * 4;
        // Opaque pixels are copied without reading the destination. The skip below requires all
        // four channels to be zero, as in sourceOverFour.
        if (pixel[3] == 255) {
            std::memcpy(destination + index * 4, pixel, 4);
        } else if (pixel[3] != 0 || pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
            sourceOverPixel(destination + index * 4, pixel);
        }
    }
#endif
}

void sourceOverRowModulated(std::uint8_t* destination, const std::uint8_t* source, int count,
                            Modulation modulation) {
#if defined(__SSE2__)
    int done = 0;
    if (!portableLoopsOnly.load(std::memory_order_relaxed) && avx2::available())
        done = avx2::sourceOverRow(destination, source, count, modulation);
    sourceOverRowVector<true>(destination + done * 4, source + done * 4, count - done, modulation);
#else
    // There is no opaque shortcut on the source pixel here, because its alpha is known only after
    // modulation.
    for (int index = 0; index < count; ++index) {
        std::uint8_t modulated[4];
        modulatePixel(source + index * 4, modulation, modulated);
        sourceOverPixel(destination + index * 4, modulated);
    }
#endif
}

void fillRow(std::uint8_t* destination, int count, const std::uint8_t premultipliedColour[4]) {
    // A single colour fills the row, so its opacity is settled once up front. The colour must
    // already be premultiplied, as premultiply leaves it.
    if (premultipliedColour[3] == 255) {
        for (int index = 0; index < count; ++index) std::memcpy(destination + index * 4, premultipliedColour, 4);
        return;
    }
    int index = 0;
#if defined(__SSE2__)
    std::int32_t bits;
    std::memcpy(&bits, premultipliedColour, 4);
    const __m128i colour = _mm_set1_epi32(bits);
    for (; index + 4 <= count; index += 4) {
        auto* target = reinterpret_cast<__m128i*>(destination + index * 4);
        _mm_storeu_si128(target, blendFour(colour, _mm_loadu_si128(target)));
    }
#endif
    // Finishes the up to three pixels left by the vector loop, or the whole row when SSE2 is not
    // compiled in.
    for (; index < count; ++index) sourceOverPixel(destination + index * 4, premultipliedColour);
}

void bilinearRow(std::uint8_t* destination, int count, const Image& source, SampleWalk walk,
                 Modulation modulation) {
    // Must come before any locator is built, since its clamp range needs at least one texel.
    if (source.empty() || count <= 0) return;
#if defined(__SSE2__)
    // Choosing the template here, once per row, keeps the test out of the pixel loops.
    if (modulation.isIdentity()) {
        bilinearRowSplit<false>(destination, count, source, walk, modulation);
    } else {
        bilinearRowSplit<true>(destination, count, source, walk, modulation);
    }
#else
    const TexelLocator locator(source);
    bool modulate = !modulation.isIdentity();
    for (int index = 0; index < count; ++index) {
        bilinearPixel(destination + index * 4, locator.locate(walk.u, walk.v), modulation, modulate);
        walk.u += walk.stepU;
        walk.v += walk.stepV;
    }
#endif
}

// The table depends only on the horizontal walk, so it can be used for every source row drawn with
// the same u and stepU. The source must be at least two columns wide, because each tap names a
// pair of neighbouring texels.
void columnTaps(int sourceWidth, std::int32_t u, std::int32_t stepU, int count, ColumnTap* taps) {
    const int lastColumn = sourceWidth - 1;
    const std::int32_t maxU = static_cast<std::int32_t>(lastColumn) << 16;
    for (int index = 0; index < count; ++index) {
        // The same wrapping 32-bit walk bilinearRow takes.
        std::int32_t position = static_cast<std::int32_t>(static_cast<std::uint32_t>(u) +
                                                          static_cast<std::uint32_t>(index) *
                                                              static_cast<std::uint32_t>(stepU));
        // For a source 4 wide, position 98304 (1.5) gives column 1 and weight 128, so the tap has
        // offset 4 and 128 on each side.
        std::int32_t clamped = std::clamp(position, 0, maxU);
        int column = clamped >> 16;
        std::uint32_t weight = (static_cast<std::uint32_t>(clamped) >> 8) & 255u;
        // On the last column the weight is 0: take the pair that ends there, all on its right.
        if (column == lastColumn) {
            // With 4 columns, a position clamped to column 3 becomes the pair 2 and 3 with weights
            // 0 and 256. The result is texel 3 exactly, and the eight-byte load at offset 8 ends
            // with the row.
            column = lastColumn - 1;
            weight = 256;
        }
        ColumnTap& tap = taps[index];
        tap.offset = column * 4;
        std::fill_n(tap.weights, 4, static_cast<std::uint16_t>(256 - weight));
        std::fill_n(tap.weights + 4, 4, static_cast<std::uint16_t>(weight));
    }
}

// The horizontal stage only: out is overwritten with count resampled pixels and nothing is blended
// yet. The offsets in taps must belong to a row as wide as sourceRow.
void resampleRow(std::uint8_t* out, const std::uint8_t* sourceRow, const ColumnTap* taps, int count) {
    if (count <= 0) return;
#if defined(__SSE2__)
    if (!portableLoopsOnly.load(std::memory_order_relaxed) && avx2::available()) {
        int done = avx2::resampleRow(out, sourceRow, taps, count);
        if (done < count) {
            // The last few columns through the same loop, padded with copies of a real tap.
            ColumnTap paddedTaps[4];
            std::uint8_t paddedOut[16];
            // With 10 columns and 8 done, the four taps are 8, 9, 9, 9. Repeating a real tap keeps
            // the padding's reads inside the row. This needs the wide loop to leave at most four
            // columns.
            for (int index = 0; index < 4; ++index) paddedTaps[index] = taps[std::min(done + index, count - 1)];
            avx2::resampleRow(paddedOut, sourceRow, paddedTaps, 4);
            // Copies only the columns that were asked for; the scratch buffer takes the padding's
            // output so that it never reaches memory beyond out.
            std::memcpy(out + done * 4, paddedOut, static_cast<std::size_t>(count - done) * 4);
        }
        return;
    }
    resampleRowVector(out, sourceRow, taps, count);
#else
    for (int index = 0; index < count; ++index) {
        const ColumnTap& tap = taps[index];
        std::uint32_t left = tap.weights[0], right = tap.weights[4];
        for (int channel = 0; channel < 4; ++channel) {
            out[index * 4 + channel] = static_cast<std::uint8_t>(
                (sourceRow[tap.offset + channel] * left + sourceRow[tap.offset + 4 + channel] * right + 128) >> 8);
        }
    }
#endif
}

// The vertical stage. Together with resampleRow it rounds at the same points as sampleQuad,
// horizontally first and then vertically. bottomWeight is the lower row's share in 1/256.
void blendResampledRows(std::uint8_t* destination, const std::uint8_t* top, const std::uint8_t* bottom,
                        std::uint32_t bottomWeight, int count, Modulation modulation) {
    if (count <= 0) return;
    // On a texel row the sample is the upper row itself.
    if (bottomWeight == 0) {
        // Exact, not an approximation: (top * 256 + 128) >> 8 is top. The lower row is not read on
        // this path, and the plain row functions add their copy and skip shortcuts.
        if (modulation.isIdentity()) {
            sourceOverRow(destination, top, count);
        } else {
            sourceOverRowModulated(destination, top, count, modulation);
        }
        return;
    }
#if defined(__SSE2__)
    if (!portableLoopsOnly.load(std::memory_order_relaxed) && avx2::available()) {
        int done = avx2::blendResampledRows(destination, top, bottom, bottomWeight, count, modulation);
        if (done < count) {
            // The last few pixels through the same loop: clear padding leaves its pixels as they are.
            std::size_t bytes = static_cast<std::size_t>(count - done) * 4;
            // The wide call covers eight pixels, 32 bytes, so the tail must be no longer than
            // that. The zero fill matters: a clear sample over a clear destination stays clear and
            // reads nothing past the real rows.
            std::uint8_t paddedTop[32] = {}, paddedBottom[32] = {}, paddedDestination[32] = {};
            std::memcpy(paddedTop, top + done * 4, bytes);
            std::memcpy(paddedBottom, bottom + done * 4, bytes);
            // The destination tail is copied in as well, because blending needs the pixels already
            // there; only those bytes are copied back.
            std::memcpy(paddedDestination, destination + done * 4, bytes);
            avx2::blendResampledRows(paddedDestination, paddedTop, paddedBottom, bottomWeight, 8, modulation);
            std::memcpy(destination + done * 4, paddedDestination, bytes);
        }
        return;
    }
    if (modulation.isIdentity()) {
        blendResampledRowsVector<false>(destination, top, bottom, bottomWeight, count, modulation);
    } else {
        blendResampledRowsVector<true>(destination, top, bottom, bottomWeight, count, modulation);
    }
#else
    bool modulate = !modulation.isIdentity();
    for (int index = 0; index < count; ++index) {
        std::uint8_t sample[4];
        for (int channel = 0; channel < 4; ++channel) {
            sample[channel] = static_cast<std::uint8_t>(
                (top[index * 4 + channel] * (256 - bottomWeight) + bottom[index * 4 + channel] * bottomWeight + 128) >>
                8);
        }
        if (modulate) modulatePixel(sample, modulation, sample);
        sourceOverPixel(destination + index * 4, sample);
    }
#endif
}

// Fetches one sample without blending or modulation. Positions outside the image take the nearest
// edge colour, and an empty image gives a clear pixel.
void bilinearSample(const Image& source, std::int32_t u, std::int32_t v, std::uint8_t out[4]) {
    if (source.empty()) {
        std::memset(out, 0, 4);
        return;
    }
    sampleQuad(TexelLocator(source).locate(u, v), out);
}

}  // namespace engine::blend

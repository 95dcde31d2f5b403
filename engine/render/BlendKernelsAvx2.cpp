/*
 * Runs the long middle of image rows through AVX2 vectors: bilinear sampling, row resampling and
 * premultiplied source-over blending. Each entry point works in whole groups of four or eight
 * pixels and returns how many leading pixels it finished, so the caller still owes the remaining
 * tail. Scaled sampling can go through bilinearInteriorRun in one pass, or be split into
 * resampleRow for the horizontal half and blendResampledRows for the vertical half, modulation and
 * blend. Where a Modulation is taken, an identity one selects a template instance without the
 * multiply. available() has to be true before the vector versions run; on other targets stubs
 * finish no pixels.
 */
#include "engine/render/BlendKernelsAvx2.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Both the per-function target attribute and __builtin_cpu_supports are GNU extensions, which is
// why the compiler is tested as well as the processor family.
#define ENGINE_HAS_AVX2_KERNELS 1
#include <immintrin.h>
#endif

namespace engine::blend::avx2 {

#if defined(ENGINE_HAS_AVX2_KERNELS)

// Enables AVX2 for one function at a time, so the rest of the program can be built for a baseline
// processor and still start on one without AVX2.
#define ENGINE_AVX2 __attribute__((target("avx2")))
// Helpers are forced into their callers, which must carry the avx2 target themselves: the compiler
// refuses to inline across mismatched targets.
#define ENGINE_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace {

// Vector form of divideBy255 for unsigned 16-bit lanes. Taking the high half of (value + 128) *
// 257 equals the scalar's two shifts. Lanes may hold at most 255 * 255, so adding 128 cannot wrap:
// 20000 becomes 20128 * 257 >> 16 = 78, and 20000 / 255 is 78.4.
ENGINE_AVX2_INLINE __m256i divideBy255Lanes(__m256i value) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(value, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// The [left, right] texel pairs at two places, widened: first in the low 128-bit lane.
ENGINE_AVX2_INLINE __m256i widenTexelPairs(const std::uint8_t* first, const std::uint8_t* second) {
    // Each load takes eight bytes, the texel and its right neighbour, so neither pointer may be at
    // the last texel of the buffer. memcpy makes the unaligned read legal.
    long long firstBits, secondBits;
    std::memcpy(&firstBits, first, 8);
    std::memcpy(&secondBits, second, 8);
    return _mm256_cvtepu8_epi16(_mm_set_epi64x(secondBits, firstBits));
}

// Sums the left and right halves of each pixel's weighted pair, rounded to 8 bits.
// Given pixels [0 | 2] and [1 | 3], the result is [0, 1 | 2, 3]: destination order.
ENGINE_AVX2_INLINE __m256i sumPairs(__m256i pixels02, __m256i pixels13) {
    // unpacklo gathers the left texels of both inputs and unpackhi the right ones, so one addition
    // completes four pixels. Weights of a pair total 256, so a sum is at most 255 * 256 = 65280
    // and still fits an unsigned lane after the rounding 128.
    __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(pixels02, pixels13), _mm256_unpackhi_epi64(pixels02, pixels13));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Byte shuffles that spread 16-bit weights over the lanes of each pixel.
ENGINE_AVX2_INLINE __m256i shuffleMask(int first, int second, int third, int fourth) {
    // Arguments are byte positions of a weight's low byte. The shuffle looks up bytes within its
    // own 128-bit lane only, so first and second index the low lane, third and fourth the high
    // one.
    auto word = [](int index) { return static_cast<char>(index); };
    return _mm256_setr_epi8(word(first), word(first + 1), word(first), word(first + 1), word(first), word(first + 1),
                            word(first), word(first + 1), word(second), word(second + 1), word(second),
                            word(second + 1), word(second), word(second + 1), word(second), word(second + 1),
                            word(third), word(third + 1), word(third), word(third + 1), word(third), word(third + 1),
                            word(third), word(third + 1), word(fourth), word(fourth + 1), word(fourth),
                            word(fourth + 1), word(fourth), word(fourth + 1), word(fourth), word(fourth + 1));
}

// Samples and blends four pixels per step in a single pass. Nothing is clamped here: for each
// pixel in a whole group, u and v must be non-negative and the texel, its right neighbour and the
// two below them must lie inside the image.
template <bool Modulate>
ENGINE_AVX2 int interiorRun(std::uint8_t* destination, int count, const Image& source, SampleWalk walk,
                             Modulation modulation) {
    const std::uint8_t* pixels = source.pixels.data();
    // Rows are taken as tightly packed, four bytes a texel, so this distance leads from a texel to
    // the one below it.
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(source.width) * 4;
    const __m128i rowPixels = _mm_set1_epi32(source.width);
    const __m128i byteMask = _mm_set1_epi32(255);
    const __m256i full = _mm256_set1_epi16(256);
    const __m128i fullWeight = _mm256_castsi256_si128(full);
    // Pixel k's horizontal weights (256 - w, w) sit at bytes 4k..4k+3 of the interleaved vector.
    const __m256i leftRightFor02 = shuffleMask(0, 2, 8, 10);
    const __m256i leftRightFor13 = shuffleMask(4, 6, 12, 14);
    // The vertical weights fill the upper half of the packed weights, bytes 8 to 15, and are
    // spread in the order 0, 1 | 2, 3 that sumPairs produces.
    const __m256i bottomWeights = shuffleMask(8, 10, 12, 14);
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i maxChannel = _mm256_set1_epi16(255);
    const __m256i factors = _mm256_setr_epi16(
        modulation.red, modulation.green, modulation.blue, modulation.alpha, modulation.red, modulation.green,
        modulation.blue, modulation.alpha, modulation.red, modulation.green, modulation.blue, modulation.alpha,
        modulation.red, modulation.green, modulation.blue, modulation.alpha);

    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    // Lane k starts k steps along the walk; afterwards all lanes advance by four steps at once.
    __m128i u = _mm_add_epi32(_mm_set1_epi32(walk.u), _mm_mullo_epi32(lanes, _mm_set1_epi32(walk.stepU)));
    __m128i v = _mm_add_epi32(_mm_set1_epi32(walk.v), _mm_mullo_epi32(lanes, _mm_set1_epi32(walk.stepV)));
    // Multiplied as unsigned because a signed overflow would be undefined, while the vector
    // additions simply wrap.
    const __m128i stepU = _mm_set1_epi32(static_cast<int>(4u * static_cast<std::uint32_t>(walk.stepU)));
    const __m128i stepV = _mm_set1_epi32(static_cast<int>(4u * static_cast<std::uint32_t>(walk.stepV)));

    int index = 0;
    for (; index + 4 <= count; index += 4) {
        alignas(16) std::int32_t offsets[4];
        // The whole part of each coordinate picks the texel, row * width + column. With u =
        // 163840, which is 2.5 in 16.16, the column is 2.
        __m128i texel = _mm_add_epi32(_mm_mullo_epi32(_mm_srli_epi32(v, 16), rowPixels), _mm_srli_epi32(u, 16));
        _mm_store_si128(reinterpret_cast<__m128i*>(offsets), _mm_slli_epi32(texel, 2));

        // The top eight fraction bits become the weight of the right or lower texel: u = 163840
        // gives 128. Packing puts the four horizontal weights first and the four vertical ones
        // after them.
        __m128i weights = _mm_packus_epi32(_mm_and_si128(_mm_srli_epi32(u, 8), byteMask),
                                           _mm_and_si128(_mm_srli_epi32(v, 8), byteMask));
        // Interleaves 256 - w with w for the horizontal weights only. A weight of 0 leaves 256 for
        // the left texel, which is why lanes are 16 bits wide here.
        __m128i leftRight = _mm_unpacklo_epi16(_mm_sub_epi16(fullWeight, weights), weights);
        // Copied to both lanes because the byte shuffle cannot fetch from the other one.
        __m256i leftRightBoth = _mm256_broadcastsi128_si256(leftRight);
        __m256i weights02 = _mm256_shuffle_epi8(leftRightBoth, leftRightFor02);
        __m256i weights13 = _mm256_shuffle_epi8(leftRightBoth, leftRightFor13);
        __m256i bottomWeight = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(weights), bottomWeights);
        u = _mm_add_epi32(u, stepU);
        v = _mm_add_epi32(v, stepV);

        const std::uint8_t* p0 = pixels + offsets[0];
        const std::uint8_t* p1 = pixels + offsets[1];
        const std::uint8_t* p2 = pixels + offsets[2];
        const std::uint8_t* p3 = pixels + offsets[3];
        // Pixels are paired 0 with 2 and 1 with 3 so that sumPairs leaves them in destination
        // order without a lane-crossing permute.
        __m256i top = sumPairs(_mm256_mullo_epi16(widenTexelPairs(p0, p2), weights02),
                               _mm256_mullo_epi16(widenTexelPairs(p1, p3), weights13));
        __m256i bottom = sumPairs(_mm256_mullo_epi16(widenTexelPairs(p0 + rowBytes, p2 + rowBytes), weights02),
                                  _mm256_mullo_epi16(widenTexelPairs(p1 + rowBytes, p3 + rowBytes), weights13));
        __m256i sample = _mm256_add_epi16(_mm256_mullo_epi16(top, _mm256_sub_epi16(full, bottomWeight)),
                                          _mm256_mullo_epi16(bottom, bottomWeight));
        // Rounded to 8 bits a second time, after the horizontal rounding in sumPairs; merging the
        // two roundings would change some results.
        sample = _mm256_srli_epi16(_mm256_add_epi16(sample, half), 8);
        if constexpr (Modulate) sample = divideBy255Lanes(_mm256_mullo_epi16(sample, factors));

        // Selector 0xFF repeats the fourth lane of every pixel, its alpha, over all four of its
        // channels.
        __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sample, 0xFF), 0xFF);
        auto* target = reinterpret_cast<__m128i*>(destination + index * 4);
        __m256i background = _mm256_cvtepu8_epi16(_mm_loadu_si128(target));
        __m256i blended = _mm256_add_epi16(
            sample, divideBy255Lanes(_mm256_mullo_epi16(background, _mm256_sub_epi16(maxChannel, alpha))));
        // Packing the two 128-bit halves in turn keeps pixels 0 to 3 in order and clamps a channel
        // above 255.
        _mm_storeu_si128(target, _mm_packus_epi16(_mm256_castsi256_si128(blended), _mm256_extracti128_si256(blended, 1)));
    }
    // A multiple of four; with count = 11 it is 8, and three pixels remain.
    return index;
}

// Two taps' spread weights: the first tap's in the low 128-bit lane, the second's in the high.
ENGINE_AVX2_INLINE __m256i tapWeights(const ColumnTap& first, const ColumnTap& second) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first.weights))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(second.weights)), 1);
}

// Horizontal half only, four pixels at a time. Each tap reads its texel and the following one, so
// an offset must leave eight readable bytes in the row.
ENGINE_AVX2 int resampleRowRun(std::uint8_t* out, const std::uint8_t* sourceRow, const ColumnTap* taps, int count) {
    int index = 0;
    for (; index + 4 <= count; index += 4) {
        const ColumnTap* tap = taps + index;
        __m256i pixels02 = _mm256_mullo_epi16(widenTexelPairs(sourceRow + tap[0].offset, sourceRow + tap[2].offset),
                                              tapWeights(tap[0], tap[2]));
        __m256i pixels13 = _mm256_mullo_epi16(widenTexelPairs(sourceRow + tap[1].offset, sourceRow + tap[3].offset),
                                              tapWeights(tap[1], tap[3]));
        __m256i sum = sumPairs(pixels02, pixels13);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + index * 4),
                         _mm_packus_epi16(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1)));
    }
    return index;
}

// Repeats the four factors in RGBA order for each pixel, so the same vector serves both the low
// and the high unpacked halves.
ENGINE_AVX2_INLINE __m256i modulationLanes(Modulation modulation) {
    return _mm256_setr_epi16(modulation.red, modulation.green, modulation.blue, modulation.alpha, modulation.red,
                             modulation.green, modulation.blue, modulation.alpha, modulation.red, modulation.green,
                             modulation.blue, modulation.alpha, modulation.red, modulation.green, modulation.blue,
                             modulation.alpha);
}

// The constants of sourceOverEight, made once per row: rebuilt inside the loop
// they cost as much as the blend.
struct SourceOverConstants {
    // alphaMask covers the fourth byte of each pixel, and a xor with allBits turns every byte b
    // into 255 - b.
    __m256i zero, alphaMask, allBits;
    // Spread a pixel's alpha byte, zero-extended, over its four 16-bit lanes: for
    // the pixels unpacklo (low) and unpackhi (high) widen.
    __m256i spreadLow, spreadHigh;
    // The rounding and multiplier of divideBy255Lanes, held ready for the loop.
    __m256i half, by257;
};

ENGINE_AVX2_INLINE void makeSourceOverConstants(SourceOverConstants& k) {
    k.zero = _mm256_setzero_si256();
    k.alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    k.allBits = _mm256_set1_epi8(static_cast<char>(0xFF));
    // An index of -1 has its top bit set, which makes the shuffle write zero: that supplies the
    // high byte of each 16-bit lane.
    k.spreadLow = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                   3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    k.spreadHigh = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,
                                    11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    k.half = _mm256_set1_epi16(128);
    k.by257 = _mm256_set1_epi16(257);
}

// Eight premultiplied pixels over the destination: clear groups are skipped and
// opaque ones stored, as the portable loops do, so the results match them exactly.
ENGINE_AVX2_INLINE void sourceOverEight(std::uint8_t* destination, __m256i pixels, const SourceOverConstants& k) {
    // All eight clear: nothing to do. All alpha bytes 255: a plain store.
    if (_mm256_testz_si256(pixels, pixels)) return;
    auto* target = reinterpret_cast<__m256i*>(destination);
    // True only when no alpha bit is missing in any of the eight pixels; a single translucent
    // pixel sends the whole group through the blend.
    if (_mm256_testc_si256(pixels, k.alphaMask)) {
        _mm256_storeu_si256(target, pixels);
        return;
    }
    // 255 - alpha is the alpha byte of the inverted pixels.
    const __m256i inverted = _mm256_xor_si256(pixels, k.allBits);
    // Mixed groups need no per-pixel branch. Inverted alpha 255 returns the background exactly and
    // 0 removes it, so clear and opaque pixels come out right among translucent ones.
    const __m256i background = _mm256_loadu_si256(target);
    const __m256i low = _mm256_mullo_epi16(_mm256_unpacklo_epi8(background, k.zero),
                                           _mm256_shuffle_epi8(inverted, k.spreadLow));
    const __m256i high = _mm256_mullo_epi16(_mm256_unpackhi_epi8(background, k.zero),
                                            _mm256_shuffle_epi8(inverted, k.spreadHigh));
    const __m256i lowScaled = _mm256_mulhi_epu16(_mm256_add_epi16(low, k.half), k.by257);
    const __m256i highScaled = _mm256_mulhi_epu16(_mm256_add_epi16(high, k.half), k.by257);
    // For a source channel of 100 with alpha 128 over 200, the background term is 200 * 127 / 255,
    // rounded to 100, and the result is 200. The addition saturates, so a colour larger than its
    // alpha clamps at 255 instead of wrapping.
    _mm256_storeu_si256(target, _mm256_adds_epu8(pixels, _mm256_packus_epi16(lowScaled, highScaled)));
}

// One vertical bilinear step on 16-bit lanes, then the modulation.
template <bool Modulate>
ENGINE_AVX2_INLINE __m256i weighRows(__m256i upper, __m256i lower, __m256i upperWeight, __m256i lowerWeight,
                                     __m256i factors) {
    // The two weights must total 256 to keep the sum within 16 unsigned bits. With 100 above, 200
    // below and a lower weight of 64, it is 19200 + 12800 = 32000, which rounds to 125.
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(upper, upperWeight), _mm256_mullo_epi16(lower, lowerWeight));
    __m256i sample = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
    if constexpr (Modulate) sample = divideBy255Lanes(_mm256_mullo_epi16(sample, factors));
    return sample;
}

// Mixes two already resampled rows and blends eight pixels a step. Both rows are read for every
// group, even when one has weight 0.
template <bool Modulate>
ENGINE_AVX2 int blendRowsRun(std::uint8_t* destination, const std::uint8_t* top, const std::uint8_t* bottom,
                             std::uint32_t bottomWeight, int count, Modulation modulation) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lowerWeight = _mm256_set1_epi16(static_cast<short>(bottomWeight));
    // bottomWeight must be within 0 to 256, or this difference no longer complements it.
    const __m256i upperWeight = _mm256_set1_epi16(static_cast<short>(256 - bottomWeight));
    const __m256i factors = modulationLanes(modulation);
    SourceOverConstants constants;
    makeSourceOverConstants(constants);
    int index = 0;
    for (; index + 8 <= count; index += 8) {
        __m256i upper = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + index * 4));
        __m256i lower = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + index * 4));
        // Unpacking and packing within 128-bit lanes keeps pixels in destination order.
        __m256i pixels = _mm256_packus_epi16(
            weighRows<Modulate>(_mm256_unpacklo_epi8(upper, zero), _mm256_unpacklo_epi8(lower, zero), upperWeight,
                                lowerWeight, factors),
            weighRows<Modulate>(_mm256_unpackhi_epi8(upper, zero), _mm256_unpackhi_epi8(lower, zero), upperWeight,
                                lowerWeight, factors));
        sourceOverEight(destination + index * 4, pixels, constants);
    }
    return index;
}

// Blends an unscaled row, applying the modulation first when there is one.
template <bool Modulate>
ENGINE_AVX2 int sourceOverRun(std::uint8_t* destination, const std::uint8_t* source, int count,
                              Modulation modulation) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i factors = modulationLanes(modulation);
    SourceOverConstants constants;
    makeSourceOverConstants(constants);
    int index = 0;
    if constexpr (!Modulate) {
        // Two vectors a step: their multiplies overlap.
        for (; index + 16 <= count; index += 16) {
            __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + index * 4));
            __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + index * 4 + 32));
            sourceOverEight(destination + index * 4, first, constants);
            sourceOverEight(destination + index * 4 + 32, second, constants);
        }
    }
    // Takes every group of a modulated row, but at most one of an unmodulated one: 27 plain pixels
    // go as 16, then 8, and 3 are left to the caller.
    for (; index + 8 <= count; index += 8) {
        __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + index * 4));
        if constexpr (Modulate) {
            // Modulated before sourceOverEight looks at the pixels, so its clear and opaque
            // shortcuts test the faded alpha and not the stored one.
            pixels = _mm256_packus_epi16(
                divideBy255Lanes(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), factors)),
                divideBy255Lanes(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), factors)));
        }
        sourceOverEight(destination + index * 4, pixels, constants);
    }
    return index;
}

}  // namespace

// The processor is queried on the first call and the answer kept. Running the vector functions
// without this check would raise an illegal instruction on a processor lacking AVX2.
bool available() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

// The caller picks the stretch of the row whose samples need no edge clamping. Skipping an
// identity modulation changes no pixel, since x * 255 / 255 rounds back to x.
int bilinearInteriorRun(std::uint8_t* destination, int count, const Image& source, SampleWalk walk,
                        Modulation modulation) {
    if (modulation.isIdentity()) return interiorRun<false>(destination, count, source, walk, modulation);
    return interiorRun<true>(destination, count, source, walk, modulation);
}

// Takes no modulation: that belongs after the vertical step, in blendResampledRows.
int resampleRow(std::uint8_t* out, const std::uint8_t* sourceRow, const ColumnTap* taps, int count) {
    return resampleRowRun(out, sourceRow, taps, count);
}

int blendResampledRows(std::uint8_t* destination, const std::uint8_t* top, const std::uint8_t* bottom,
                       std::uint32_t bottomWeight, int count, Modulation modulation) {
    if (modulation.isIdentity()) return blendRowsRun<false>(destination, top, bottom, bottomWeight, count, modulation);
    return blendRowsRun<true>(destination, top, bottom, bottomWeight, count, modulation);
}

int sourceOverRow(std::uint8_t* destination, const std::uint8_t* source, int count, Modulation modulation) {
    if (modulation.isIdentity()) return sourceOverRun<false>(destination, source, count, modulation);
    return sourceOverRun<true>(destination, source, count, modulation);
}

#else

bool available() { return false; }

// Zero means no pixels were finished and nothing was written, so a caller that continues from the
// returned index handles the entire row itself.
int resampleRow(std::uint8_t*, const std::uint8_t*, const ColumnTap*, int) { return 0; }

int blendResampledRows(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::uint32_t, int, Modulation) {
    return 0;
}

int bilinearInteriorRun(std::uint8_t*, int, const Image&, SampleWalk, Modulation) { return 0; }

int sourceOverRow(std::uint8_t*, const std::uint8_t*, int, Modulation) { return 0; }

#endif

}  // namespace engine::blend::avx2

/*
 * Holds the fast row loops to the pixel-at-a-time functions, byte for byte: the same random rows
 * go through both and the results must be equal, not merely close. usePortableLoopsOnly is a
 * switch that outlasts a call, so a test that sets it has to put it back to false. Rows are
 * premultiplied, four bytes a pixel with alpha last, and positions in a source are fixed point
 * with 16 fraction bits. Seeds are fixed, so a failure can be repeated.
 */
#include "engine/render/BlendKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace engine::blend {
namespace {

// Random premultiplied pixels with many fully opaque and fully clear ones, so the
// vector loops' shortcuts for whole groups of four get exercised as well.
std::vector<std::uint8_t> randomPremultipliedRow(std::mt19937& random, int count) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(count) * 4);
    for (int index = 0; index < count; ++index) {
        int kind = static_cast<int>(random() % 4);
        std::uint8_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random() % 256);
        for (int channel = 0; channel < 3; ++channel) {
            // The remainder by alpha + 1 keeps each colour within its alpha, as premultiplied
            // pixels require: alpha 100 gives 0 to 100.
            row[index * 4 + channel] = static_cast<std::uint8_t>(alpha == 0 ? 0 : random() % (alpha + 1));
        }
        row[index * 4 + 3] = alpha;
    }
    // Long runs of one kind, as sprites have: whole groups of four, and of eight
    // for the wider loops.
    const int run = count >= 16 ? 8 : 4;
    // Applies from 8 pixels on: 8 get four opaque and four clear, 16 or more get eight of each.
    // Raising alpha to 255 keeps a pixel valid, since its colours cannot exceed that.
    if (count >= 2 * run) {
        for (int index = 0; index < run; ++index) row[index * 4 + 3] = 255;
        for (int index = run; index < 2 * run; ++index) std::fill_n(row.begin() + index * 4, 4, 0);
    }
    return row;
}

TEST(BlendKernels, RowLoopsMatchTheScalarReferenceForEveryLength) {
    std::mt19937 random(7);
    const Modulation modulations[] = {Modulation{}, Modulation::from({255, 128, 0}, 200),
                                      Modulation::from({255, 255, 255}, 1)};
    // Lengths 0 to 40 give groups of four and of eight every possible remainder, and an empty row
    // has to be accepted too.
    for (bool portableOnly : {false, true})
    for (int count = 0; count < 41; ++count) {
        usePortableLoopsOnly(portableOnly);
        for (const Modulation& modulation : modulations) {
            std::vector<std::uint8_t> source = randomPremultipliedRow(random, count);
            std::vector<std::uint8_t> background = randomPremultipliedRow(random, count);
            std::vector<std::uint8_t> expected = background;
            for (int index = 0; index < count; ++index) {
                std::uint8_t modulated[4];
                // The reference modulates every pixel, even by the identity, while the row side
                // switches to sourceOverRow for it. The two agree only if modulating by the
                // identity changes no byte.
                modulatePixel(&source[index * 4], modulation, modulated);
                sourceOverPixel(&expected[index * 4], modulated);
            }
            std::vector<std::uint8_t> actual = background;
            if (modulation.isIdentity()) {
                sourceOverRow(actual.data(), source.data(), count);
            } else {
                sourceOverRowModulated(actual.data(), source.data(), count, modulation);
            }
            ASSERT_EQ(actual, expected) << "count " << count;

            std::vector<std::uint8_t> filled = background;
            std::vector<std::uint8_t> filledExpected = background;
            // Premultiplied with alpha 100, so the fill has to blend over the background instead
            // of replacing it.
            std::uint8_t colour[4] = {40, 0, 90, 100};
            fillRow(filled.data(), count, colour);
            for (int index = 0; index < count; ++index) sourceOverPixel(&filledExpected[index * 4], colour);
            ASSERT_EQ(filled, filledExpected) << "fill, count " << count;
        }
    }
    usePortableLoopsOnly(false);
}

// Draws the image as one long row, so the opaque and clear runs lie at its start and may wrap over
// several lines.
Image randomImage(std::mt19937& random, int width, int height) {
    Image image(width, height);
    std::vector<std::uint8_t> pixels = randomPremultipliedRow(random, width * height);
    image.pixels.assign(pixels.begin(), pixels.end());
    return image;
}

// Run with the processor-specific loops and with the portable ones only.
class BlendKernelsBothLoops : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { usePortableLoopsOnly(GetParam()); }
    // Runs even when the test body stopped at a failed ASSERT, so the switch does not leak into
    // later tests.
    void TearDown() override { usePortableLoopsOnly(false); }
};

TEST_P(BlendKernelsBothLoops, BilinearRowMatchesTheScalarSampleIncludingBeyondTheEdges) {
    std::mt19937 random(11);
    const Image sources[] = {randomImage(random, 5, 3), randomImage(random, 40, 30), randomImage(random, 1, 1)};
    // Each walk is u, v, step in u, step in v, with 1 << 16 for one texel. The first starts three
    // texels left of the image and gains 23456 / 65536, about 0.36, a pixel, so its u turns
    // positive at the tenth pixel.
    const SampleWalk walks[] = {
        {-3 << 16, -2 << 16, 23456, 9876},            // starts outside, moves in
        {(4 << 16) + 30000, 1 << 15, 51234, -40000},  // runs off the right edge
        {1 << 16, 1 << 16, -(1 << 16), 0},            // whole texels, leftward
        {0, (2 << 16) + 100, 0, 1 << 16},             // down past the bottom
        {(2 << 16) + 777, (3 << 16) + 12345, 45000, 31000},  // long diagonal through the middle
        {(30 << 16) + 5, (25 << 16) + 99, -47000, -36000},   // and back
    };
    for (const Modulation& modulation : {Modulation{}, Modulation::from({10, 200, 255}, 128)}) {
        for (const Image& source : sources) {
            for (const SampleWalk& walk : walks) {
                for (int count : {1, 2, 3, 4, 5, 7, 12, 37}) {
                    std::vector<std::uint8_t> background = randomPremultipliedRow(random, count);
                    std::vector<std::uint8_t> expected = background;
                    for (int index = 0; index < count; ++index) {
                        std::uint8_t sample[4];
                        bilinearSample(source, walk.u + index * walk.stepU, walk.v + index * walk.stepV, sample);
                        modulatePixel(sample, modulation, sample);
                        sourceOverPixel(&expected[index * 4], sample);
                    }
                    std::vector<std::uint8_t> actual = background;
                    bilinearRow(actual.data(), count, source, walk, modulation);
                    ASSERT_EQ(actual, expected) << source.width << " x " << source.height << ", count " << count
                                                << " from " << walk.u << "," << walk.v;
                }
            }
        }
    }
}

// Resampling a source row across and then weighing two resampled rows must give
// bilinearRow's pixels for a walk that stays on one v, whatever the row length
// (the vector loops pad their last few pixels).
TEST_P(BlendKernelsBothLoops, ResampledRowPairsMatchTheBilinearRowForUnturnedWalks) {
    std::mt19937 random(13);
    const Image sources[] = {randomImage(random, 2, 2), randomImage(random, 7, 5), randomImage(random, 40, 30)};
    // Has no step in v: each output row lies on one source height, which is what lets two
    // resampled rows stand in for sampling every pixel.
    struct Walk {
        std::int32_t u;
        std::int32_t stepU;
        std::int32_t v;
    };
    const Walk walks[] = {
        {-3 << 16, 23456, (1 << 16) + 40000},     // from outside on the left, magnifying
        {(4 << 16) + 30000, 91234, 1 << 15},      // shrinking, runs off the right edge
        {(6 << 16) + 999, -46341, (2 << 16) + 1},  // mirrored
        {1 << 16, 1 << 16, 0},                    // whole texels on the top row
        {0, 30000, 200 << 16},                    // below the bottom row: clamped to it
        {12345, 0, -(1 << 16)},                   // one column, above the top
    };
    for (const Modulation& modulation : {Modulation{}, Modulation::from({10, 200, 255}, 128)}) {
        for (const Image& source : sources) {
            for (const Walk& walk : walks) {
                std::int32_t maxV = (source.height - 1) << 16;
                // The caller's share of the work: v is clamped, then split into two rows and a
                // weight of 0 to 255. With v = 65536 + 40000 in a tall enough image the rows are 1
                // and 2 and the weight is 40000 >> 8 = 156. Past the bottom, v stops at the last
                // row, the weight is 0 and both rows are the same, so no row beyond the image is
                // read.
                std::int32_t v = std::clamp(walk.v, 0, maxV);
                int upperRow = v >> 16;
                int lowerRow = std::min(upperRow + 1, source.height - 1);
                std::uint32_t bottomWeight = (static_cast<std::uint32_t>(v) >> 8) & 255u;
                for (int count = 0; count < 23; ++count) {
                    std::vector<std::uint8_t> background = randomPremultipliedRow(random, count);
                    std::vector<std::uint8_t> expected = background;
                    bilinearRow(expected.data(), count, source, {walk.u, walk.v, walk.stepU, 0}, modulation);

                    std::vector<ColumnTap> taps(static_cast<std::size_t>(count));
                    // The taps depend on the width and the walk in u alone, so one set serves both
                    // rows.
                    columnTaps(source.width, walk.u, walk.stepU, count, taps.data());
                    std::vector<std::uint8_t> upper(static_cast<std::size_t>(count) * 4);
                    std::vector<std::uint8_t> lower(upper.size());
                    resampleRow(upper.data(), source.pixel(0, upperRow), taps.data(), count);
                    resampleRow(lower.data(), source.pixel(0, lowerRow), taps.data(), count);
                    std::vector<std::uint8_t> actual = background;
                    blendResampledRows(actual.data(), upper.data(), lower.data(), bottomWeight, count, modulation);
                    ASSERT_EQ(actual, expected) << source.width << " x " << source.height << ", count " << count
                                                << " from " << walk.u << "," << walk.v;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, BlendKernelsBothLoops, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "PortableOnly" : "Fastest";
                         });

TEST(BlendKernels, BilinearSampleIsExactOnTexelCentresAndWeighsNeighboursBetween) {
    Image source(2, 1);
    source.pixels = {0, 0, 0, 255, 200, 100, 0, 255};
    std::uint8_t sample[4];
    // Whole values of u fall on texel centres, so 1 << 15 below weighs both texels equally: (0 +
    // 200) / 2 = 100.
    bilinearSample(source, 1 << 16, 0, sample);
    EXPECT_EQ(sample[0], 200);
    bilinearSample(source, 1 << 15, 0, sample);  // half way
    EXPECT_EQ(sample[0], 100);
    EXPECT_EQ(sample[1], 50);
    bilinearSample(source, 5 << 16, 0, sample);  // beyond the edge keeps the edge colour
    EXPECT_EQ(sample[0], 200);
}

TEST(BlendKernels, DivideBy255RoundsToNearestOverTheWholeRange) {
    // Covers the range of products of two bytes. The reference adds half the divisor in doubled
    // whole numbers: 127 gives 509 / 510 = 0 and 128 gives 511 / 510 = 1.
    for (std::uint32_t value = 0; value <= 255 * 255; ++value) {
        ASSERT_EQ(divideBy255(value), (value * 2 + 255) / 510) << value;
    }
}

}  // namespace
}  // namespace engine::blend

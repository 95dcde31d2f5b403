// Unturned scaled quads take their own path (rows resampled once, then weighed);
// it must draw what the general sampled path draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/BlendKernels.h"
#include "engine/render/Rasterizer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Premultiplied noise with clear and opaque stretches, like a cut-out sprite.
Image noiseImage(std::mt19937& random, int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.pixel(x, y);
            // Kinds run in stretches of three pixels and shift by one kind per row: row 0 starts
            // with three clear pixels, then three opaque ones, then six of random alpha.
            int kind = (x / 3 + y) % 4;
            std::uint8_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random() % 256);
            for (int channel = 0; channel < 3; ++channel) {
                // Taking the remainder by alpha + 1 keeps the channel at or below alpha, as
                // premultiplied colour must be. The sum is an int, so alpha 255 gives 256 rather
                // than wrapping to 0, and alpha 0 gives colour 0.
                pixel[channel] = static_cast<std::uint8_t>(random() % (alpha + 1));
            }
            pixel[3] = alpha;
        }
    }
    return image;
}

Framebuffer noiseFrame(std::mt19937& random, int width, int height) {
    Framebuffer frame(width, height);
    frame.colour() = noiseImage(random, width, height);
    for (int y = 0; y < height; ++y) {
        // The stencil holds 1 or 0 in a pattern that repeats every five pixels: row 0 is set at x
        // 0 and 3, then 5 and 8. Such short pieces make the stencil cut each row of a quad many
        // times.
        for (int x = 0; x < width; ++x) frame.stencilRow(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 5 < 2);
    }
    return frame;
}

struct ScaledCase {
    const char* name;
    int imageWidth;
    int imageHeight;
    // The second and third values stay 0 in every case below, which is what makes the quads
    // unturned. A negative first or fourth value mirrors the quad.
    AffineTransform transform;
};

const ScaledCase kCases[] = {
    {"design scale", 23, 17, {1080.0f / 768, 0, 0, 1080.0f / 768, 3.3f, 2.7f}},
    {"twice", 9, 6, {2, 0, 0, 2, 1, 1}},
    {"half", 40, 36, {0.5f, 0, 0, 0.5f, 4.25f, 3.5f}},
    {"uneven", 13, 11, {0.7f, 0, 0, 3.3f, -2.6f, -5.1f}},
    {"unscaled at a fraction of a pixel", 16, 12, {1, 0, 0, 1, 5.4f, 7.75f}},
    {"flipped across", 17, 9, {-1.6f, 0, 0, 1.6f, 30.2f, 1.1f}},
    {"flipped down", 17, 9, {1.6f, 0, 0, -1.6f, 2.2f, 20.9f}},
    {"flipped both ways, shrunk", 31, 25, {-0.8f, 0, 0, -0.9f, 27.5f, 24.4f}},
    {"two columns", 2, 5, {6.5f, 0, 0, 2.5f, 8.3f, 0.6f}},
    {"one row", 12, 1, {2.2f, 0, 0, 8, 1.5f, 9.2f}},
    {"one column (general path both times)", 1, 6, {9, 0, 0, 3, 3.1f, 2}},
    {"hanging off every edge", 20, 20, {2.9f, 0, 0, 2.9f, -11.7f, -13.2f}},
};

struct Look {
    Color3B tint;
    std::uint8_t opacity;
};
// Neither tint nor fade, fade alone, tint alone, and both together.
const Look kLooks[] = {{{255, 255, 255}, 255}, {{255, 255, 255}, 180}, {{250, 120, 10}, 255}, {{30, 200, 90}, 77}};

struct Clip {
    const char* name;
    std::optional<PixelRect> scissor;
    StencilTest stencil;
};
const Clip kClips[] = {
    {"unclipped", std::nullopt, StencilTest::None},
    {"scissor", PixelRect{5, 3, 17, 14}, StencilTest::None},
    {"stencil", std::nullopt, StencilTest::DrawWhereSet},
    {"inverted stencil in a scissor", PixelRect{2, 6, 25, 9}, StencilTest::DrawWhereClear},
};

// Draws one quad over a copy of the start frame, so both paths blend onto the same pixels. The
// sampling switch is static and outlives the rasterizer, so it is put back before returning.
Image drawWith(bool generalOnly, const Framebuffer& start, const Image& image, const AffineTransform& transform,
               const Look& look, const Clip& clip) {
    Rasterizer::useGeneralSamplingOnly(generalOnly);
    Framebuffer frame = start;
    Rasterizer rasterizer(frame);
    rasterizer.setScissor(clip.scissor);
    rasterizer.setStencilTest(clip.stencil);
    rasterizer.drawImage(image, transform, look.tint, look.opacity);
    Rasterizer::useGeneralSamplingOnly(false);
    return frame.colour();
}

class ScaledQuadPath : public ::testing::TestWithParam<bool> {
protected:
    // The parameter picks the blend loops for both drawings of a comparison, so a difference can
    // only come from the sampling path.
    void SetUp() override { blend::usePortableLoopsOnly(GetParam()); }
    void TearDown() override {
        blend::usePortableLoopsOnly(false);
        Rasterizer::useGeneralSamplingOnly(false);
    }
};

// Draws each combination of quad, look and clip once by each path and compares them byte by byte.
// The fixed seed repeats the same noise on every run, so a failure can be reproduced.
TEST_P(ScaledQuadPath, MatchesTheGeneralSampledPath) {
    std::mt19937 random(5);
    const Framebuffer start = noiseFrame(random, 32, 26);
    for (const ScaledCase& test : kCases) {
        Image image = noiseImage(random, test.imageWidth, test.imageHeight);
        for (const Look& look : kLooks) {
            for (const Clip& clip : kClips) {
                SCOPED_TRACE(::testing::Message() << test.name << ", " << clip.name << ", opacity " << int(look.opacity)
                                                  << ", tint " << int(look.tint.r) << "/" << int(look.tint.g));
                Image general = drawWith(true, start, image, test.transform, look, clip);
                Image scaled = drawWith(false, start, image, test.transform, look, clip);
                // Both walk every row from where its run starts before any clip or
                // stencil cuts it, so they agree exactly.
                const int tolerance = 0;
                bool changed = false;
                // The 32 in the message is the frame's width. Index 277, for example, is pixel
                // number 69, which is column 5 of row 2, channel 1.
                for (std::size_t index = 0; index < scaled.pixels.size(); ++index) {
                    ASSERT_LE(std::abs(scaled.pixels[index] - general.pixels[index]), tolerance)
                        << "pixel " << index / 4 % 32 << "," << index / 4 / 32 << " channel " << index % 4;
                    // Two paths that both drew nothing would also agree, so at least one byte must
                    // differ from the start frame. A new case has to leave a visible mark under
                    // every look and clip.
                    changed = changed || scaled.pixels[index] != start.colour().pixels[index];
                }
                EXPECT_TRUE(changed) << "the quad drew nothing";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, ScaledQuadPath, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "PortableOnly" : "Fastest";
                         });

}  // namespace
}  // namespace engine

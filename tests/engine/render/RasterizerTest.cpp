/*
 * Draws small images and quads into small framebuffers and compares single pixels with values
 * worked out by hand. Uniform images are used where blending or coverage matters, and coordinate
 * images where it matters which source pixel landed where. Since drawing takes either a row-copy
 * or a sampled path, several tests repeat one picture with transforms that lead to each. Scissor
 * and stencil test are state of the Rasterizer and have to be set before the draws they should
 * limit, while the stencil values themselves are read back from the frame.
 */
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/PixelSpace.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using testing::coordinateImage;
using testing::pixelOf;
using testing::uniformImage;

constexpr Color4B kOpaqueBlue{0, 0, 255, 255};
constexpr Color4B kOpaqueBlack{0, 0, 0, 255};

// The six numbers are a, b, c, d, tx, ty, with x' = a * x + c * y + tx and y' = b * x + d * y +
// ty. Framebuffer rows count downward from the top.
AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

// Transforms that cover the whole 8 x 8 frame with an 8 x 8 image: the first two
// take the row-copy path, the others the sampled path. A uniform image must come
// out the same through all of them.
struct FullCover {
    const char* name;
    AffineTransform transform;
};
// A mirrored axis needs an offset of 8 to come back into the frame: y' = 8 - y sends row 0 to row
// 7. The tint test picks entries 0 and 3 by index, so keep a row-copy transform first and a
// sampled one fourth.
const FullCover kFullCovers[] = {
    {"identity (row copy)", AffineTransform::identity()},
    {"vertical flip (row copy)", {1, 0, 0, -1, 0, 8}},
    {"horizontal flip", {-1, 0, 0, 1, 8, 0}},
    {"half turn", {-1, 0, 0, -1, 8, 8}},
    {"quarter turn", {0, 1, -1, 0, 8, 0}},
    {"4 x 4 scaled up twice", {2, 0, 0, 2, 0, 0}},
};

TEST(RasterizerBlend, HalfTransparentOverOpaqueIsPremultipliedSourceOverOnEveryPath) {
    for (const FullCover& cover : kFullCovers) {
        SCOPED_TRACE(cover.name);
        Framebuffer frame(8, 8);
        frame.clear(kOpaqueBlue);
        // The entry that scales by two needs a 4 x 4 image to fill the frame exactly; a == 2 picks
        // it out.
        int side = cover.transform.a == 2 ? 4 : 8;
        Rasterizer(frame).drawImage(uniformImage(side, side, {128, 0, 0, 128}), cover.transform);
        // red 128 + 0, blue 0 + 255 * 127 / 255, alpha 128 + 255 * 127 / 255
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) ASSERT_EQ(frame.pixelAt(x, y), (Color4B{128, 0, 127, 255})) << x << "," << y;
        }
    }
}

TEST(RasterizerBlend, TintAndOpacityScaleTheSourceBeforeBlending) {
    struct Case {
        Color3B tint;
        std::uint8_t opacity;
        Color4B expected;  // opaque white source over opaque black
    };
    // Opacity 51 is a fifth of 255, so tint 128 ends as 128 * 51 / 255 = 25.6, rounded to 26. The
    // black background adds nothing to the colour and fills alpha back up: 51 + 204 = 255. A black
    // tint and zero opacity look alike here, but the first paints opaque black and the second
    // leaves the frame as it was.
    const Case cases[] = {
        {{255, 128, 0}, 255, {255, 128, 0, 255}},
        {{255, 255, 255}, 51, {51, 51, 51, 255}},
        {{255, 128, 0}, 51, {51, 26, 0, 255}},
        {{0, 0, 0}, 255, {0, 0, 0, 255}},
        {{255, 255, 255}, 0, {0, 0, 0, 255}},
    };
    Image white = uniformImage(8, 8, {255, 255, 255, 255});
    for (const Case& test : cases) {
        for (const FullCover& cover : {kFullCovers[0], kFullCovers[3]}) {
            SCOPED_TRACE(::testing::Message() << cover.name << ", opacity " << int(test.opacity));
            Framebuffer frame(8, 8);
            frame.clear(kOpaqueBlack);
            Rasterizer(frame).drawImage(white, cover.transform, test.tint, test.opacity);
            EXPECT_EQ(frame.pixelAt(0, 0), test.expected);
            EXPECT_EQ(frame.pixelAt(7, 7), test.expected);
        }
    }
}

TEST(RasterizerBlend, TransparentFrameTakesTheSourceAsIs) {
    Framebuffer frame(8, 8);
    // The source is premultiplied already and a new frame is fully transparent, so nothing is
    // added and no channel may be scaled again.
    Rasterizer(frame).drawImage(uniformImage(8, 8, {60, 30, 0, 90}), translation(0, 0));
    EXPECT_EQ(frame.pixelAt(3, 3), (Color4B{60, 30, 0, 90}));
}

// Maps each framebuffer pixel to the image pixel expected on it, or (-1, -1) for background.
struct Placement {
    const char* name;
    int imageWidth;
    int imageHeight;
    AffineTransform transform;
    // Plain function pointers, so the lambdas in the table can't capture anything.
    int (*sourceX)(int x, int y);
    int (*sourceY)(int x, int y);
};

TEST(RasterizerGeometry, FlipsAndQuarterTurnsLandOnTheExpectedPixels) {
    // Sampling goes by pixel centres, which is why a mirror gives 7 - x and not 8 - x: frame
    // column 2 has its centre at 2.5, which maps back to 8 - 2.5 = 5.5, inside image column 5. For
    // the wide image x' = 7 - v and y' = 1 + u, so frame pixel (6, 1) shows image pixel (0, 0).
    const Placement placements[] = {
        // 4 x 2 image moved to (3, 5): a row copy.
        {"offset", 4, 2, translation(3, 5), [](int x, int y) { return (x >= 3 && x < 7 && y >= 5 && y < 7) ? x - 3 : -1; },
         [](int x, int y) { return (x >= 3 && x < 7 && y >= 5 && y < 7) ? y - 5 : -1; }},
        // Mirrored left to right in place.
        {"flipped x", 8, 8, {-1, 0, 0, 1, 8, 0}, [](int x, int) { return 7 - x; }, [](int, int y) { return y; }},
        // Mirrored top to bottom in place.
        {"flipped y", 8, 8, {1, 0, 0, -1, 0, 8}, [](int x, int) { return x; }, [](int, int y) { return 7 - y; }},
        // Image u runs down the frame, v runs leftward: a clockwise quarter turn on screen.
        {"quarter turn", 8, 8, {0, 1, -1, 0, 8, 0}, [](int, int y) { return y; }, [](int x, int) { return 7 - x; }},
        // 4 x 2 image turned a quarter and moved so it covers columns 5..6, rows 1..4.
        {"quarter turn of a wide image", 4, 2, {0, 1, -1, 0, 7, 1},
         [](int x, int y) { return (x >= 5 && x < 7 && y >= 1 && y < 5) ? y - 1 : -1; },
         [](int x, int y) { return (x >= 5 && x < 7 && y >= 1 && y < 5) ? 6 - x : -1; }},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        Image image = coordinateImage(placement.imageWidth, placement.imageHeight);
        Framebuffer frame(8, 8);
        frame.clear(kOpaqueBlue);
        Rasterizer(frame).drawImage(image, placement.transform);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                int sourceX = placement.sourceX(x, y);
                int sourceY = placement.sourceY(x, y);
                // Coordinate images have no blue, so a background pixel can't pass for an image
                // pixel. The largest channel value at 8 x 8 is 10 + 30 * 7 = 220, which still fits
                // a byte.
                Color4B expected = sourceX < 0 ? kOpaqueBlue : pixelOf(image, sourceX, sourceY);
                ASSERT_EQ(frame.pixelAt(x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(RasterizerGeometry, ScaledQuadCoversExactlyThePixelsWhoseCentresItHolds) {
    Framebuffer frame(8, 8);
    frame.clear(kOpaqueBlack);
    // 4 x 4 image scaled 1.5 from (1, 1): covers [1, 7) x [1, 7).
    Rasterizer(frame).drawImage(uniformImage(4, 4, {255, 255, 255, 255}), {1.5f, 0, 0, 1.5f, 1, 1});
    // The far edge is 1 + 4 * 1.5 = 7. Column 6 has its centre at 6.5 and is covered; column 7,
    // with its centre at 7.5, is not.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 1 && x < 7 && y >= 1 && y < 7;
            ASSERT_EQ(frame.pixelAt(x, y).r, inside ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(RasterizerGeometry, WorldHelpersPutTheImageTopRowUppermost) {
    // An 8 x 2 image, red above green, placed at world (0, 0) in a y-up world.
    Image image(8, 2);
    for (int x = 0; x < 8; ++x) {
        image.pixel(x, 0)[0] = image.pixel(x, 0)[3] = 255;
        image.pixel(x, 1)[1] = image.pixel(x, 1)[3] = 255;
    }
    Framebuffer frame(8, 8);
    // The right-hand factor applies first: image rows are turned into y-up content of height 2,
    // then the world is flipped into a frame of height 8. The image's top edge is at world y = 2
    // and so lands on frame row 8 - 2 = 6.
    AffineTransform transform = PixelSpace::worldToFramebuffer(8) * PixelSpace::imageToContent(2);
    Rasterizer(frame).drawImage(image, transform);
    EXPECT_EQ(frame.pixelAt(0, 6), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.pixelAt(0, 7), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frame.pixelAt(0, 5), (Color4B{0, 0, 0, 0}));

    // The rectangle's upper edge is at world y = 1 + 2 = 3, so its first frame row is 8 - 3 = 5.
    EXPECT_EQ(PixelSpace::worldRectToFramebuffer(Rect(2, 1, 4, 2), 8), (PixelRect{2, 5, 4, 2}));
}

TEST(RasterizerGeometry, UnusableTransformsDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first two have a zero determinant and so no inverse to sample through. The far ones can
    // be inverted but miss the frame, and -4e9 doesn't even fit a 32-bit int, so a bound like that
    // can't be converted before it is limited.
    const AffineTransform transforms[] = {
        {0, 0, 0, 0, 4, 4},            // flattened to a point
        {1, 0, 2, 0, 0, 0},            // flattened to a line
        {1, 0, 0, 1, 1e9f, 1e9f},      // far away
        {1, 0, 0, 1, -4e9f, 0},        // far away the other side
        {nan, 0, 0, 1, 0, 0},          // not a number
        {1e30f, 0, 0, 1e30f, 0, 0},    // absurd scale: the whole frame, but must not crash
    };
    Image image = uniformImage(8, 8, {255, 255, 255, 255});
    for (const AffineTransform& transform : transforms) {
        Framebuffer frame(8, 8);
        Rasterizer rasterizer(frame);
        rasterizer.drawImage(image, transform);
        rasterizer.fillQuad(Size(8, 8), transform, {255, 255, 255, 255});
        rasterizer.writeStencilQuad(Size(8, 8), transform);
        // This scale may fill the frame, so its pixels aren't checked; it is enough that the three
        // calls above return.
        if (transform.a == 1e30f) continue;
        EXPECT_EQ(frame.pixelAt(4, 4), (Color4B{0, 0, 0, 0}));
        EXPECT_EQ(frame.stencilAt(4, 4), 0);
    }
}

TEST(RasterizerFill, SolidQuadIsPremultipliedAndFollowsTheTransform) {
    Framebuffer frame(8, 8);
    frame.clear(kOpaqueBlack);
    Rasterizer rasterizer(frame);
    // Half-transparent white, 45 degrees about the frame centre: a diamond.
    float cosine = std::sqrt(0.5f);
    AffineTransform turn{cosine, cosine, -cosine, cosine, 4, 4};
    // The quad spans 0 to 4, so it is first centred on the origin, then turned and moved to (4,
    // 4); the other order would swing it about its corner. Unlike image pixels, the fill colour is
    // not premultiplied: white at alpha 128 adds 128 to each channel, and over black that is what
    // shows.
    rasterizer.fillQuad(Size(4, 4), turn * translation(-2, -2), {255, 255, 255, 128});
    EXPECT_EQ(frame.pixelAt(3, 3), (Color4B{128, 128, 128, 255}));
    EXPECT_EQ(frame.pixelAt(4, 4), (Color4B{128, 128, 128, 255}));
    EXPECT_EQ(frame.pixelAt(0, 0), kOpaqueBlack);  // corners of the frame lie outside the diamond
    EXPECT_EQ(frame.pixelAt(7, 0), kOpaqueBlack);
}

TEST(RasterizerClip, ScissorLimitsEveryKindOfDraw) {
    const PixelRect scissor{2, 3, 4, 2};
    // Kind 0 is a row copy, 1 a sampled half turn and 2 a solid fill, each of which must clip for
    // itself.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        Framebuffer frame(8, 8);
        Rasterizer rasterizer(frame);
        rasterizer.setScissor(scissor);
        Image white = uniformImage(8, 8, {255, 255, 255, 255});
        if (kind == 0) rasterizer.drawImage(white, AffineTransform::identity());
        if (kind == 1) rasterizer.drawImage(white, {-1, 0, 0, -1, 8, 8});
        if (kind == 2) rasterizer.fillQuad(Size(8, 8), AffineTransform::identity(), {255, 255, 255, 255});
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The scissor is x, y, width, height, so it leaves columns 2 to 5 and rows 3 to 4.
                // The frame starts transparent, so alpha alone tells whether a pixel was touched.
                bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
                ASSERT_EQ(frame.pixelAt(x, y).a, inside ? 255 : 0) << x << "," << y;
            }
        }
    }
}

TEST(RasterizerStencil, AlphaThresholdAndInversionChooseTheDrawnColumns) {
    // Mask alpha grows by column: 0, 32, ..., 224.
    Image mask(8, 8);
    // The colour channels stay at zero, so the stencil result can come from nothing but alpha.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) mask.pixel(x, y)[3] = static_cast<std::uint8_t>(32 * x);
    }
    struct Case {
        float threshold;
        StencilTest test;
        int firstDrawn;  // columns [firstDrawn, endDrawn) get the colour
        int endDrawn;
    };
    const Case cases[] = {
        {0.5f, StencilTest::DrawWhereSet, 4, 8},    // alpha 128 and up passes 127.5
        {0.5f, StencilTest::DrawWhereClear, 0, 4},  // the inverted mask
        {0.0f, StencilTest::DrawWhereClear, 0, 1},  // threshold 0: only fully transparent mask pixels stay clear
        {1.0f, StencilTest::DrawWhereSet, 0, 8},    // 1 means no alpha test: the whole quad
        {1.0f, StencilTest::DrawWhereClear, 0, 0},
        {0.5f, StencilTest::None, 0, 8},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "threshold " << test.threshold << " test " << int(test.test));
        Framebuffer frame(8, 8);
        Rasterizer rasterizer(frame);
        rasterizer.writeStencil(mask, AffineTransform::identity(), test.threshold);
        // Set after the mask is written, and in force for both draws that follow.
        rasterizer.setStencilTest(test.test);
        rasterizer.fillQuad(Size(8, 8), AffineTransform::identity(), {255, 0, 0, 255});
        // A mirrored image goes over the same columns in the same red, so if either the fill or
        // the sampled draw ignored the stencil, extra columns would turn red.
        rasterizer.drawImage(uniformImage(8, 8, {255, 0, 0, 255}), {-1, 0, 0, 1, 8, 0});
        for (int x = 0; x < 8; ++x) {
            bool drawn = x >= test.firstDrawn && x < test.endDrawn;
            ASSERT_EQ(frame.pixelAt(x, 5).r, drawn ? 255 : 0) << "column " << x;
        }
    }
}

TEST(RasterizerStencil, ClearResetsTheMaskAndQuadWritesHonourTheScissor) {
    Framebuffer frame(8, 8);
    Rasterizer rasterizer(frame);
    rasterizer.setScissor(PixelRect{0, 0, 4, 8});
    // Writes 3 instead of the default value, to show that the given value is what gets stored; the
    // scissor ends after column 3.
    rasterizer.writeStencilQuad(Size(8, 8), AffineTransform::identity(), 3);
    EXPECT_EQ(frame.stencilAt(3, 0), 3);
    EXPECT_EQ(frame.stencilAt(4, 0), 0);
    rasterizer.clearStencil();
    EXPECT_EQ(frame.stencilAt(3, 0), 0);
}

TEST(RasterizerRenderToTexture, DrawImageOntoImageKeepsTheTargetAndItsSize) {
    Image target = uniformImage(8, 8, {0, 0, 255, 255});
    // The 2 x 2 image covers columns 6 to 7 and rows 0 to 1, so (7, 1) is its last pixel and (5,
    // 1) lies just to its left.
    Rasterizer::drawImageOntoImage(target, uniformImage(2, 2, {255, 0, 0, 255}), translation(6, 0));
    ASSERT_EQ(target.width, 8);
    ASSERT_EQ(target.height, 8);
    EXPECT_EQ(pixelOf(target, 7, 1), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelOf(target, 5, 1), (Color4B{0, 0, 255, 255}));

    Framebuffer frame(4, 4);
    frame.clear({10, 20, 30, 255});
    // Taking the image empties the frame, whose width is 0 afterwards, so read what you need from
    // the frame before this call.
    Image taken = frame.takeImage();
    EXPECT_EQ(pixelOf(taken, 3, 3), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(frame.width(), 0);
}

TEST(RasterizerRobustness, ImagesWhoseBuffersAreTooShortAreSkippedWithALogLine) {
    // This test doesn't use the fixture, so it installs its own log sink and has to put the old
    // one back at the end.
    auto sink = std::make_shared<RecordingLogSink>();
    auto previous = logSink();
    setLogSink(sink);
    resetLogOnce();
    Image broken;
    broken.width = 8;
    broken.height = 8;  // no pixels at all
    Framebuffer frame(8, 8);
    Rasterizer(frame).drawImage(broken, AffineTransform::identity());
    // The first draw asks for a row copy and this one for sampling; both must notice the short
    // buffer, yet leave one log line between them.
    Rasterizer(frame).drawImage(broken, {2, 0, 0, 2, 0, 0});
    EXPECT_EQ(sink->count("too short"), 1u);
    EXPECT_EQ(frame.pixelAt(0, 0), (Color4B{0, 0, 0, 0}));
    // The checks above are EXPECT and not ASSERT so that a failure still reaches this point;
    // otherwise later tests would go on logging into this test's sink.
    setLogSink(previous);
    resetLogOnce();
}

}  // namespace
}  // namespace engine

// The frame renderer keeps last frame's pixels where its draw list did not change,
// and draws art seen twice at the same scaled placement from a resampled copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ScaledArt.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace engine;

// Places a square with its lower left corner at world (x, y), unscaled, so whole coordinates put
// its edges on whole pixels.
DrawCommand solid(float x, float y, float side, Color4B colour) {
    return engine::testing::solidCommand({side, side}, {1, 0, 0, 1, x, y}, colour);
}

DrawList listOf(std::vector<DrawCommand> commands) {
    DrawList list;
    for (DrawCommand& command : commands) list.add(std::move(command));
    return list;
}

// Right and bottom edges are exclusive: a rectangle at 10 with width 20 holds 10 to 29.
bool contains(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& rect : rects)
        if (x >= rect.x && x < rect.right() && y >= rect.y && y < rect.bottom()) return true;
    return false;
}

// World y is up and the frame is 100 high: world (x, y) is pixel (x, 99 - y).
constexpr int kSide = 100;

TEST(FrameDamageTest, FindsWhatChangedAndNothingElse) {
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 128};
    FrameRenderer renderer(kSide, kSide);
    const DrawList start = listOf({solid(10, 10, 20, red), solid(50, 50, 20, blue), solid(60, 55, 20, green)});
    EXPECT_EQ(renderer.render(start, 1), (std::vector<PixelRect>{{0, 0, kSide, kSide}})) << "the first frame";
    EXPECT_TRUE(renderer.render(start, 1).empty()) << "a frame like the last";

    struct Case {
        const char* what;
        DrawList next;
        // In the moved case the red square goes from x 10..29 to 15..34, so pixel 12 lies only in
        // its old place and 33 only in the new one; both must be redrawn. For the swap, (65, 40)
        // lies where blue and green overlap, the only place where their order shows.
        std::vector<std::pair<int, int>> damaged;  // pixels that must be redrawn
        std::vector<std::pair<int, int>> kept;     // pixels far from any change
    };
    const std::vector<Case> cases = {
        {"moved", listOf({solid(15, 10, 20, red), solid(50, 50, 20, blue), solid(60, 55, 20, green)}),
         {{12, 80}, {33, 80}}, {{55, 40}, {90, 5}}},
        {"recoloured", listOf({solid(10, 10, 20, blue), solid(50, 50, 20, blue), solid(60, 55, 20, green)}),
         {{20, 80}}, {{55, 40}}},
        {"removed", listOf({solid(50, 50, 20, blue), solid(60, 55, 20, green)}), {{20, 80}}, {{55, 40}}},
        {"two overlapping swap places",
         listOf({solid(10, 10, 20, red), solid(60, 55, 20, green), solid(50, 50, 20, blue)}),
         {{65, 40}}, {{20, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the renderer back to the start list, so each case is compared with it and not
        // with the case before.
        renderer.render(start, 1);
        const std::vector<PixelRect> damage = renderer.render(c.next, 1);
        for (auto [x, y] : c.damaged) EXPECT_TRUE(contains(damage, x, y)) << x << "," << y;
        for (auto [x, y] : c.kept) EXPECT_FALSE(contains(damage, x, y)) << x << "," << y;
        EXPECT_LT(renderer.redrawnShare(), 0.5);
        Framebuffer whole(kSide, kSide);
        // Drawing everything afresh must give the same bytes, which catches a stale pixel that the
        // few sample points miss.
        renderer.redrawWhole(whole);
        EXPECT_EQ(renderer.frame().colour().pixels, whole.colour().pixels);
    }
}

TEST(FrameDamageTest, MergesScatteredRectanglesIntoAFewThatCoverThemAll) {
    std::vector<PixelRect> scattered;
    // The strides spread the rectangles over the frame without randomness. Of them all, only the
    // one added last needs clipping, to 10 x 10 at the corner.
    for (int i = 0; i < 40; ++i) scattered.push_back({(i * 37) % 900, (i * 53) % 2000, 12, 9});
    scattered.push_back({-50, -50, 60, 60});  // sticks out of the frame
    const PixelRect frame{0, 0, 1080, 2340};
    const std::vector<PixelRect> merged = FrameDamage::merged(scattered, frame);
    EXPECT_LE(merged.size(), FrameDamage::kMostRectangles);
    for (const PixelRect& rect : merged) EXPECT_EQ(rect.intersection(frame), rect);
    for (const PixelRect& rect : scattered) {
        const PixelRect inside = rect.intersection(frame);
        // Looks at the first and last pixel of the clipped rectangle; the -1 is needed as the far
        // edges are exclusive.
        EXPECT_TRUE(contains(merged, inside.x, inside.y) && contains(merged, inside.right() - 1, inside.bottom() - 1))
            << rect.x << "," << rect.y;
    }
    // Two that nearly coincide become one; two far apart stay two.
    EXPECT_EQ(FrameDamage::merged({{0, 0, 100, 100}, {10, 10, 100, 100}}, frame),
              (std::vector<PixelRect>{{0, 0, 110, 110}}));
    // One rectangle round both would cover 600 x 600 = 360000 pixels to redraw 20000, while the
    // pair above wastes only 200 by joining: 12100 against 11900.
    EXPECT_EQ(FrameDamage::merged({{0, 0, 100, 100}, {500, 500, 100, 100}}, frame).size(), 2u);
}

std::shared_ptr<const Image> noise(int width, int height, bool opaque) {
    auto image = std::make_shared<Image>(width, height);
    unsigned seed = 7;
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        // A fixed seed and wrapping unsigned arithmetic repeat the same noise on each run. Colours
        // are scaled by alpha below to stay premultiplied: 200 at alpha 51 becomes 40.
        seed = seed * 1103515245u + 12345u;
        const std::uint8_t alpha = opaque ? 255 : static_cast<std::uint8_t>(seed >> 24);
        for (int c = 0; c < 3; ++c) image->pixels[i + c] = static_cast<std::uint8_t>(((seed >> (8 * c)) & 255) * alpha / 255);
        image->pixels[i + 3] = alpha;
    }
    return image;
}

// Takes for granted that both images have the same size, as b is read at the indexes of a.
int channelsOffByMoreThan(int tolerance, const Image& a, const Image& b) {
    int off = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        if (std::abs(int(a.pixels[i]) - int(b.pixels[i])) > tolerance) ++off;
    return off;
}

TEST(ScaledArtTest, ArtSeenTwiceAtOnePlacementIsDrawnFromACopyThatLooksTheSame) {
    // The phone's design-to-screen scale, at fractions of a pixel.
    const float scale = 1080.0f / 768.0f;
    const auto sprite = noise(37, 23, false);
    const auto backdrop = noise(80, 80, true);
    const DrawList list = listOf({engine::testing::imageCommand(backdrop, {1, 0, 0, 1, 0, 0}),
                                  engine::testing::imageCommand(sprite, {1, 0, 0, 1, 10.3f, 20.7f}),
                                  engine::testing::imageCommand(sprite, {1, 0, 0, 1, 40.55f, 2.2f})});
    // The plain drawing without the frame renderer's copies, as the yardstick for the tolerance
    // check.
    Framebuffer today(120, 120);
    today.clear({0, 0, 0, 255});
    SceneRenderer::playInBands(list, today, scale, 1);

    FrameRenderer renderer(120, 120);
    renderer.render(list, scale);
    EXPECT_EQ(renderer.scaledArt().entries(), 0u) << "once is not yet worth a copy";
    EXPECT_FALSE(renderer.render(list, scale).empty()) << "drawn from copies now: their rectangles are redrawn";
    // Backdrop and sprite make three entries, not two: the sprite's two placements fall on
    // different fractions of a pixel and each needs its own resampled copy.
    EXPECT_EQ(renderer.scaledArt().entries(), 3u);
    EXPECT_TRUE(renderer.render(list, scale).empty());
    // Resampling into a copy can round differently from drawing directly, so up to 3 levels a
    // channel may differ.
    EXPECT_LE(channelsOffByMoreThan(3, today.colour(), renderer.frame().colour()), 0);
    Framebuffer whole(120, 120);
    renderer.redrawWhole(whole);
    EXPECT_EQ(renderer.frame().colour().pixels, whole.colour().pixels);
}

TEST(ScaledArtTest, TurnedMirroredUnscaledAndBlownUpDrawsKeepTheirPaths) {
    ScaledArt art;
    const auto sprite = noise(16, 16, true);
    const std::vector<AffineTransform> kept = {
        {1.2f, 0.3f, -0.3f, 1.2f, 5, 5},  // turned
        {-1.4f, 0, 0, 1.4f, 30, 5},       // mirrored
        {1, 0, 0, 1, 3, 4},               // unscaled already
        {1, 0, 0, 1, 3.5f, 4},            // unscaled at half a pixel
        {3, 0, 0, 3, 2.5f, 1.5f},         // blown up far past the screen's scale
    };
    // A second sighting is what earns a copy, so a single frame would not show that these are
    // refused.
    for (int frame = 0; frame < 3; ++frame) {
        for (const AffineTransform& transform : kept) {
            std::shared_ptr<const Image> drawn;
            AffineTransform placed;
            std::optional<PixelRect> opaque;
            EXPECT_FALSE(art.substitute(sprite, transform, drawn, placed, opaque));
        }
        art.endFrame();
    }
    EXPECT_EQ(art.entries(), 0u);
}

TEST(ScaledArtTest, StaysUnderItsMemoryCapDroppingTheLeastRecentlyDrawn) {
    // 64 KiB hold five copies of 57 x 57 x 4 = 12996 bytes.
    const std::size_t limit = 64 * 1024;
    ScaledArt art(limit);
    const auto sprite = noise(40, 40, true);
    std::shared_ptr<const Image> drawn;
    AffineTransform placed;
    std::optional<PixelRect> opaque;
    // Each scale needs about 57 x 57 x 4 bytes: only a few fit.
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 10; ++step) {
            const float scale = 1.40f + 0.001f * static_cast<float>(step);
            // The first call is a mere sighting; after endFrame the second one may make the copy,
            // which is when the cap could be broken.
            art.substitute(sprite, {scale, 0, 0, scale, 0.25f, 0.5f}, drawn, placed, opaque);
            art.endFrame();
            art.substitute(sprite, {scale, 0, 0, scale, 0.25f, 0.5f}, drawn, placed, opaque);
            EXPECT_LE(art.bytes(), limit);
        }
    }
    EXPECT_GT(art.entries(), 0u);
    EXPECT_LT(art.entries(), 10u);
    // An opaque copy knows the pixels it paints fully, offset to where it goes.
    ASSERT_TRUE(opaque.has_value());
    // The quarter pixel of the placement is worked into the copy, so the copy itself goes to a
    // whole pixel.
    EXPECT_EQ(placed.tx, 0);
    // At the last scale, 1.409, the art is 56.36 wide and spans 0.25 to 56.61, which covers pixels
    // 1 to 55 fully: 55 of them.
    EXPECT_GE(opaque->width, 55);
}

}  // namespace

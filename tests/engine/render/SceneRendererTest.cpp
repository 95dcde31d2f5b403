// The draw list played into pixels: banded playback against one pass, masks and
// clips through the list, fades through black, render-to-texture and upright PNGs.
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "engine/app/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/BlendKernels.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using testing::imageCommand;
using testing::pixelOf;
using testing::solidCommand;
using testing::uniformImage;

// Builds the matrix from a turn in degrees and a scale for each axis. With the defaults the cosine
// is 1 and the sine 0, so placed(7, 7) is a plain move by 7, 7 and the quad stays unturned.
AffineTransform placed(float x, float y, float degrees = 0, float scaleX = 1, float scaleY = 1) {
    float radians = degrees * 3.14159265f / 180.0f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY, x, y};
}

std::shared_ptr<const Image> noisePicture(std::mt19937& random, int width, int height) {
    auto image = std::make_shared<Image>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image->pixel(x, y);
            // The clear test comes first, so pixel 0,0 is clear although x * y is also a multiple
            // of 3. The cast keeps the low eight bits of the random number.
            std::uint8_t alpha = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : static_cast<std::uint8_t>(random());
            for (int channel = 0; channel < 3; ++channel) {
                // Colour never exceeds alpha, so the picture is validly premultiplied; a clear
                // pixel gets 0 in every channel.
                pixel[channel] = static_cast<std::uint8_t>(random() % (alpha + 1));
            }
            pixel[3] = alpha;
        }
    }
    return image;
}


// Sets the kind alone and leaves the other fields at their defaults. Callers fill in the scissor,
// threshold or inversion before adding the command, where the kind needs one.
DrawCommand marker(DrawCommand::Kind kind) {
    DrawCommand command;
    command.kind = kind;
    return command;
}

// Every kind of command a tree emits: plain, scaled, turned, flipped, tinted and
// faded images, parts of images, solids, nested scissors, a soft mask with a
// threshold and an inverted one, and global z out of list order.
DrawList everythingList(bool withMasks = true) {
    // Seeded afresh on each call, so two calls build the same pictures.
    std::mt19937 random(3);
    auto wide = noisePicture(random, 37, 23);
    auto square = noisePicture(random, 16, 16);
    DrawList list;
    list.add(solidCommand({200, 300}, {}, {40, 90, 160, 255}));
    // Each property follows its own remainder of the index, so they meet in many combinations.
    // Index 1, for example, is the wide picture at 37, 53, turned 17 degrees and scaled by 0.73
    // and 1.1.
    for (int index = 0; index < 40; ++index) {
        float x = static_cast<float>(index * 37 % 90), y = static_cast<float>(index * 53 % 150);
        DrawCommand command = imageCommand(index % 2 ? wide : square,
                                           placed(x, y, index % 4 == 1 ? 17.0f * index : 0.0f,
                                                  index % 3 == 0 ? 1.0f : 0.6f + 0.13f * (index % 7),
                                                  index % 5 == 0 ? -1.2f : 1.1f));
        // These flags mirror through the command, while the scale of -1.2 above mirrors through
        // the matrix; at index 0 both act on the same image.
        command.flippedX = index % 6 == 0;
        command.flippedY = index % 7 == 0;
        if (index % 4 == 3) command.tint = {250, 120, 30};
        if (index % 5 == 2) command.opacity = 140;
        // An index that leaves 5 when divided by 8 is odd, so this is always the 37 by 23 picture,
        // and the part, which ends at column 23 and row 14, fits inside it.
        if (index % 8 == 5) command.sourceRect = Rect(3, 2, 20, 12);
        if (index % 9 == 4) command.globalZ = 2;
        list.add(command);
    }
    DrawCommand outer = marker(DrawCommand::Kind::PushScissor);
    outer.scissor = Rect(10, 20, 60, 80);
    list.add(outer);
    // The outer clip spans x 10 to 70 and y 20 to 100, the inner one x 30 to 90 and y 10 to 60.
    // Together they leave x 30 to 70 and y 20 to 60, until the first pop brings the outer clip
    // back for the turned solid.
    DrawCommand inner = marker(DrawCommand::Kind::PushScissor);
    inner.scissor = Rect(30, 10, 60, 50);
    list.add(inner);
    list.add(imageCommand(wide, placed(5, 5, 0, 2.5f, 3)));
    list.add(marker(DrawCommand::Kind::PopScissor));
    list.add(solidCommand({50, 50}, placed(20, 60, 30), {255, 255, 0, 160}));
    list.add(marker(DrawCommand::Kind::PopScissor));

    // Each round keeps the order a mask needs: begin, the mask's shape, end, the content it cuts,
    // then clear. The two rounds differ in inversion and position.
    for (bool inverted : {false, true}) {
        // Leaves both rounds out, which gives a list that never touches the stencil.
        if (!withMasks) break;
        DrawCommand begin = marker(DrawCommand::Kind::BeginMask);
        begin.alphaThreshold = 0.4f;
        list.add(begin);
        list.add(imageCommand(square, placed(inverted ? 10.0f : 50.0f, 100, 10, 3, 3)));
        DrawCommand end = marker(DrawCommand::Kind::EndMask);
        end.inverted = inverted;
        list.add(end);
        list.add(solidCommand({70, 70}, placed(inverted ? 5.0f : 45.0f, 95), {200, 40, 160, 200}));
        list.add(imageCommand(wide, placed(inverted ? 0.0f : 40.0f, 110, 25, 1.5f, 1.5f)));
        list.add(marker(DrawCommand::Kind::ClearMask));
    }
    // Comes after the last clear, so a stencil left behind by either mask would show in this
    // turned picture.
    list.add(imageCommand(square, placed(60, 200, 45, 4, 4)));
    return list;
}

// Plays one list in a single pass for reference, then again with different band counts. Quads,
// clips and masks cross the band borders, so a band that started its sampling or its clip state
// afresh would show as a different byte.
TEST(SceneRendererBands, BandedPlaybackDrawsTheSamePixelsAsOnePass) {
    DrawList list = everythingList();
    // At 1.25 many edges fall between pixels, and the 200 by 300 background becomes 250 by 375,
    // enough to cover the whole frame.
    const float scale = 1.25f;
    Framebuffer reference(120, 200);
    SceneRenderer::playInBands(list, reference, scale, 1);
    int differentFromBackground = 0;
    for (int y = 0; y < 200; ++y) {
        // The top right pixel stands for the background here. At least 5001 of the 24000 pixels
        // must differ from it, or equal pictures would prove little.
        for (int x = 0; x < 120; ++x) differentFromBackground += reference.pixelAt(x, y) != reference.pixelAt(119, 0);
    }
    ASSERT_GT(differentFromBackground, 5000) << "the list should cover much of the frame";

    // 7, 13 and 64 do not divide the 200 rows evenly, 200 gives as many bands as rows, and 500
    // asks for more bands than there are rows.
    for (int bands : {2, 7, 13, 64, 200, 500}) {
        SCOPED_TRACE(::testing::Message() << bands << " bands");
        Framebuffer banded(120, 200);
        SceneRenderer::playInBands(list, banded, scale, bands);
        // Must match to the byte; no rounding difference is allowed at the seams.
        ASSERT_EQ(banded.colour().pixels, reference.colour().pixels);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 120; ++x) ASSERT_EQ(banded.stencilAt(x, y), 0) << "masks are cleared in every band";
        }
    }
    // A large frame takes the automatic choice, which bands it when threads are there.
    Framebuffer large(600, 900);
    Framebuffer largeReference(600, 900);
    SceneRenderer::play(list, large, 5);
    SceneRenderer::playInBands(list, largeReference, 5, 1);
    EXPECT_EQ(large.colour().pixels, largeReference.colour().pixels);
}

// The fast paths for unturned quads and the bands together still give the
// pixels of the general sampled path in one pass (no stencil: exactly).
TEST(SceneRendererBands, FastPathsInBandsDrawWhatTheGeneralPathDrawsInOnePass) {
    DrawList list = everythingList(false);
    Framebuffer fast(600, 900);
    SceneRenderer::playInBands(list, fast, 5.3f, 9);
    Framebuffer general(600, 900);
    // The switch is static, so it is turned on only after the fast frame is finished and turned
    // off before any other test can draw.
    Rasterizer::useGeneralSamplingOnly(true);
    SceneRenderer::playInBands(list, general, 5.3f, 1);
    Rasterizer::useGeneralSamplingOnly(false);
    EXPECT_EQ(fast.colour().pixels, general.colour().pixels);
}

class SceneRendererLog : public testing::RenderFixture {};

// The image claims 8 by 8 pixels but holds no bytes. It is listed twice and played in eight bands,
// so the same fault can be met many times, yet a single log entry is expected.
TEST_F(SceneRendererLog, BandsReportABrokenImageOnceFromTheCallingThread) {
    auto broken = std::make_shared<Image>();
    broken->width = 8;
    broken->height = 8;  // no pixels
    DrawList list;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.image = broken;
    command.size = Size(80, 80);
    // Scaled by 10, the quad covers the whole 64 by 64 frame, so each band has to deal with the
    // broken image. The pixel checked below must stay clear.
    command.transform = placed(0, 0, 0, 10, 10);
    list.add(command);
    list.add(command);
    Framebuffer frame(64, 64);
    SceneRenderer::playInBands(list, frame, 1, 8);
    EXPECT_EQ(log_->count("too short"), 1u);
    EXPECT_EQ(frame.pixelAt(10, 10), (Color4B{0, 0, 0, 0}));
}

// Each case plays mask, red content, clear and a green strip, then looks at one pixel in each half
// of the mask. Two samples are enough, because the mask's alpha changes only between columns 3 and
// 4.
TEST(SceneRendererMasks, ThresholdChoosesTheMaskAndInversionShowsTheRest) {
    // Mask alpha by column: 255 on the left half, 60 on the right.
    auto mask = std::make_shared<Image>(8, 8);
    for (int y = 0; y < 8; ++y) {
        // Only alpha is set and the colours are left alone, since alpha is what the threshold is
        // compared with. The right half's 60 is about 0.235 of full, between the thresholds 0.1
        // and 0.5.
        for (int x = 0; x < 8; ++x) mask->pixel(x, y)[3] = x < 4 ? 255 : 60;
    }
    struct Case {
        float threshold;
        bool inverted;
        bool leftDrawn;
        bool rightDrawn;
    };
    const Case cases[] = {
        {0.5f, false, true, false},
        {0.5f, true, false, true},
        {0.1f, false, true, true},  // 60 / 255 is above 0.1
        {0.1f, true, false, false},
        {1.0f, true, false, false},  // 1: the whole rectangle counts
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "threshold " << test.threshold << (test.inverted ? " inverted" : ""));
        DrawList list;
        DrawCommand begin = marker(DrawCommand::Kind::BeginMask);
        begin.alphaThreshold = test.threshold;
        list.add(begin);
        list.add(imageCommand(mask, {}));
        DrawCommand end = marker(DrawCommand::Kind::EndMask);
        end.inverted = test.inverted;
        list.add(end);
        list.add(solidCommand({8, 8}, {}, {255, 0, 0, 255}));
        list.add(marker(DrawCommand::Kind::ClearMask));
        // After the clipping block the stencil no longer applies.
        list.add(solidCommand({8, 1}, {}, {0, 255, 0, 255}));
        Framebuffer frame(8, 8);
        SceneRenderer::play(list, frame, 1);
        EXPECT_EQ(frame.pixelAt(1, 3).r, test.leftDrawn ? 255 : 0);
        EXPECT_EQ(frame.pixelAt(6, 3).r, test.rightDrawn ? 255 : 0);
        EXPECT_EQ(frame.pixelAt(1, 7), (Color4B{0, 255, 0, 255}));  // bottom row, world y 0
        EXPECT_EQ(frame.pixelAt(6, 7), (Color4B{0, 255, 0, 255}));
    }
}

// The outer clip covers x and y from 1 to 5, the inner one x 3 to 7 and y 0 to 3. What remains is
// x 3 to 5 and y 1 to 3: columns 3 and 4 in pixel rows 5 and 6.
TEST(SceneRendererClip, NestedScissorsKeepOnlyTheirOverlap) {
    DrawList list;
    DrawCommand outer = marker(DrawCommand::Kind::PushScissor);
    outer.scissor = Rect(1, 1, 4, 4);  // world, y up
    list.add(outer);
    DrawCommand inner = marker(DrawCommand::Kind::PushScissor);
    inner.scissor = Rect(3, 0, 4, 3);
    list.add(inner);
    list.add(solidCommand({8, 8}, {}, {255, 0, 0, 255}));
    list.add(marker(DrawCommand::Kind::PopScissor));
    list.add(marker(DrawCommand::Kind::PopScissor));
    list.add(solidCommand({1, 1}, placed(7, 7), {0, 0, 255, 255}));  // no clip once both are popped
    Framebuffer frame(8, 8);
    SceneRenderer::play(list, frame, 1);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Pixel rows count down from the top while the world counts up, so row 5 is world row
            // 2.
            int worldY = 7 - y;
            bool inside = x >= 3 && x < 5 && worldY >= 1 && worldY < 3;
            // The blue square has no red in it, so this check holds for its corner as well.
            ASSERT_EQ(frame.pixelAt(x, y).r, inside ? 255 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(frame.pixelAt(7, 0).b, 255);
}

// Draws the picture at one pixel per texel, so each frame pixel must equal exactly one source
// pixel and a flip that is off by one cannot hide.
TEST(SceneRendererFlips, WholeImagesAndPartsMirrorInPlace) {
    auto picture = std::make_shared<const Image>(testing::coordinateImage(8, 6));
    struct Case {
        bool flippedX;
        bool flippedY;
        bool part;  // columns 2..5, rows 1..3 only
    };
    for (const Case& test : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                             Case{true, true, false}, Case{true, false, true}, Case{false, true, true},
                             Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "x " << test.flippedX << " y " << test.flippedY << " part " << test.part);
        DrawCommand command = imageCommand(picture, {});
        int left = 0, top = 0, width = 8, height = 6;
        if (test.part) {
            left = 2, top = 1, width = 4, height = 3;
            command.sourceRect = Rect(2, 1, 4, 3);
            // The size has to shrink along with the source part, or the part would be stretched
            // and the one to one comparison lost.
            command.size = Size(4, 3);
        }
        command.flippedX = test.flippedX;
        command.flippedY = test.flippedY;
        DrawList list;
        list.add(command);
        Framebuffer frame(width, height);
        SceneRenderer::play(list, frame, 1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // A part mirrors within its own borders, not across the whole image: with
                // flippedX, column 0 shows source column 2 + 3 = 5, not column 7.
                int sourceX = left + (test.flippedX ? width - 1 - x : x);
                int sourceY = top + (test.flippedY ? height - 1 - y : y);
                ASSERT_EQ(frame.pixelAt(x, y), pixelOf(*picture, sourceX, sourceY)) << x << "," << y;
            }
        }
    }
}

// A scene of one flat colour, so any pixel tells how dark the whole frame is.
ScenePtr sceneOf(Color4B colour) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create(colour));
    return scene;
}

// Steps through the fade tick by tick and works out the expected colour from the reported
// progress. The Director is shared, so it is reset at both ends to keep other tests from
// inheriting this view and scene.
TEST(SceneRendererFade, FadeDarkensTheOldSceneThenBrightensTheNewOne) {
    Director::reset();
    Director& director = Director::instance();
    director.setView(std::make_unique<View>("fade", Size{16, 16}));
    director.runWithScene(sceneOf({200, 0, 0, 255}));
    director.tick();
    director.replaceSceneWithFade(1.0, sceneOf({0, 0, 240, 255}));
    int checked = 0;
    // The limit of 200 ends the loop even if the transition never finishes.
    while (checked < 200) {
        director.tick();
        // Tested right after the tick, so the progress is read only while a fade is running.
        if (!director.isInTransition()) break;
        double progress = director.fadeProgress();
        // Rises from 0 to 1 over the first half and falls back over the second. At progress 0.25
        // darkness is 0.5, black is 127, and red 200 comes out near 100.
        double darkness = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
        auto black = static_cast<std::uint32_t>(std::clamp(darkness, 0.0, 1.0) * 255);
        Image frame = SceneRenderer::renderFrameImage();
        Color4B pixel = pixelOf(frame, 8, 8);
        SCOPED_TRACE(::testing::Message() << "progress " << progress);
        // Progress of exactly 0.5 takes the second branch, but darkness is then 1 and both scenes
        // would be plain black.
        if (progress < 0.5) {
            // Divides with the blend code's own helper, so the expected value is rounded in the
            // same way.
            EXPECT_EQ(pixel, (Color4B{static_cast<std::uint8_t>(blend::divideBy255(200 * (255 - black))), 0, 0, 255}));
        } else {
            EXPECT_EQ(pixel, (Color4B{0, 0, static_cast<std::uint8_t>(blend::divideBy255(240 * (255 - black))), 255}));
        }
        ++checked;
    }
    EXPECT_GT(checked, 50) << "a one second fade spans about sixty ticks";
    // Once the transition is over, no trace of darkness may remain.
    EXPECT_EQ(pixelOf(SceneRenderer::renderFrameImage(), 8, 8), (Color4B{0, 0, 240, 255}));
    Director::reset();
}

// Red over the top half of the world, green over the bottom half.
NodePtr twoToneTree(float width, float height) {
    // The upper layer is moved up by half the height, the lower one stays at the origin. A height
    // of 7 puts the seam at 3.5, inside a pixel row, so callers should sample away from the
    // middle.
    NodePtr root = Node::create();
    auto top = LayerColor::create({255, 0, 0, 255}, width, height / 2);
    top->setPosition(0, height / 2);
    root->addChild(top);
    root->addChild(LayerColor::create({0, 255, 0, 255}, width, height / 2));
    return root;
}

// Renders the tree into a target, wraps the target's pixels in a texture and draws that as a
// sprite at twice the size. Any vertical flip along the way would swap red and green.
TEST(SceneRendererRenderToTexture, TreeDrawnIntoATargetServesAsASpriteTextureUpright) {
    for (Size targetSize : {Size{16, 8}, Size{13, 7}, Size{640, 520}}) {
        SCOPED_TRACE(::testing::Message() << targetSize.width << " x " << targetSize.height);
        Framebuffer target(static_cast<int>(targetSize.width), static_cast<int>(targetSize.height));
        SceneRenderer::renderTree(*twoToneTree(targetSize.width, targetSize.height), target, 1);
        auto texture = std::make_shared<Texture>(
            "rendered", targetSize, std::make_shared<const Image>(target.takeImage()));

        auto sprite = Sprite::createWithTexture(texture);
        // With the anchor at its corner the sprite starts at the origin and exactly fills the
        // doubled screen.
        sprite->setAnchorPoint({0, 0});
        NodePtr root = Node::create();
        root->addChild(sprite);
        Framebuffer screen(static_cast<int>(targetSize.width) * 2, static_cast<int>(targetSize.height) * 2);
        SceneRenderer::renderTree(*root, screen, 2);
        // One pixel in from the corners, where only the upright order gives red at the top left
        // and green at the bottom right.
        EXPECT_EQ(screen.pixelAt(1, 1), (Color4B{255, 0, 0, 255}));
        EXPECT_EQ(screen.pixelAt(screen.width() - 2, screen.height() - 2), (Color4B{0, 255, 0, 255}));
    }
}

class SceneRendererPng : public testing::RenderFixture {};

TEST_F(SceneRendererPng, SavedFramesAreUprightWithOrWithoutAlpha) {
    Framebuffer frame(12, 10);
    SceneRenderer::renderTree(*twoToneTree(12, 10), frame, 1);
    // A half-transparent corner pixel (premultiplied) tells the two channel choices apart.
    std::uint8_t* corner = frame.colourRow(0);
    corner[0] = 100;
    corner[1] = 50;
    corner[2] = 0;
    corner[3] = 128;
    struct Case {
        PngCodec::Channels channels;
        const char* file;
        Color4B corner;
    };
    // Without an alpha channel the pixel reads back opaque with its colours unchanged, because a
    // premultiplied colour over black is the colour itself.
    const Case cases[] = {
        {PngCodec::Channels::Rgba, "frame-rgba.png", {100, 50, 0, 128}},
        {PngCodec::Channels::Rgb, "frame-rgb.png", {100, 50, 0, 255}},  // as shown over black
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        ASSERT_TRUE(PngCodec::writeFile(frame.colour(), assetPath(test.file), test.channels));
        std::optional<Image> read = PngCodec::readFile(assetPath(test.file));
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->width, 12);
        ASSERT_EQ(read->height, 10);
        // Column 5 keeps clear of the corner pixel changed above.
        EXPECT_EQ(pixelOf(*read, 5, 0), (Color4B{255, 0, 0, 255}));  // top row: the top of the world
        EXPECT_EQ(pixelOf(*read, 5, 9), (Color4B{0, 255, 0, 255}));
        EXPECT_EQ(pixelOf(*read, 0, 0), test.corner);
    }
}

}  // namespace
}  // namespace engine

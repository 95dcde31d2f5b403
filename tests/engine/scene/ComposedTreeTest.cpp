// A composed tree drawn through the whole pipeline (nodes, draw list, rasterizer)
// and compared with a stored picture. On a mismatch the frame is written next to
// the test binary so it can be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"

namespace {

// Built from the source folder, so the picture is found whatever folder the test is started in.
const std::string kGolden = std::string(TUMBLEFORD_TEST_SOURCE_DIR) + "/engine/scene/golden/composed_tree.png";

// A checker-patterned image with a soft transparent edge, registered by name.
void addPicture(const std::string& name, int width, int height, engine::Color4B a, engine::Color4B b) {
    auto image = std::make_shared<engine::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Color4B colour = ((x / 8 + y / 8) % 2) ? a : b;
            // The outer two pixels on each side get half the alpha; 255 becomes 127.
            bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            std::uint8_t alpha = edge ? static_cast<std::uint8_t>(colour.a / 2) : colour.a;
            std::uint8_t* pixel = image->pixel(x, y);
            // Scales the plain colour by alpha, rounding down: red 230 at alpha 127 is stored as
            // 114.
            pixel[0] = static_cast<std::uint8_t>(colour.r * alpha / 255);
            pixel[1] = static_cast<std::uint8_t>(colour.g * alpha / 255);
            pixel[2] = static_cast<std::uint8_t>(colour.b * alpha / 255);
            pixel[3] = alpha;
        }
    engine::TextureCache::instance().add(std::make_shared<engine::Texture>(
        name, engine::Size(static_cast<float>(width), static_cast<float>(height)), image));
}

// A fountain of soft dots rising from one point, fading from yellow to red.
constexpr const char* kFountain = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>emitterType</key><real>0</real>
  <key>duration</key><real>-1</real>
  <key>maxParticles</key><real>40</real>
  <key>particleLifespan</key><real>1.2</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>25</real>
  <key>speed</key><real>40</real>
  <key>gravityy</key><real>-20</real>
  <key>startParticleSize</key><real>6</real>
  <key>finishParticleSize</key><real>2</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.9</real>
  <key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.1</real>
  <key>finishColorBlue</key><real>0.1</real><key>finishColorAlpha</key><real>0.3</real>
  <key>textureFileName</key><string>mask.png</string>
</dict></plist>)";

// Builds the scene from nothing, runs it for a fixed number of ticks and returns the finished
// frame. Everything the picture depends on is set here: view, textures and random numbers. Any
// change to the tree, its positions or the tick count calls for a new stored picture.
engine::Image drawComposedTree() {
    engine::Director::reset();
    // Must come before the pictures are added, or they would be thrown out again.
    engine::TextureCache::instance().clear();
    auto& director = engine::Director::instance();
    director.setView(std::make_unique<engine::View>("test", engine::Size{192, 320}));
    // The 192 by 320 view shows a design of 96 by 160, so one design unit covers two pixels each
    // way and all positions below are in design units.
    director.getView()->setDesignResolutionSize(96, 160, engine::ResolutionPolicy::FixedHeight);
    addPicture("tile.png", 32, 24, {230, 80, 40, 255}, {250, 200, 60, 255});
    addPicture("mask.png", 24, 24, {255, 255, 255, 255}, {255, 255, 255, 255});

    auto scene = engine::Scene::create();
    auto background = engine::LayerColor::create({40, 90, 160, 255});
    scene->addChild(background);

    auto plain = engine::Sprite::create("tile.png");
    plain->setPosition(24, 140);
    scene->addChild(plain);
    auto turned = engine::Sprite::create("tile.png");
    turned->setPosition(70, 136);
    turned->setRotation(30);
    turned->setScale(1.3f, 0.8f);
    turned->setOpacity(180);
    turned->setColor({120, 255, 120});
    scene->addChild(turned);
    auto mirrored = engine::Sprite::create("tile.png");
    mirrored->setPosition(24, 110);
    mirrored->setFlippedX(true);
    scene->addChild(mirrored, 0);

    // A strip wider than its window: the part outside is clipped.
    auto strip = engine::ScrollView::create();
    strip->setContentSize({60, 30});
    strip->setInnerContainerSize({140, 30});
    strip->setPosition(48, 70);
    // The items sit at x 18, 46, 74, 102 and 130. The window is only 60 wide, so the later ones
    // lie outside it.
    for (int i = 0; i < 5; ++i) {
        auto item = engine::Sprite::create("tile.png");
        item->setPosition(18.0f + 28.0f * static_cast<float>(i), 15);
        strip->addChild(item);
    }
    scene->addChild(strip);

    // Content shown only where the mask is not.
    auto mask = engine::Sprite::create("mask.png");
    auto clip = engine::ClippingNode::create(mask);
    clip->setInverted(true);
    // At threshold 0 the half-transparent rim of the mask, about 0.5 alpha, counts as mask just
    // like its middle.
    clip->setAlphaThreshold(0);
    clip->setPosition(48, 30);
    auto backing = engine::LayerColor::create({200, 40, 160, 255}, 44, 36);
    // Half of 44 and 36, which centres the backing on the clip's own origin. It is larger than the
    // 24 by 24 mask, so a border stays visible around the hole.
    backing->setPosition(-22, -18);
    clip->addChild(backing);
    scene->addChild(clip);

    auto label = engine::Label::createWithSystemFont("Hi", "Arial", 14);
    label->setPosition(70, 104);
    label->setColor({255, 255, 255});
    scene->addChild(label, 3);

    // Drawn above everything, whatever its place in the tree.
    auto onTop = engine::LayerColor::create({255, 255, 255, 120}, 20, 160);
    onTop->setGlobalZOrder(4);
    background->addChild(onTop);

    // Particles draw from the game's generator: a fixed one makes them repeat.
    auto previousRandom = engine::services().random;
    // Swapped in before the fountain is created and kept until the frame is drawn, so no particle
    // can take a number from the game's own generator.
    engine::services().random = std::make_shared<engine::Random>(7);
    auto fountain = engine::ParticleSystem::createWithDescription(
        std::make_shared<const engine::ParticleDescription>(engine::ParticleDescription::parse(kFountain, "fountain")));
    fountain->setPosition(20, 50);
    scene->addChild(fountain, 2);

    director.runWithScene(scene);
    // At about sixty ticks a second this is three quarters of a second, less than the 1.2 second
    // lifespan in the description, so the fountain is caught while rising.
    for (int tick = 0; tick < 45; ++tick) director.tick();
    // Drawn before the reset below, which lets go of the running scene; the image is a value and
    // outlives it.
    engine::Image frame = engine::SceneRenderer::renderFrameImage();
    engine::Director::reset();
    engine::services().random = previousRandom;
    return frame;
}

TEST(ComposedTree, DrawsLikeTheStoredPicture) {
    engine::Image frame = drawComposedTree();
    ASSERT_EQ(frame.width, 192);
    ASSERT_EQ(frame.height, 320);
    // Setting this variable rewrites the stored picture instead of comparing. The test then counts
    // as skipped, so a run that only wrote the picture is not mistaken for a match.
    if (std::getenv("TUMBLEFORD_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::PngCodec::writeFile(frame, kGolden, engine::PngCodec::Channels::Rgba));
        GTEST_SKIP() << "golden picture written";
    }
    auto golden = engine::PngCodec::readFile(kGolden);
    ASSERT_TRUE(golden.has_value()) << kGolden;
    // Equal sizes are required before the loop, which uses one index for both pictures.
    ASSERT_EQ(golden->width, frame.width);
    ASSERT_EQ(golden->height, frame.height);
    // Counts channel values, not pixels, so one changed pixel can add up to four. Differences of 3
    // or less are ignored, and 200 larger ones are allowed out of 245760.
    int differing = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        if (std::abs(int(frame.pixels[i]) - int(golden->pixels[i])) > 3) ++differing;
    // Font hinting may move a few edge pixels between FreeType versions.
    if (differing > 200) {
        engine::PngCodec::writeFile(frame, "composed_tree_actual.png", engine::PngCodec::Channels::Rgba);
        FAIL() << differing << " channel values differ; the frame is in composed_tree_actual.png";
    }
}

// Catches state that leaks from one drawing into the next, such as leftover textures or a
// generator that was not replaced. No tolerance is needed, since both frames come from the same
// run.
TEST(ComposedTree, DrawingTwiceGivesTheSamePixels) {
    engine::Image first = drawComposedTree();
    engine::Image second = drawComposedTree();
    EXPECT_EQ(first.pixels, second.pixels);
}

}  // namespace

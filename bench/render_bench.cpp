// Rasterizer speed at phone resolution, each figure beside a baseline taken in the same run.
//
// BM_BlendFill blends a half-transparent 256 x 256 sprite over a 1080 x 2340 frame
// through the row-copy path. Each blended pixel moves 12 bytes (read source, read
// destination, write destination); the baseline is memcpy moving the same 12 bytes
// a pixel, i.e. copying 6 bytes a pixel (6 read + 6 written), into the frame's own
// pixels. The two are timed alternately within each iteration so that both see the
// same machine and the same caches (a 10 MB frame fits a large last-level cache, so
// here the copy runs at cache speed and the blend's arithmetic shows). fill_ratio_vs_copy = blended pixels/s / copied pixels/s.
//
// BM_RotatedQuads draws turned and scaled copies of a sprite through the sampled
// (bilinear) path; mpx_per_s counts covered pixels.
//
// BM_FullFrame renders a 300-sprite node tree at phone resolution, about three
// layers of overdraw, through the draw list as a shell would (so in bands on the
// render workers); frame_ms per frame, clear included.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include <memory>
#include <random>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 2340;
constexpr int kSpriteSide = 256;

engine::Image halfTransparentSprite() {
    engine::Image sprite(kSpriteSide, kSpriteSide);
    for (std::size_t index = 0; index < sprite.pixels.size(); index += 4) {
        sprite.pixels[index + 0] = 100;
        sprite.pixels[index + 1] = 50;
        sprite.pixels[index + 2] = 20;
        sprite.pixels[index + 3] = 128;
    }
    return sprite;
}

// Opaque middle, soft half-transparent ring, clear corners: a typical cut-out sprite.
engine::Image cutOutSprite(int side = kSpriteSide) {
    engine::Image sprite(side, side);
    float radius = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float dx = x - radius, dy = y - radius;
            float distance = std::sqrt(dx * dx + dy * dy);
            std::uint8_t alpha = distance < radius * 0.8f ? 255 : distance < radius ? 128 : 0;
            std::uint8_t* pixel = sprite.pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(alpha * (x & 255) / 255);
            pixel[1] = static_cast<std::uint8_t>(alpha / 2);
            pixel[2] = static_cast<std::uint8_t>(alpha * (y & 255) / 255);
            pixel[3] = alpha;
        }
    }
    return sprite;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BlendFill(benchmark::State& state) {
    engine::Framebuffer frame(kFrameWidth, kFrameHeight);
    frame.clear({30, 60, 90, 255});
    engine::Rasterizer rasterizer(frame);
    engine::Image sprite = halfTransparentSprite();

    // Tiles that cover the frame once per pass, so the destination streams from memory.
    std::vector<engine::AffineTransform> tiles;
    for (int y = 0; y + kSpriteSide <= kFrameHeight; y += kSpriteSide) {
        for (int x = 0; x + kSpriteSide <= kFrameWidth; x += kSpriteSide) {
            tiles.push_back({1, 0, 0, 1, static_cast<float>(x), static_cast<float>(y)});
        }
    }
    const std::size_t pixelsPerTile = static_cast<std::size_t>(kSpriteSide) * kSpriteSide;
    const std::size_t pixelsPerPass = pixelsPerTile * tiles.size();

    const std::size_t copyBytesPerTile = pixelsPerTile * 6;
    std::vector<std::uint8_t> copySource(copyBytesPerTile, 7);
    // The copy writes into the framebuffer itself: the same memory the blend streams
    // through, so neither side gets a cache the other does not.
    engine::PixelBuffer& copyTarget = frame.colour().pixels;
    std::size_t copyOffset = 0;

    double blendSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        auto blendStart = std::chrono::steady_clock::now();
        for (const engine::AffineTransform& tile : tiles) rasterizer.drawImage(sprite, tile);
        benchmark::ClobberMemory();
        double blendTime = secondsSince(blendStart);

        auto copyStart = std::chrono::steady_clock::now();
        for (std::size_t tile = 0; tile < tiles.size(); ++tile) {
            if (copyOffset + copyBytesPerTile > copyTarget.size()) copyOffset = 0;
            std::memcpy(copyTarget.data() + copyOffset, copySource.data(), copyBytesPerTile);
            copyOffset += copyBytesPerTile;
        }
        benchmark::DoNotOptimize(copyTarget.data());
        benchmark::ClobberMemory();
        copySeconds += secondsSince(copyStart);

        blendSeconds += blendTime;
        state.SetIterationTime(blendTime);
    }
    double passes = static_cast<double>(state.iterations());
    double blendRate = passes * pixelsPerPass / blendSeconds;
    double copyRate = passes * pixelsPerPass / copySeconds;
    state.SetItemsProcessed(static_cast<std::int64_t>(passes * pixelsPerPass));
    state.counters["blend_mpx_per_s"] = blendRate / 1e6;
    state.counters["copy_mpx_per_s"] = copyRate / 1e6;
    state.counters["fill_ratio_vs_copy"] = blendRate / copyRate;
}
BENCHMARK(BM_BlendFill)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RotatedQuads(benchmark::State& state) {
    engine::Framebuffer frame(kFrameWidth, kFrameHeight);
    frame.clear({30, 60, 90, 255});
    engine::Rasterizer rasterizer(frame);
    engine::Image sprite = cutOutSprite();

    // The design-to-phone scale (1080 / 768) at a spread of angles, kept inside the
    // frame so every quad is drawn whole.
    const float scale = 1080.0f / 768.0f;
    const float half = kSpriteSide / 2.0f;
    std::vector<engine::AffineTransform> quads;
    double pixelsPerPass = 0;
    for (int index = 0; index < 40; ++index) {
        float radians = static_cast<float>(index) * 0.37f;
        float cosine = std::cos(radians) * scale, sine = std::sin(radians) * scale;
        float centreX = 270.0f + 540.0f * static_cast<float>(index % 2);
        float centreY = 270.0f + 200.0f * static_cast<float>(index % 10);
        // Turn about the sprite's centre, then move that centre into place.
        quads.push_back({cosine, sine, -sine, cosine, centreX - cosine * half + sine * half,
                         centreY - sine * half - cosine * half});
        pixelsPerPass += static_cast<double>(kSpriteSide) * kSpriteSide * scale * scale;
    }

    for (auto _ : state) {
        for (const engine::AffineTransform& quad : quads) rasterizer.drawImage(sprite, quad, {255, 255, 255}, 255);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(pixelsPerPass * static_cast<double>(state.iterations())));
    state.counters["mpx_per_s"] = benchmark::Counter(pixelsPerPass * static_cast<double>(state.iterations()) / 1e6,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RotatedQuads)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FullFrame(benchmark::State& state) {
    // The design width fills the phone's 1080 pixels; sprites of 113 design units
    // then cover 159 x 159 pixels, and 300 of them about three frames' worth.
    const float scale = 1080.0f / 768.0f;
    const float designHeight = kFrameHeight / scale;
    const int spriteSide = 113;
    auto cutOut = std::make_shared<engine::Texture>(
        "bench-cut-out", engine::Size(spriteSide, spriteSide),
        std::make_shared<const engine::Image>(cutOutSprite(spriteSide)));
    engine::Image opaquePixels(spriteSide, spriteSide);
    std::fill(opaquePixels.pixels.begin(), opaquePixels.pixels.end(), 200);
    for (std::size_t index = 3; index < opaquePixels.pixels.size(); index += 4) opaquePixels.pixels[index] = 255;
    auto opaque = std::make_shared<engine::Texture>("bench-opaque", engine::Size(spriteSide, spriteSide),
                                                    std::make_shared<const engine::Image>(opaquePixels));

    std::mt19937 random(2024);
    std::uniform_real_distribution<float> across(0, 768), down(0, designHeight), turn(0, 360);
    engine::NodePtr root = engine::Node::create();
    for (int index = 0; index < 300; ++index) {
        engine::SpritePtr sprite = engine::Sprite::createWithTexture(index % 3 == 0 ? opaque : cutOut);
        sprite->setPosition(across(random), down(random));
        if (index % 10 == 0) sprite->setRotation(turn(random));
        if (index % 7 == 0) sprite->setOpacity(180);
        root->addChild(sprite, index % 5);
    }

    engine::Framebuffer frame(kFrameWidth, kFrameHeight);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame.clear({0, 0, 0, 255});
        engine::SceneRenderer::renderTree(*root, frame, scale);
        benchmark::ClobberMemory();
    }
    state.counters["frame_ms"] = secondsSince(start) * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

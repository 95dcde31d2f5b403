/*
 * Draws node trees and draw lists into a framebuffer, splitting large targets into horizontal
 * bands that run in parallel. A tree is first visited into a DrawList, from which one DrawPlan is
 * made for the target's size and scale; drawInBands then plays that plan once per band.
 * renderFrame also clears the target and adds the fade's veil. Since the bands share the plan, it
 * has to be complete before they start.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Below this many pixels a frame is drawn on the calling thread alone.
constexpr long kBandedFramePixels = 512L * 512L;
// Bands per thread, so a band crowded with sprites does not hold the others up.
constexpr int kBandsPerThread = 4;
// Sets the band count by height; the last band boundary is still spread evenly, so bands can be
// taller than this.
constexpr int kFewestBandRows = 32;

int automaticBandCount(const Framebuffer& target) {
    return SceneRenderer::bandCountFor(target.width(), target.height());
}

}  // namespace

int SceneRenderer::bandCountFor(int width, int height) {
    return bandCountFor(width, height, RenderWorkers::shared().concurrency());
}

int SceneRenderer::bandCountFor(int width, int height, int threads) {
    // 500 x 500 is 250000 pixels, below the 262144 needed, and stays in one band.
    if (static_cast<long>(width) * height < kBandedFramePixels) return 1;
    if (threads <= 1) return 1;
    // 1300 rows allow 1300 / 32 = 40 bands; 4 threads cap that at 16, 8 threads at 32.
    return std::clamp(height / kFewestBandRows, 1, threads * kBandsPerThread);
}

void SceneRenderer::drawInBands(Framebuffer& target, int bandCount, const std::function<void(Rasterizer&)>& draw) {
    // Never more bands than rows, so no band is empty; a target without rows still gets one band.
    bandCount = std::clamp(bandCount, 1, std::max(1, target.height()));
    if (bandCount == 1) {
        Rasterizer rasterizer(target);
        draw(rasterizer);
        return;
    }
    // One list per band, sized up front, so no two threads write to the same vector and the
    // pointers handed out stay valid.
    std::vector<std::vector<Rasterizer::LogLine>> lines(static_cast<std::size_t>(bandCount));
    RenderWorkers::shared().run(bandCount, [&](int band) {
        Rasterizer rasterizer(target);
        long height = target.height();
        // Each band ends where the next begins, so rows are neither skipped nor drawn twice: 100
        // rows in 3 bands give 0-33, 33-66 and 66-100.
        rasterizer.setBand(static_cast<int>(height * band / bandCount), static_cast<int>(height * (band + 1) / bandCount));
        rasterizer.keepLogLines(&lines[static_cast<std::size_t>(band)]);
        draw(rasterizer);
    });
    // Runs after all bands have finished, in band order from the top, whichever band ended first.
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    for (const auto& bandLines : lines) {
        for (const Rasterizer::LogLine& line : bandLines) logOnce(line.name, "%s", line.text.c_str());
    }
}

void SceneRenderer::play(const DrawList& list, Framebuffer& target, float scale) {
    playInBands(list, target, scale, automaticBandCount(target));
}

void SceneRenderer::playInBands(const DrawList& list, Framebuffer& target, float scale, int bandCount) {
    const DrawPlan plan(list, target.width(), target.height(), scale);
    // Every band replays the whole list on its own rows; each pixel sees the same
    // operations in the same order as in a single pass, so the picture is the same.
    drawInBands(target, bandCount, [&](Rasterizer& rasterizer) { plan.draw(rasterizer); });
}

void SceneRenderer::renderTree(const Node& root, Framebuffer& target, float scale) {
    DrawList list;
    root.visit(list, AffineTransform{});
    play(list, target, scale);
}

void SceneRenderer::renderFrame(Framebuffer& target) {
    target.clear({0, 0, 0, 255});
    DrawList list;
    std::optional<Color4B> veil = buildFrameList(list);
    DrawPlan plan(list, target.width(), target.height(), frameScale());
    // Must precede drawInBands, whose threads read the plan at the same time.
    plan.setVeil(veil);
    drawInBands(target, automaticBandCount(target), [&](Rasterizer& rasterizer) { plan.draw(rasterizer); });
}

float SceneRenderer::frameScale() {
    Director& director = Director::instance();
    return director.getView() ? director.getView()->getScaleY() : 1.0f;
}

std::optional<Color4B> SceneRenderer::buildFrameList(DrawList& list) {
    Director& director = Director::instance();
    Scene* running = director.getRunningScene();
    Scene* outgoing = director.getOutgoingScene();
    if (!outgoing) {
        if (running) running->visit(list, AffineTransform{});
        return std::nullopt;
    }
    // Fade through black: the old scene darkens for the first half, the new one brightens for the second.
    double progress = director.fadeProgress();
    // The scenes change places at 0.5, exactly when the veil is fully black, so the switch is not
    // seen.
    const Node* shown = progress < 0.5 ? static_cast<const Node*>(outgoing) : running;
    // Progress 0.25 and 0.75 both give 0.5, an alpha of 127; 0 and 1 give no veil.
    double darkness = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
    if (shown) shown->visit(list, AffineTransform{});
    // The clamp keeps the alpha within a byte even if progress leaves 0..1.
    return Color4B{0, 0, 0, static_cast<std::uint8_t>(std::clamp(darkness, 0.0, 1.0) * 255)};
}

Image SceneRenderer::renderFrameImage() {
    Director& director = Director::instance();
    // Without a view a fixed size stands in, so an image can still be made; fractions of a pixel
    // are cut off below.
    Size frame = director.getView() ? director.getView()->getFrameSize() : Size{768, 1300};
    Framebuffer target(static_cast<int>(frame.width), static_cast<int>(frame.height));
    renderFrame(target);
    return target.takeImage();
}

}  // namespace engine

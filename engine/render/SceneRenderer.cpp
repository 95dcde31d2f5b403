#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/PixelSpace.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

AffineTransform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }
AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

// One thing to draw after sorting by global z: a plain quad with the clip it was
// emitted under, or a whole masked block that must stay together.
struct DrawItem {
    float globalZ = 0;
    std::optional<PixelRect> scissor;
    std::vector<const DrawCommand*> commands;
};

// Mirrors the content box in place: the box itself does not move.
AffineTransform flipOf(const DrawCommand& command) {
    AffineTransform flip;
    if (command.flippedX) flip = translation(command.size.width, 0) * scaling(-1, 1);
    if (command.flippedY) flip = translation(0, command.size.height) * scaling(1, -1) * flip;
    return flip;
}

AffineTransform imageTransform(const DrawCommand& command, const AffineTransform& worldToFramebuffer) {
    const Image& image = *command.image;
    Rect source = command.sourceRect.isEmpty()
                      ? Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height))
                      : command.sourceRect;
    // Image pixels (row 0 on top) -> content box (y up) of the command's size.
    AffineTransform toContent = scaling(command.size.width / source.size.width,
                                        command.size.height / source.size.height) *
                                PixelSpace::imageToContent(source.size.height) *
                                translation(-source.origin.x, -source.origin.y);
    return worldToFramebuffer * command.transform * flipOf(command) * toContent;
}

// Commands that draw part of an image get that part cut out once per frame, before
// any band is drawn, rather than once per band.
using CutOutParts = std::unordered_map<const DrawCommand*, Image>;

bool drawsPart(const DrawCommand& command) {
    return command.kind == DrawCommand::Kind::Image && command.image && !command.image->empty() &&
           command.size.width > 0 && command.size.height > 0 && !command.sourceRect.isEmpty();
}

Image cutOut(const DrawCommand& command) {
    Image part(static_cast<int>(command.sourceRect.size.width), static_cast<int>(command.sourceRect.size.height));
    Rasterizer::drawImageOntoImage(part, *command.image,
                                   translation(-command.sourceRect.origin.x, -command.sourceRect.origin.y));
    return part;
}

void drawOne(Rasterizer& rasterizer, const DrawCommand& command, const AffineTransform& worldToFramebuffer,
             bool intoMask, float threshold, const CutOutParts& parts) {
    if (command.kind == DrawCommand::Kind::Image && command.image && !command.image->empty()) {
        if (command.size.width <= 0 || command.size.height <= 0) return;
        if (command.sourceRect.isEmpty()) {
            AffineTransform transform = imageTransform(command, worldToFramebuffer);
            if (intoMask)
                rasterizer.writeStencil(*command.image, transform, threshold);
            else
                rasterizer.drawImage(*command.image, transform, command.tint, command.opacity);
            return;
        }
        const Image& part = parts.at(&command);
        AffineTransform wholeTransform = worldToFramebuffer * command.transform * flipOf(command) *
                                         scaling(command.size.width / static_cast<float>(part.width),
                                                 command.size.height / static_cast<float>(part.height)) *
                                         PixelSpace::imageToContent(static_cast<float>(part.height));
        if (intoMask)
            rasterizer.writeStencil(part, wholeTransform, threshold);
        else
            rasterizer.drawImage(part, wholeTransform, command.tint, command.opacity);
        return;
    }
    if (command.kind == DrawCommand::Kind::Solid) {
        AffineTransform transform = worldToFramebuffer * command.transform;
        if (intoMask)
            rasterizer.writeStencilQuad(command.size, transform);
        else
            rasterizer.fillQuad(command.size, transform, command.solidColor);
    }
}

void drawItems(Rasterizer& rasterizer, const std::vector<DrawItem>& items, const AffineTransform& worldToFramebuffer,
               const CutOutParts& parts) {
    for (const DrawItem& item : items) {
        rasterizer.setScissor(item.scissor);
        bool intoMask = false;
        float threshold = 0;
        for (const DrawCommand* command : item.commands) {
            switch (command->kind) {
                case DrawCommand::Kind::BeginMask:
                    intoMask = true;
                    threshold = command->alphaThreshold;
                    rasterizer.setStencilTest(StencilTest::None);
                    break;
                case DrawCommand::Kind::EndMask:
                    intoMask = false;
                    rasterizer.setStencilTest(command->inverted ? StencilTest::DrawWhereClear
                                                                : StencilTest::DrawWhereSet);
                    break;
                case DrawCommand::Kind::ClearMask:
                    rasterizer.clearStencil();
                    rasterizer.setStencilTest(StencilTest::None);
                    break;
                default:
                    drawOne(rasterizer, *command, worldToFramebuffer, intoMask, threshold, parts);
                    break;
            }
        }
        rasterizer.setStencilTest(StencilTest::None);
    }
    rasterizer.setScissor(std::nullopt);
}

// Below this many pixels a frame is drawn on the calling thread alone.
constexpr long kBandedFramePixels = 512L * 512L;
// Bands per thread, so a band crowded with sprites does not hold the others up.
constexpr int kBandsPerThread = 4;
constexpr int kFewestBandRows = 32;

int automaticBandCount(const Framebuffer& target) {
    return SceneRenderer::bandCountFor(target.width(), target.height(), RenderWorkers::shared().concurrency());
}

// Runs draw(rasterizer) once per band, each with a rasterizer confined to its rows,
// on the render workers; log lines are written afterwards, here.
template <typename Draw>
void drawInBands(Framebuffer& target, int bandCount, Draw&& draw) {
    bandCount = std::clamp(bandCount, 1, std::max(1, target.height()));
    if (bandCount == 1) {
        Rasterizer rasterizer(target);
        draw(rasterizer);
        return;
    }
    std::vector<std::vector<Rasterizer::LogLine>> lines(static_cast<std::size_t>(bandCount));
    RenderWorkers::shared().run(bandCount, [&](int band) {
        Rasterizer rasterizer(target);
        long height = target.height();
        rasterizer.setBand(static_cast<int>(height * band / bandCount), static_cast<int>(height * (band + 1) / bandCount));
        rasterizer.keepLogLines(&lines[static_cast<std::size_t>(band)]);
        draw(rasterizer);
    });
    for (const auto& bandLines : lines) {
        for (const Rasterizer::LogLine& line : bandLines) logOnce(line.name, "%s", line.text.c_str());
    }
}

}  // namespace

int SceneRenderer::bandCountFor(int width, int height, int threads) {
    if (static_cast<long>(width) * height < kBandedFramePixels) return 1;
    if (threads <= 1) return 1;
    return std::clamp(height / kFewestBandRows, 1, threads * kBandsPerThread);
}

void SceneRenderer::play(const DrawList& list, Framebuffer& target, float scale) {
    playInBands(list, target, scale, automaticBandCount(target));
}

void SceneRenderer::playInBands(const DrawList& list, Framebuffer& target, float scale, int bandCount) {
    AffineTransform worldToFramebuffer =
        PixelSpace::worldToFramebuffer(static_cast<float>(target.height())) * scaling(scale, scale);
    // Group the list into items, remembering the clip each was emitted under.
    std::vector<DrawItem> items;
    std::vector<PixelRect> scissors;
    int maskDepth = 0;
    std::size_t openMask = 0;
    auto currentScissor = [&]() -> std::optional<PixelRect> {
        if (scissors.empty()) return std::nullopt;
        return scissors.back();
    };
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::PushScissor: {
                const Rect& world = command.scissor;
                Rect pixels(world.origin.x * scale, world.origin.y * scale, world.size.width * scale,
                            world.size.height * scale);
                PixelRect rect = PixelSpace::worldRectToFramebuffer(pixels, static_cast<float>(target.height()));
                if (!scissors.empty()) rect = rect.intersection(scissors.back());
                scissors.push_back(rect);
                break;
            }
            case DrawCommand::Kind::PopScissor:
                if (!scissors.empty()) scissors.pop_back();
                break;
            case DrawCommand::Kind::BeginMask:
                if (maskDepth++ == 0) {
                    items.push_back({command.globalZ, currentScissor(), {}});
                    openMask = items.size() - 1;
                }
                items[openMask].commands.push_back(&command);
                break;
            case DrawCommand::Kind::EndMask:
            case DrawCommand::Kind::ClearMask:
                if (maskDepth == 0) break;
                items[openMask].commands.push_back(&command);
                if (command.kind == DrawCommand::Kind::ClearMask) --maskDepth;
                break;
            default:
                if (maskDepth > 0)
                    items[openMask].commands.push_back(&command);
                else
                    items.push_back({command.globalZ, currentScissor(), {&command}});
                break;
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });

    CutOutParts parts;
    for (const DrawItem& item : items) {
        for (const DrawCommand* command : item.commands) {
            if (drawsPart(*command)) parts.emplace(command, cutOut(*command));
        }
    }
    // Every band replays the whole list on its own rows; each pixel sees the same
    // operations in the same order as in a single pass, so the picture is the same.
    drawInBands(target, bandCount,
                [&](Rasterizer& rasterizer) { drawItems(rasterizer, items, worldToFramebuffer, parts); });
}

void SceneRenderer::renderTree(const Node& root, Framebuffer& target, float scale) {
    DrawList list;
    root.visit(list, AffineTransform{});
    play(list, target, scale);
}

void SceneRenderer::renderFrame(Framebuffer& target) {
    Director& director = Director::instance();
    target.clear({0, 0, 0, 255});
    float scale = director.getView() ? director.getView()->getScaleY() : 1.0f;
    Scene* running = director.getRunningScene();
    Scene* outgoing = director.getOutgoingScene();
    if (!outgoing) {
        if (running) renderTree(*running, target, scale);
        return;
    }
    // Fade through black: the old scene darkens for the first half, the new one brightens for the second.
    double progress = director.fadeProgress();
    const Node* shown = progress < 0.5 ? static_cast<const Node*>(outgoing) : running;
    double darkness = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
    if (shown) renderTree(*shown, target, scale);
    Color4B black{0, 0, 0, static_cast<std::uint8_t>(std::clamp(darkness, 0.0, 1.0) * 255)};
    drawInBands(target, automaticBandCount(target), [&](Rasterizer& rasterizer) {
        rasterizer.fillQuad({static_cast<float>(target.width()), static_cast<float>(target.height())}, {}, black);
    });
}

Image SceneRenderer::renderFrameImage() {
    Director& director = Director::instance();
    Size frame = director.getView() ? director.getView()->getFrameSize() : Size{768, 1300};
    Framebuffer target(static_cast<int>(frame.width), static_cast<int>(frame.height));
    renderFrame(target);
    return target.takeImage();
}

}  // namespace engine

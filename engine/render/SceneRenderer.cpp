#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <optional>

#include "engine/app/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/PixelSpace.h"
#include "engine/render/Rasterizer.h"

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

void drawOne(Rasterizer& rasterizer, const DrawCommand& command, const AffineTransform& worldToFramebuffer,
             bool intoMask, float threshold) {
    if (command.kind == DrawCommand::Kind::Image && command.image && !command.image->empty()) {
        if (command.size.width <= 0 || command.size.height <= 0) return;
        AffineTransform transform = imageTransform(command, worldToFramebuffer);
        if (command.sourceRect.isEmpty()) {
            if (intoMask)
                rasterizer.writeStencil(*command.image, transform, threshold);
            else
                rasterizer.drawImage(*command.image, transform, command.tint, command.opacity);
            return;
        }
        // A source rectangle draws only part of the image: cut it out first.
        Image part(static_cast<int>(command.sourceRect.size.width), static_cast<int>(command.sourceRect.size.height));
        Rasterizer::drawImageOntoImage(part, *command.image,
                                       translation(-command.sourceRect.origin.x, -command.sourceRect.origin.y));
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

}  // namespace

void SceneRenderer::play(const DrawList& list, Framebuffer& target, float scale) {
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

    Rasterizer rasterizer(target);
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
                    drawOne(rasterizer, *command, worldToFramebuffer, intoMask, threshold);
                    break;
            }
        }
        rasterizer.setStencilTest(StencilTest::None);
    }
    rasterizer.setScissor(std::nullopt);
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
    Rasterizer rasterizer(target);
    rasterizer.fillQuad({static_cast<float>(target.width()), static_cast<float>(target.height())}, {},
                        {0, 0, 0, static_cast<std::uint8_t>(std::clamp(darkness, 0.0, 1.0) * 255)});
}

Image SceneRenderer::renderFrameImage() {
    Director& director = Director::instance();
    Size frame = director.getView() ? director.getView()->getFrameSize() : Size{768, 1300};
    Framebuffer target(static_cast<int>(frame.width), static_cast<int>(frame.height));
    renderFrame(target);
    return target.takeImage();
}

}  // namespace engine

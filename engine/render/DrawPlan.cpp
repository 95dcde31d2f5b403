/*
 * Walks a draw list once to turn it into items, then replays those items into a rasterizer as
 * often as needed. The constructor follows clip and mask state as it walks, so afterwards each
 * item carries its own clip and can be sorted by z without the push and pop commands. draw and
 * redraw both end in drawFrom, which only reads the plan; redraw first looks for the latest item
 * it can start from. Steps keep pointers into the list's command vector, so the list must stay
 * alive and unchanged for as long as the plan is used.
 */
#include "engine/render/DrawPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelSpace.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ScaledArt.h"

namespace engine {

namespace {

// In products of these transforms the right-hand factor is applied first.
AffineTransform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }
AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

// Mirrors the content box in place: the box itself does not move.
AffineTransform flipOf(const DrawCommand& command) {
    // Starts as the identity, so an unflipped command is left as it is. A mirror negates, then
    // shifts back by the box's size: with width 100, x = 30 becomes -30 and then 70.
    AffineTransform flip;
    if (command.flippedX) flip = translation(command.size.width, 0) * scaling(-1, 1);
    if (command.flippedY) flip = translation(0, command.size.height) * scaling(1, -1) * flip;
    return flip;
}

// planStep divides by the image's size, so empty images must be turned away first. A command that
// fails here keeps a null step image, which drawFrom skips and stepBounds reports as an empty
// rectangle.
bool drawsImage(const DrawCommand& command) {
    return command.kind == DrawCommand::Kind::Image && command.image && !command.image->empty() &&
           command.size.width > 0 && command.size.height > 0;
}

// Commands that draw part of an image get that part cut out once per frame, before
// any band is drawn, rather than once per band.
std::shared_ptr<const Image> cutOut(const DrawCommand& command) {
    // Fractional part sizes are truncated to whole pixels. Shifting by minus the rectangle's
    // origin brings its corner to (0, 0): with origin x 64, source column 70 lands in column 6.
    auto part = std::make_shared<Image>(static_cast<int>(command.sourceRect.size.width),
                                        static_cast<int>(command.sourceRect.size.height));
    Rasterizer::drawImageOntoImage(*part, *command.image,
                                   translation(-command.sourceRect.origin.x, -command.sourceRect.origin.y));
    return part;
}

PlannedStep planStep(const DrawCommand& command, const AffineTransform& worldToFramebuffer, ScaledArt* art) {
    // The identity starts as the command's whole image, even if only a part of it is drawn; a
    // substituted copy is the one thing that replaces it.
    PlannedStep step{&command, nullptr, {}, command.image, std::nullopt};
    // Solids are drawn from their size in content units, so their transform has no image-pixel
    // step.
    if (command.kind == DrawCommand::Kind::Solid) {
        step.transform = worldToFramebuffer * command.transform;
        return step;
    }
    if (!drawsImage(command)) return step;
    step.image = command.sourceRect.isEmpty() ? command.image : cutOut(command);
    // The scale below divides by the size of what is really drawn, not of the whole source: a part
    // 50 pixels wide in a command 100 units wide is scaled by 2.
    const Image& image = *step.image;
    // Image pixels (row 0 on top) -> content box (y up) of the command's size.
    step.transform = worldToFramebuffer * command.transform * flipOf(command) *
                     scaling(command.size.width / static_cast<float>(image.width),
                             command.size.height / static_cast<float>(image.height)) *
                     PixelSpace::imageToContent(static_cast<float>(image.height));
    // A cut-out part is a new Image in each plan, so only whole images are offered to art. When
    // art declines, the step keeps its sampled image and transform.
    if (art && command.sourceRect.isEmpty()) {
        std::shared_ptr<const Image> resampled;
        AffineTransform placed;
        std::optional<PixelRect> opaque;
        if (art->substitute(step.image, step.transform, resampled, placed, opaque)) {
            step.image = resampled;
            step.identity = std::move(resampled);
            step.transform = placed;
            // Faded art lets what is under it through.
            if (command.opacity == 255) step.opaqueCover = opaque;
        }
    }
    return step;
}

}  // namespace

DrawPlan::DrawPlan(const DrawList& list, int frameWidth, int frameHeight, float scale, ScaledArt* art)
    : width_(frameWidth), height_(frameHeight) {
    // World units become pixels before the framebuffer conversion, because the frame height given
    // to it is in pixels.
    const AffineTransform worldToFramebuffer =
        PixelSpace::worldToFramebuffer(static_cast<float>(frameHeight)) * scaling(scale, scale);
    // Each entry is already intersected with the one below it, so the top alone is the clip in
    // force and a pop restores the outer clip exactly.
    std::vector<PixelRect> scissors;
    int maskDepth = 0;
    std::size_t openMask = 0;
    // Between BeginMask and EndMask images write the stencil: they keep their sampled path.
    bool writingMask = false;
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
                PixelRect rect = PixelSpace::worldRectToFramebuffer(pixels, static_cast<float>(frameHeight));
                if (!scissors.empty()) rect = rect.intersection(scissors.back());
                scissors.push_back(rect);
                break;
            }
            case DrawCommand::Kind::PopScissor:
                // A pop with nothing pushed is ignored.
                if (!scissors.empty()) scissors.pop_back();
                break;
            case DrawCommand::Kind::BeginMask:
                // Only the outermost BeginMask opens an item; a nested one adds its step to the
                // same item. The whole block takes the z and clip in force at this point.
                if (maskDepth++ == 0) {
                    items_.push_back({command.globalZ, currentScissor(), {}});
                    openMask = items_.size() - 1;
                }
                writingMask = true;
                items_[openMask].steps.push_back({&command, nullptr, {}, nullptr, std::nullopt});
                break;
            case DrawCommand::Kind::EndMask:
            case DrawCommand::Kind::ClearMask:
                // An EndMask or ClearMask with no open mask is dropped. EndMask leaves the depth
                // alone, so the quads between it and ClearMask join the same item: sorting must
                // not part them from the stencil they are tested against.
                if (maskDepth == 0) break;
                writingMask = false;
                items_[openMask].steps.push_back({&command, nullptr, {}, nullptr, std::nullopt});
                if (command.kind == DrawCommand::Kind::ClearMask) --maskDepth;
                break;
            default:
                if (maskDepth > 0)
                    items_[openMask].steps.push_back(
                        planStep(command, worldToFramebuffer, writingMask ? nullptr : art));
                else
                    items_.push_back(
                        {command.globalZ, currentScissor(), {planStep(command, worldToFramebuffer, art)}});
                break;
        }
    }
    // The sort has to be stable, since items with equal z must keep the order in which the list
    // emitted them.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const PlannedItem& a, const PlannedItem& b) { return a.globalZ < b.globalZ; });
}

// Takes the box around the four transformed corners, which also holds for turned or mirrored
// quads. Image steps are measured in image pixels and solids in content units, matching what each
// transform expects.
PixelRect DrawPlan::stepBounds(const PlannedStep& step) const {
    const PixelRect frame{0, 0, width_, height_};
    const DrawCommand& command = *step.command;
    Size size;
    if (command.kind == DrawCommand::Kind::Solid) {
        size = command.size;
    } else if (step.image) {
        size = Size(static_cast<float>(step.image->width), static_cast<float>(step.image->height));
    } else {
        return {0, 0, 0, 0};
    }
    const AffineTransform& t = step.transform;
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                             t.apply({size.width, size.height})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // Anything not finite may cover anything.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return frame;
    // A pixel is covered when its centre is inside: a pixel's margin holds every such centre.
    auto clampToFrame = [](float value) { return static_cast<int>(std::clamp(value, -1.0e8f, 1.0e8f)); };
    // For example, left 10.4 and right 20.2 give x0 = 9 and x1 = 22, a width of 13.
    int x0 = clampToFrame(std::floor(left)) - 1, x1 = clampToFrame(std::ceil(right)) + 1;
    int y0 = clampToFrame(std::floor(top)) - 1, y1 = clampToFrame(std::ceil(bottom)) + 1;
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(frame);
}

void DrawPlan::draw(Rasterizer& rasterizer) const { drawFrom(rasterizer, 0); }

void DrawPlan::redraw(Rasterizer& rasterizer, Color4B background) const {
    const PixelRect frame{0, 0, width_, height_};
    const PixelRect area = rasterizer.limit() ? rasterizer.limit()->intersection(frame) : frame;
    rasterizer.clearStencil();
    // Searches from the last item back. On a hit, first is one past the covering item: with five
    // items and item 3 covering, it stops at 4 and drawing starts at 3. Reaching 0 means no item
    // hides the background.
    std::size_t first = items_.size();
    while (first > 0) {
        const PlannedItem& item = items_[first - 1];
        // A single step cannot be under a stencil test, so its opaque cover counts in full, apart
        // from the item's clip. It must contain the whole area, as a partial cover would leave old
        // pixels showing.
        if (item.steps.size() == 1 && item.steps.front().opaqueCover) {
            PixelRect cover = *item.steps.front().opaqueCover;
            if (item.scissor) cover = cover.intersection(*item.scissor);
            if (cover.intersection(area) == area) break;
        }
        --first;
    }
    if (first == 0) {
        rasterizer.clear(background);
        drawFrom(rasterizer, 0);
    } else {
        // No clear is needed here, because the first item drawn overwrites every pixel of the
        // area.
        drawFrom(rasterizer, first - 1);
    }
}

void DrawPlan::drawFrom(Rasterizer& rasterizer, std::size_t firstItem) const {
    for (std::size_t index = firstItem; index < items_.size(); ++index) {
        const PlannedItem& item = items_[index];
        rasterizer.setScissor(item.scissor);
        // Mask state starts afresh for each item, which works because a masked block is never
        // split across items.
        bool intoMask = false;
        float threshold = 0;
        for (const PlannedStep& step : item.steps) {
            const DrawCommand& command = *step.command;
            switch (command.kind) {
                case DrawCommand::Kind::BeginMask:
                    intoMask = true;
                    threshold = command.alphaThreshold;
                    // Writing the mask must not itself be limited by an earlier stencil test.
                    rasterizer.setStencilTest(StencilTest::None);
                    break;
                case DrawCommand::Kind::EndMask:
                    intoMask = false;
                    rasterizer.setStencilTest(command.inverted ? StencilTest::DrawWhereClear
                                                               : StencilTest::DrawWhereSet);
                    break;
                case DrawCommand::Kind::ClearMask:
                    rasterizer.clearStencil();
                    rasterizer.setStencilTest(StencilTest::None);
                    break;
                case DrawCommand::Kind::Solid:
                    if (intoMask)
                        rasterizer.writeStencilQuad(command.size, step.transform);
                    else
                        rasterizer.fillQuad(command.size, step.transform, command.solidColor);
                    break;
                default:
                    // Commands with nothing to draw were planned without an image.
                    if (!step.image) break;
                    if (intoMask)
                        rasterizer.writeStencil(*step.image, step.transform, threshold);
                    else
                        rasterizer.drawImage(*step.image, step.transform, command.tint, command.opacity);
                    break;
            }
        }
        // A block that never reached its ClearMask would otherwise leave its stencil test on for
        // the next item.
        rasterizer.setStencilTest(StencilTest::None);
    }
    // The last item's clip must be lifted first, or the veil would cover only that part of the
    // frame.
    rasterizer.setScissor(std::nullopt);
    if (veil_) {
        rasterizer.fillQuad({static_cast<float>(width_), static_cast<float>(height_)}, {}, *veil_);
    }
}

}  // namespace engine

/*
 * Keeps one framebuffer from frame to frame and replays the draw plan only inside the rectangles
 * reported as damaged. render takes over the list, builds the plan on it, asks damageFinder_ what
 * changed and lets drawDamage share the work out in bands. The list and plan stay until the next
 * render, so redrawWhole can replay the same frame into another buffer.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include "engine/render/Rasterizer.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

namespace {

constexpr Color4B kBackground{0, 0, 0, 255};

// Clears and replays the plan inside each rectangle, within the rasterizer's band.
void redraw(const DrawPlan& plan, const std::vector<PixelRect>& rectangles, Rasterizer& rasterizer) {
    // Read once before the loop, since setLimit overwrites it; later rectangles would otherwise be
    // cut to the earlier ones.
    const std::optional<PixelRect> band = rasterizer.limit();
    for (const PixelRect& rectangle : rectangles) {
        PixelRect part = band ? rectangle.intersection(*band) : rectangle;
        if (part.empty()) continue;
        rasterizer.setLimit(part);
        plan.redraw(rasterizer, kBackground);
    }
}

long pixelsIn(const std::vector<PixelRect>& rectangles) {
    long pixels = 0;
    for (const PixelRect& rectangle : rectangles) pixels += static_cast<long>(rectangle.width) * rectangle.height;
    return pixels;
}

}  // namespace

FrameRenderer::FrameRenderer(int width, int height) : frame_(width, height) {}

const std::vector<PixelRect>& FrameRenderer::renderFrame() {
    DrawList list;
    std::optional<Color4B> veil = SceneRenderer::buildFrameList(list);
    return render(std::move(list), SceneRenderer::frameScale(), veil);
}

const std::vector<PixelRect>& FrameRenderer::render(DrawList list, float scale, std::optional<Color4B> veil) {
    // The old plan points into the old list: let both go together.
    plan_.reset();
    list_ = std::move(list);
    plan_ = std::make_unique<DrawPlan>(list_, frame_.width(), frame_.height(), scale,
                                       keepScaledArt_ ? &art_ : nullptr);
    art_.endFrame();
    // The veil must be set before update, which records it along with the items; otherwise a
    // change of fade would go unnoticed.
    plan_->setVeil(veil);
    damage_ = damageFinder_.update(*plan_);
    // Empty damage stays empty, so an unchanged frame draws nothing even with partial redraw off.
    if (!partial_ && !damage_.empty()) damage_ = {frame_.bounds()};
    drawDamage();
    return damage_;
}

void FrameRenderer::drawDamage() {
    if (damage_.empty()) return;
    const long pixels = pixelsIn(damage_);
    // A small redraw is quicker on this thread than handed round the workers.
    int bands = SceneRenderer::bandCountFor(frame_.width(), static_cast<int>(pixels / std::max(1, frame_.width())));
    if (bands > 1) bands = SceneRenderer::bandCountFor(frame_.width(), frame_.height());
    if (singleThread_) bands = 1;
    const DrawPlan& plan = *plan_;
    SceneRenderer::drawInBands(frame_, bands, [&](Rasterizer& rasterizer) { redraw(plan, damage_, rasterizer); });
}

double FrameRenderer::redrawnShare() const {
    const long total = static_cast<long>(frame_.width()) * frame_.height();
    if (total == 0) return 0;
    // Merged rectangles may overlap; count a pixel once.
    long covered = 0;
    for (int row = 0; row < frame_.height(); ++row) {
        std::vector<std::pair<int, int>> runs;
        for (const PixelRect& rectangle : damage_)
            if (row >= rectangle.y && row < rectangle.bottom()) runs.emplace_back(rectangle.x, rectangle.right());
        std::sort(runs.begin(), runs.end());
        int reached = 0;
        for (const auto& [begin, end] : runs) {
            // With runs sorted by start, only the part beyond reached is new: 0 to 10 and 5 to 20
            // add 10 and 10, not 10 and 15.
            int from = std::max(begin, reached);
            if (end > from) covered += end - from;
            reached = std::max(reached, end);
        }
    }
    return static_cast<double>(covered) / static_cast<double>(total);
}

void FrameRenderer::redrawWhole(Framebuffer& target) const {
    // Before the first render, or with a target of another size, the target is left untouched.
    if (!plan_ || target.width() != frame_.width() || target.height() != frame_.height()) return;
    std::vector<PixelRect> whole{target.bounds()};
    const DrawPlan& plan = *plan_;
    SceneRenderer::drawInBands(target, singleThread_ ? 1 : SceneRenderer::bandCountFor(target.width(), target.height()),
                               [&](Rasterizer& rasterizer) { redraw(plan, whole, rasterizer); });
}

}  // namespace engine

/*
 * Turns a y-up rectangle into framebuffer rows and columns by testing pixel centres, so rectangles
 * that share an edge never claim the same pixel.
 */
#include "engine/render/PixelSpace.h"

#include <cmath>

namespace engine {

namespace {

// First pixel whose centre is at or after the edge.
int firstCentreAtOrAfter(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

PixelRect PixelSpace::worldRectToFramebuffer(const Rect& world, float framebufferHeight) {
    // The flip swaps the edges: at height 100, y from 10 to 30 becomes rows 70 to 89.
    float top = framebufferHeight - world.getMaxY();
    float bottom = framebufferHeight - world.getMinY();
    int left = firstCentreAtOrAfter(world.getMinX());
    int right = firstCentreAtOrAfter(world.getMaxX());
    int firstRow = firstCentreAtOrAfter(top);
    int endRow = firstCentreAtOrAfter(bottom);
    return {left, firstRow, std::max(0, right - left), std::max(0, endRow - firstRow)};
}

}  // namespace engine

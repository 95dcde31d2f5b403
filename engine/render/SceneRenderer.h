#pragma once
// Turns a node tree into pixels: builds the draw list (global z first, then paint
// order) and plays it through the rasterizer. Used for the screen, screenshots and
// render-to-texture alike.

#include "engine/math/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Framebuffer.h"

namespace engine {

class Node;

class SceneRenderer {
public:
    // The running scene (and, during a fade, the outgoing one through black) at
    // the view's frame size; black where nothing is drawn.
    static void renderFrame(Framebuffer& target);
    static Image renderFrameImage();

    // A tree drawn into a target: world design units are multiplied by scale and
    // the world origin is the target's bottom-left corner.
    static void renderTree(const Node& root, Framebuffer& target, float scale);

    // Plays a draw list: world units times scale are pixels from the target's bottom-left corner.
    // Large targets are drawn in horizontal bands on the render workers; the
    // caller waits, and the list and its images must not change meanwhile.
    static void play(const DrawList& list, Framebuffer& target, float scale);
    // The same with a chosen number of bands (1: on the calling thread alone).
    static void playInBands(const DrawList& list, Framebuffer& target, float scale, int bandCount);
    // Bands a frame of this size is split into when this many threads can draw.
    static int bandCountFor(int width, int height, int threads);
};

}  // namespace engine

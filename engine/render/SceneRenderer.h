#pragma once
// Turns a node tree into pixels: builds the draw list (global z first, then paint
// order) and plays it through the rasterizer. Used for the screen, screenshots and
// render-to-texture alike.

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Framebuffer.h"

#include <functional>

namespace engine {

class Node;
class Rasterizer;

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

    // What renderFrame draws, as a list: the shown scene, and the colour laid over
    // the whole frame afterwards while a fade runs.
    static std::optional<Color4B> buildFrameList(DrawList& list);
    // World units to pixels on the view's frame.
    static float frameScale();
    // Bands worth drawing a frame of this size in, with the shared render workers.
    static int bandCountFor(int width, int height);
    // Bands a frame of this size is split into when this many threads can draw.
    static int bandCountFor(int width, int height, int threads);
    // Runs draw(rasterizer) once per band, each with a rasterizer confined to its
    // rows, on the render workers; log lines are written afterwards, here.
    static void drawInBands(Framebuffer& target, int bandCount, const std::function<void(Rasterizer&)>& draw);
};

}  // namespace engine

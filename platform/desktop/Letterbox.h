#pragma once
// Window geometry of the phone-shaped screen: where the frame sits inside a window
// of any shape (kept aspect, black bars), how big the first window is, and where
// a window point lands on the frame. Plain arithmetic, no SDL.

#include "engine/math/Geometry.h"

namespace shell {

struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelBox&) const = default;
};

// The largest box of the frame's shape inside the window, centred; empty for an empty window.
PixelBox letterbox(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

// The frame scaled down (never up) to fit the usable desktop area, keeping its shape.
PixelBox firstWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight);

// A window point (pixels, y down) in view pixels (y down), clamped onto the frame so a
// finger dragged into the bars stays at the screen's edge.
engine::Vec2 windowToView(engine::Vec2 windowPoint, const PixelBox& box, int frameWidth, int frameHeight);

}  // namespace shell

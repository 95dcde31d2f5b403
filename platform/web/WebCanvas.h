#pragma once
// The page's <canvas>: its drawing buffer is the game's frame (one canvas pixel per
// frame pixel), and its size on the page is the letterbox of the frame inside the
// browser window, the rest left as black bars.

#include "engine/render/Image.h"
#include "platform/desktop/Letterbox.h"

namespace shell {

class WebCanvas {
public:
    WebCanvas(int frameWidth, int frameHeight);

    // Fits the canvas into the window again; call when the window changed size.
    void fit();
    // The frame's pixels onto the canvas (opaque, so premultiplied and straight alpha agree).
    void show(const engine::Image& frame);

    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    // Where the frame sits in the window, in CSS pixels.
    const PixelBox& box() const { return box_; }

private:
    int frameWidth_;
    int frameHeight_;
    PixelBox box_;
};

// The frame size to run at: a phone-shaped window (taller than wide) keeps its own
// shape at its device pixels; a desktop window gets the default phone frame.
struct FrameSize {
    int width;
    int height;
};
FrameSize pageFrameSize(int defaultWidth, int defaultHeight);

}  // namespace shell

/*
 * Shows finished frames on the page's canvas. The canvas keeps the frame's own pixel size, while
 * its style places and scales it inside the window, so a resize needs only fit() and no new pixel
 * buffer.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, web_canvas_size, (int width, int height), {
    var canvas = Module.canvas;
    canvas.width = width;
    canvas.height = height;
    Module.tumblefordPixels = canvas.getContext("2d").createImageData(width, height);
});
EM_JS(int, web_window_width, (), { return window.innerWidth | 0; });
EM_JS(int, web_window_height, (), { return window.innerHeight | 0; });
EM_JS(int, web_device_width, (), { return Math.round(window.innerWidth * (window.devicePixelRatio || 1)); });
EM_JS(int, web_device_height, (), { return Math.round(window.innerHeight * (window.devicePixelRatio || 1)); });
EM_JS(int, web_is_touch_device, (), { return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; });
EM_JS(void, web_canvas_place, (int x, int y, int width, int height), {
    var style = Module.canvas.style;
    style.left = x + "px";
    style.top = y + "px";
    style.width = width + "px";
    style.height = height + "px";
});
// Copies the frame out of the program's memory into the prepared image. The bytes must be four per
// pixel, red, green, blue and alpha, in rows from the top.
EM_JS(void, web_canvas_show, (const unsigned char* pixels, int byteCount), {
    var image = Module.tumblefordPixels;
    image.data.set(HEAPU8.subarray(pixels, pixels + byteCount));
    Module.canvas.getContext("2d").putImageData(image, 0, 0);
});
// clang-format on

namespace shell {

WebCanvas::WebCanvas(int frameWidth, int frameHeight) : frameWidth_(frameWidth), frameHeight_(frameHeight) {
    web_canvas_size(frameWidth, frameHeight);
    fit();
}

void WebCanvas::fit() {
    // Measured in CSS pixels, the unit the style uses, not in device pixels.
    box_ = letterbox(frameWidth_, frameHeight_, web_window_width(), web_window_height());
    web_canvas_place(box_.x, box_.y, box_.width, box_.height);
}

void WebCanvas::show(const engine::Image& frame) {
    // The image buffer was sized once for the constructor's dimensions, so a frame of another size
    // is skipped.
    if (frame.width != frameWidth_ || frame.height != frameHeight_) return;
    web_canvas_show(frame.pixels.data(), static_cast<int>(frame.pixels.size()));
}

FrameSize pageFrameSize(int defaultWidth, int defaultHeight) {
    const int width = web_device_width();
    const int height = web_device_height();
    // Only an upright touch screen gets a frame of its own device pixels: a 400x800 window at
    // ratio 2 gives 800x1600. Sideways or square windows use the default.
    if (web_is_touch_device() && width > 0 && height > width) return {width, height};
    return {defaultWidth, defaultHeight};
}

}  // namespace shell

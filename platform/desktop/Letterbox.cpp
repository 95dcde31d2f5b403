/*
 * Fits a frame into a window by comparing cross products, then maps window points back through the
 * resulting box. firstWindowSize uses letterbox only when the frame is larger than the desktop
 * area, and keeps just its size. A size of zero or less gives an empty box, which windowToView
 * checks before it divides by the box's sides.
 */
#include "platform/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace shell {

PixelBox letterbox(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    // Compared in integers so that a window of exactly the frame's shape gets no bar at all.
    const long long widthFromHeight = static_cast<long long>(windowHeight) * frameWidth;
    const long long heightFromWidth = static_cast<long long>(windowWidth) * frameHeight;
    PixelBox box;
    // A 640x960 frame in a 1280x960 window compares 614400 with 1228800, so height is the limit:
    // the box is 640 wide with x = 320.
    if (widthFromHeight <= static_cast<long long>(windowWidth) * frameHeight) {
        box.height = windowHeight;
        box.width = std::max(1, static_cast<int>(std::lround(static_cast<double>(widthFromHeight) / frameHeight)));
    } else {
        box.width = windowWidth;
        box.height = std::max(1, static_cast<int>(std::lround(static_cast<double>(heightFromWidth) / frameWidth)));
    }
    // An odd leftover rounds down here: of 5 spare pixels, 2 go left and 3 right.
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

PixelBox firstWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return {0, 0, frameWidth, frameHeight};
    if (frameWidth <= usableWidth && frameHeight <= usableHeight) return {0, 0, frameWidth, frameHeight};
    PixelBox fitted = letterbox(frameWidth, frameHeight, usableWidth, usableHeight);
    return {0, 0, fitted.width, fitted.height};
}

engine::Vec2 windowToView(engine::Vec2 windowPoint, const PixelBox& box, int frameWidth, int frameHeight) {
    if (box.width <= 0 || box.height <= 0) return {0, 0};
    const float x = (windowPoint.x - box.x) * frameWidth / box.width;
    const float y = (windowPoint.y - box.y) * frameHeight / box.height;
    return {std::clamp(x, 0.0f, static_cast<float>(frameWidth)), std::clamp(y, 0.0f, static_cast<float>(frameHeight))};
}

}  // namespace shell

/*
 * Opens the SDL window and keeps the engine's frame in one streaming texture that is stretched
 * into a letterboxed box. open() builds window, renderer and texture in that order, each needing
 * the one before. show() uploads the changed part and passes on to redraw(), which can also run
 * alone because the texture keeps the last frame. Drawing measures in output pixels and mouse
 * mapping in window coordinates, and the two differ on high-density screens.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Image.h"

namespace shell {

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int frameWidth, int frameHeight,
                                                   std::string& error) {
    SDL_Rect usable{0, 0, 0, 0};
    // The usable area leaves out docks and task bars; 1920 x 1040 gives limits of 1824 x 936. If
    // the query fails, firstWindowSize() gets zeros.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    // A little room for the title bar and the desktop's own panels.
    const PixelBox size = firstWindowSize(frameWidth, frameHeight, usable.w * 95 / 100, usable.h * 90 / 100);

    std::unique_ptr<DesktopWindow> shown(new DesktopWindow());
    shown->frameWidth_ = frameWidth;
    shown->frameHeight_ = frameHeight;
    shown->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                      size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Returning early is enough to clean up: the destructor releases whichever of the three
    // handles were made.
    if (!shown->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Pacing comes from the fixed-step clock, so no vsync: a 144 Hz monitor must not speed the game up.
    shown->renderer_ = SDL_CreateRenderer(shown->window_, -1, SDL_RENDERER_ACCELERATED);
    // Without a usable graphics driver the software renderer still gives a picture.
    if (!shown->renderer_) shown->renderer_ = SDL_CreateRenderer(shown->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!shown->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL2 reads this hint when a texture is created, so it has to be set before the next call.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // RGBA32 is R, G, B, A in memory order on any machine: the engine's byte order.
    shown->texture_ = SDL_CreateTexture(shown->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        frameWidth, frameHeight);
    if (!shown->texture_) {
        error = std::string("cannot make a frame texture: ") + SDL_GetError();
        return nullptr;
    }
    // The frame is premultiplied over black already; copy it, do not blend it.
    SDL_SetTextureBlendMode(shown->texture_, SDL_BLENDMODE_NONE);
    return shown;
}

DesktopWindow::~DesktopWindow() {
    // Released in reverse order of creation, as the texture belongs to the renderer and the
    // renderer to the window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void DesktopWindow::show(const engine::Image& frame, const std::vector<engine::PixelRect>& changed) {
    // A frame of another size would not fit the texture made in open(), so it is ignored.
    if (changed.empty() || frame.width != frameWidth_ || frame.height != frameHeight_) return;
    // Starts as an inside-out box, so the first rectangle sets all four edges. Rectangles spanning
    // x 10 to 30 and 50 to 60 give one box from 10 to 60.
    int left = frame.width, top = frame.height, right = 0, bottom = 0;
    for (const engine::PixelRect& rect : changed) {
        left = std::min(left, rect.x);
        top = std::min(top, rect.y);
        right = std::max(right, rect.right());
        bottom = std::max(bottom, rect.bottom());
    }
    // Clamping keeps the upload inside both the frame's memory and the texture.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, frame.width);
    bottom = std::min(bottom, frame.height);
    if (right <= left || bottom <= top) return;
    const SDL_Rect box{left, top, right - left, bottom - top};
    // The pointer is the box's first pixel but the pitch is a full frame row, 4 bytes a pixel, so
    // SDL skips the parts outside the box.
    SDL_UpdateTexture(texture_, &box, frame.pixel(left, top), frame.width * 4);
    redraw();
}

void DesktopWindow::redraw() {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PixelBox box = letterbox(frameWidth_, frameHeight_, outputWidth, outputHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing paints the bars beside the frame, and is needed each time because the back buffer
    // is not kept after a present.
    SDL_RenderClear(renderer_);
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

// Uses the window size, not the renderer's output size as redraw() does, because mouse positions
// come in window coordinates.
PixelBox DesktopWindow::frameBoxInWindow() const {
    return letterbox(frameWidth_, frameHeight_, windowWidth(), windowHeight());
}

int DesktopWindow::windowWidth() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int DesktopWindow::windowHeight() const {
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

unsigned DesktopWindow::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace shell

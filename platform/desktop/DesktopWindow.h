#pragma once
// The phone-shaped SDL window: shows the engine's frame, letterboxed with its
// aspect kept, through one streaming-texture upload per changed frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelRect.h"

#include "platform/desktop/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct Image;
}

namespace shell {

class DesktopWindow {
public:
    // Null, with `error` set, when no window can be made (no display, no renderer).
    static std::unique_ptr<DesktopWindow> open(const std::string& title, int frameWidth, int frameHeight,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Uploads the box around the changed rectangles of the frame (of the size given
    // at open) in one upload, and presents; with nothing changed, does neither.
    void show(const engine::Image& frame, const std::vector<engine::PixelRect>& changed);
    // Presents the last frame again (after a resize or an expose).
    void redraw();
    // Where the frame sits, in window coordinates (the ones mouse events use).
    PixelBox frameBoxInWindow() const;
    int windowWidth() const;
    int windowHeight() const;
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    unsigned windowId() const;

private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

}  // namespace shell

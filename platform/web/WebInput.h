#pragma once
// The page's mouse, touches and keys into the engine, as the desktop window does:
// the mouse as one finger (pointer 0), each touch its own pointer from 1, Escape as
// the back key; R finishes a pretend rewarded video. Points arrive in CSS pixels of
// the window and go through the letterbox onto the frame.

#include <functional>
#include <map>

#include "engine/math/Geometry.h"

namespace shell {

class WebCanvas;

struct WebInputHooks {
    std::function<void()> grantReward;
    // Any tap or key: the browser lets the page start sound only after one.
    std::function<void()> userGesture;
};

class WebInput {
public:
    WebInput(const WebCanvas& canvas, WebInputHooks hooks);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void began(int pointer, engine::Vec2 windowPoint);
    void moved(int pointer, engine::Vec2 windowPoint);
    void ended(int pointer, engine::Vec2 windowPoint, bool cancelled);
    void cancelAll();
    const WebInputHooks& hooks() const { return hooks_; }
    bool mouseDown = false;

private:
    const WebCanvas& canvas_;
    WebInputHooks hooks_;
    // Where each pointer still down was last seen: design units and view pixels.
    std::map<int, std::pair<engine::Vec2, engine::Vec2>> down_;
};

}  // namespace shell

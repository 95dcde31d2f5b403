#pragma once
// SDL events into the engine: the mouse as one touch, fingers as real multi-touch
// with their own pointer ids, Escape and the phone's back key as the back key.
// Events meant for the shell itself come back as a command.

#include <cstdint>
#include <map>
#include <utility>

#include "engine/math/Geometry.h"

union SDL_Event;

namespace shell {

class DesktopWindow;

enum class ShellCommand { None, Quit, Screenshot, GrantReward, EnterBackground, EnterForeground, Redraw };

// The key that finishes a rewarded video, as the console names it.
inline constexpr const char* kRewardKeyName = "R";

// What releasing an SDL key code asks of the shell itself; None for keys that are
// the game's (the back key) or nobody's.
ShellCommand commandForKeyRelease(std::int32_t keyCode);
// What an SDL window event asks of the shell. Only a minimised or hidden window is
// the phone's background: a desktop game keeps running while another window has focus.
ShellCommand commandForWindowEvent(std::uint8_t windowEvent);

class DesktopInput {
public:
    ShellCommand handle(const SDL_Event& event, const DesktopWindow& window);
    // Ends every touch still down as cancelled (the window went away mid-drag).
    void cancelAll();

private:
    int pointerFor(std::int64_t fingerId);
    void began(int pointer, engine::Vec2 windowPoint, const DesktopWindow& window);
    void moved(int pointer, engine::Vec2 windowPoint, const DesktopWindow& window);
    void ended(int pointer, engine::Vec2 windowPoint, const DesktopWindow& window);

    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> engine pointer id
    // Where each pointer still down was last seen: design units and view pixels.
    std::map<int, std::pair<engine::Vec2, engine::Vec2>> down_;
    int nextFingerPointer_ = 1;
};

}  // namespace shell

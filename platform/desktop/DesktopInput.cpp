/*
 * Translates SDL events into touches and back-key calls on the engine's dispatcher, and returns a
 * command where the shell itself has to act. handle() sorts the events; mouse and finger events
 * both go through began(), moved() and ended(), which share one conversion of the position. down_
 * keeps the last place of each pressed pointer so that cancelAll() can end it there. mouseDown_
 * and fingers_ decide whether a later move or release belongs to a press seen here.
 */
#include "platform/desktop/DesktopInput.h"

#include <SDL.h>

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "platform/desktop/DesktopWindow.h"

namespace shell {
namespace {

// Fingers count up from 1, so the mouse never shares an id with a finger.
constexpr int kMousePointer = 0;

// One position in both systems the dispatcher takes. Design comes first, the same order as the
// pairs in down_.
struct PointerPosition {
    engine::Vec2 design;
    engine::Vec2 view;
};

// Window pixels -> view pixels (through the letterbox) -> design units (the view's own conversion).
PointerPosition positionOf(engine::Vec2 windowPoint, const DesktopWindow& window) {
    const engine::Vec2 view =
        windowToView(windowPoint, window.frameBoxInWindow(), window.frameWidth(), window.frameHeight());
    return {engine::Director::instance().convertToGL(view), view};
}

engine::Vec2 mousePoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// A finger at x = 0.5 in a window 400 wide lands on 200, the same coordinates the mouse reports,
// so both can go through positionOf().
engine::Vec2 fingerPoint(const SDL_TouchFingerEvent& finger, const DesktopWindow& window) {
    // Finger positions come normalised to the window.
    return {finger.x * window.windowWidth(), finger.y * window.windowHeight()};
}

}  // namespace

ShellCommand commandForKeyRelease(std::int32_t keyCode) {
    switch (keyCode) {
        case SDLK_F12: return ShellCommand::Screenshot;
        // The reward key letter in kRewardKeyName.
        case SDLK_r: return ShellCommand::GrantReward;
        default: return ShellCommand::None;
    }
}

ShellCommand commandForWindowEvent(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return ShellCommand::EnterBackground;
        // Restored after a minimise, shown after a hide.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return ShellCommand::EnterForeground;
        case SDL_WINDOWEVENT_EXPOSED:
        // SDL sends this for resizes by the user and by the program alike, so neither leaves a
        // stale picture.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return ShellCommand::Redraw;
        default: return ShellCommand::None;
    }
}

void DesktopInput::began(int pointer, engine::Vec2 windowPoint, const DesktopWindow& window) {
    const PointerPosition at = positionOf(windowPoint, window);
    down_[pointer] = {at.design, at.view};
    engine::EventDispatcher::instance().touchBegan(pointer, at.design, at.view);
}

void DesktopInput::moved(int pointer, engine::Vec2 windowPoint, const DesktopWindow& window) {
    const PointerPosition at = positionOf(windowPoint, window);
    down_[pointer] = {at.design, at.view};
    engine::EventDispatcher::instance().touchMoved(pointer, at.design, at.view);
}

void DesktopInput::ended(int pointer, engine::Vec2 windowPoint, const DesktopWindow& window) {
    const PointerPosition at = positionOf(windowPoint, window);
    // Forgotten before the dispatcher is told, so a cancelAll() from here on cannot also cancel a
    // touch that is ending.
    down_.erase(pointer);
    engine::EventDispatcher::instance().touchEnded(pointer, at.design, at.view);
}

void DesktopInput::cancelAll() {
    // No event brings a position here, so each touch is cancelled where it was last seen.
    for (const auto& [pointer, at] : down_) engine::EventDispatcher::instance().touchCancelled(pointer, at.first, at.second);
    down_.clear();
    // With the fingers and the mouse flag cleared, the late release of a cancelled press finds no
    // match and is dropped instead of ending the touch a second time.
    fingers_.clear();
    mouseDown_ = false;
}

int DesktopInput::pointerFor(std::int64_t fingerId) {
    auto found = fingers_.find(fingerId);
    if (found != fingers_.end()) return found->second;
    // Ids are handed out once and not reused: with fingers 1 and 2 down, lifting the first and
    // pressing again gives 3.
    const int pointer = nextFingerPointer_++;
    fingers_[fingerId] = pointer;
    return pointer;
}

ShellCommand DesktopInput::handle(const SDL_Event& event, const DesktopWindow& window) {
    engine::EventDispatcher& input = engine::EventDispatcher::instance();
    switch (event.type) {
        case SDL_QUIT:
            return ShellCommand::Quit;

        case SDL_WINDOWEVENT:
            if (event.window.windowID != window.windowId()) return ShellCommand::None;
            return commandForWindowEvent(event.window.event);

        // Mouse events that SDL makes up from touches are skipped: the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            began(kMousePointer, mousePoint(event.button.x, event.button.y), window);
            break;
        case SDL_MOUSEMOTION:
            // Motion without the button held is hovering, which a touch screen does not have.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            moved(kMousePointer, mousePoint(event.motion.x, event.motion.y), window);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            ended(kMousePointer, mousePoint(event.button.x, event.button.y), window);
            break;

        case SDL_FINGERDOWN:
            began(pointerFor(event.tfinger.fingerId), fingerPoint(event.tfinger, window), window);
            break;
        case SDL_FINGERMOTION:
            // pointerFor() would give an unknown finger a new id, so without this test a move
            // could arrive for a touch that had no beginning.
            if (!fingers_.contains(event.tfinger.fingerId)) break;
            moved(pointerFor(event.tfinger.fingerId), fingerPoint(event.tfinger, window), window);
            break;
        case SDL_FINGERUP:
            if (!fingers_.contains(event.tfinger.fingerId)) break;
            ended(pointerFor(event.tfinger.fingerId), fingerPoint(event.tfinger, window), window);
            // Removed only after ended(), because pointerFor() must still find the old id; the
            // other way round it would make up a new one.
            fingers_.erase(event.tfinger.fingerId);
            break;

        case SDL_KEYUP:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                // The back key goes straight to the engine, and the shell gets None for it.
                case SDLK_AC_BACK: input.keyReleased(engine::KeyCode::Back); break;
                default: return commandForKeyRelease(event.key.keysym.sym);
            }
            break;
        case SDL_KEYDOWN:
            // A held key repeats its key-down; dropping the repeats gives the game one press for
            // one release.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                input.keyPressed(engine::KeyCode::Back);
            break;
        default:
            break;
    }
    return ShellCommand::None;
}

}  // namespace shell

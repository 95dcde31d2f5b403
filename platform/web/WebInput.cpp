/*
 * Turns the browser window's events into engine touches and keys. The callbacks are plain
 * functions that get the WebInput back through the user data pointer; they pick the events that
 * count and hand window points to began, moved and ended, which convert them and tell the
 * dispatcher. Those three share down_: began enters a pointer, moved and ended drop events for
 * pointers not in it, and cancelAll empties it. Keys bypass down_ and go straight to the
 * dispatcher or the reward hook.
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "platform/desktop/Letterbox.h"
#include "platform/web/WebCanvas.h"

namespace shell {
namespace {

constexpr int kMousePointer = 0;
// Touch identifiers are the browser's; offset so none shares the mouse's id.
constexpr int kFirstTouchPointer = 1;
constexpr int kLeftButton = 0;

engine::Vec2 point(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The button check spares moves, because a move event's button field does not say which button is
// held; mouseDown carries that instead. Returning EM_TRUE stops the browser's default action for
// the event.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    if (event->button != kLeftButton && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const engine::Vec2 at = point(event->clientX, event->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input.hooks().userGesture();
            input.mouseDown = true;
            input.began(kMousePointer, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (input.mouseDown) input.moved(kMousePointer, at);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // A release without a recorded press is dropped, for example when cancelAll ran while
            // the button was held.
            if (!input.mouseDown) return EM_FALSE;
            input.mouseDown = false;
            input.ended(kMousePointer, at, false);
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.hooks().userGesture();
    for (int index = 0; index < event->numTouches; ++index) {
        const EmscriptenTouchPoint& touch = event->touches[index];
        // The list also holds fingers that did not cause this event. When a second finger lands
        // while the first rests, both are listed but only the second is marked changed; without
        // this test the first would begin again.
        if (!touch.isChanged) continue;
        const int pointer = kFirstTouchPointer + static_cast<int>(touch.identifier);
        const engine::Vec2 at = point(touch.clientX, touch.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: input.began(pointer, at); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: input.moved(pointer, at); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: input.ended(pointer, at, false); break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL: input.ended(pointer, at, true); break;
            default: break;
        }
    }
    // Handled here: no mouse events are made up from the touch, which would count twice.
    return EM_TRUE;
}

bool isBackKey(const EmscriptenKeyboardEvent& event) { return std::strcmp(event.key, "Escape") == 0; }
bool isRewardKey(const EmscriptenKeyboardEvent& event) {
    return std::strcmp(event.key, "r") == 0 || std::strcmp(event.key, "R") == 0;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    input.hooks().userGesture();
    engine::EventDispatcher& dispatcher = engine::EventDispatcher::instance();
    if (isBackKey(*event)) {
        // A held key sends repeated keydown events; only the first may count as a press.
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat) dispatcher.keyPressed(engine::KeyCode::Back);
        if (type == EMSCRIPTEN_EVENT_KEYUP) dispatcher.keyReleased(engine::KeyCode::Back);
        return EM_TRUE;
    }
    // Acting on release grants one reward per press, however long the key is held.
    if (isRewardKey(*event) && type == EMSCRIPTEN_EVENT_KEYUP) {
        input.hooks().grantReward();
        return EM_TRUE;
    }
    return EM_FALSE;
}

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

}  // namespace

// Listening on the window rather than the canvas keeps a drag alive over the black bars. The
// callbacks hold this as a raw pointer, so the object must stay at one address while they are
// registered.
WebInput::WebInput(const WebCanvas& canvas, WebInputHooks hooks) : canvas_(canvas), hooks_(std::move(hooks)) {
    emscripten_set_mousedown_callback(kWindow, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kWindow, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kWindow, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kWindow, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kWindow, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kWindow, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, onKey);
}

// Removes every listener registered through Emscripten's HTML5 API, not just the ones set here.
WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

void WebInput::began(int pointer, engine::Vec2 windowPoint) {
    const engine::Vec2 view = windowToView(windowPoint, canvas_.box(), canvas_.frameWidth(), canvas_.frameHeight());
    const engine::Vec2 design = engine::Director::instance().convertToGL(view);
    down_[pointer] = {design, view};
    engine::EventDispatcher::instance().touchBegan(pointer, design, view);
}

// A finger still on the glass after cancelAll keeps sending moves; they are ignored until it lands
// again.
void WebInput::moved(int pointer, engine::Vec2 windowPoint) {
    if (!down_.contains(pointer)) return;
    const engine::Vec2 view = windowToView(windowPoint, canvas_.box(), canvas_.frameWidth(), canvas_.frameHeight());
    const engine::Vec2 design = engine::Director::instance().convertToGL(view);
    down_[pointer] = {design, view};
    engine::EventDispatcher::instance().touchMoved(pointer, design, view);
}

void WebInput::ended(int pointer, engine::Vec2 windowPoint, bool cancelled) {
    if (!down_.contains(pointer)) return;
    const engine::Vec2 view = windowToView(windowPoint, canvas_.box(), canvas_.frameWidth(), canvas_.frameHeight());
    const engine::Vec2 design = engine::Director::instance().convertToGL(view);
    // Erased before the dispatch, so a handler that reaches cancelAll does not cancel this pointer
    // a second time.
    down_.erase(pointer);
    if (cancelled)
        engine::EventDispatcher::instance().touchCancelled(pointer, design, view);
    else
        engine::EventDispatcher::instance().touchEnded(pointer, design, view);
}

// No event supplies a position here, so each pointer is cancelled where it was last seen.
void WebInput::cancelAll() {
    for (const auto& [pointer, at] : down_) engine::EventDispatcher::instance().touchCancelled(pointer, at.first, at.second);
    down_.clear();
    mouseDown = false;
}

}  // namespace shell

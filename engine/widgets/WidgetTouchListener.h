#pragma once
// The swallowing one-by-one listener a widget carries. Clean-up detaches
// listeners, so a widget that is removed and added again registers a fresh copy
// of its handlers when it re-enters the tree.

#include <functional>
#include <memory>

#include "engine/input/Listeners.h"

namespace engine {

class Node;

class WidgetTouchListener {
public:
    struct Handlers {
        std::function<bool(Touch&)> began;
        std::function<void(Touch&)> moved;
        std::function<void(Touch&)> ended;
        std::function<void(Touch&)> cancelled;
    };

    // Registers at once on the owner, whose lifetime bounds the handlers.
    WidgetTouchListener(Node* owner, Handlers handlers);

    // Call from the owner's onEnter.
    void ensureRegistered();

private:
    void registerListener();

    Node* owner_;
    Handlers handlers_;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine

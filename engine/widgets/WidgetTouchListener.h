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

    // The common case: the four handlers are the widget's own member functions.
    template <class Widget>
    static std::unique_ptr<WidgetTouchListener> forMembers(Widget* widget, bool (Widget::*began)(const Touch&),
                                                           void (Widget::*moved)(const Touch&),
                                                           void (Widget::*ended)(const Touch&),
                                                           void (Widget::*cancelled)()) {
        return std::make_unique<WidgetTouchListener>(
            widget, Handlers{[widget, began](Touch& touch) { return (widget->*began)(touch); },
                             [widget, moved](Touch& touch) { (widget->*moved)(touch); },
                             [widget, ended](Touch& touch) { (widget->*ended)(touch); },
                             [widget, cancelled](Touch&) { (widget->*cancelled)(); }});
    }

    // Call from the owner's onEnter.
    void ensureRegistered();

private:
    void registerListener();

    Node* owner_;
    Handlers handlers_;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine

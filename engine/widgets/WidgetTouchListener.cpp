/*
 * Keeps one swallowing touch listener alive for a widget: the constructor and ensureRegistered
 * both go through registerListener, which builds a new listener from the stored handlers.
 */
#include "engine/widgets/WidgetTouchListener.h"

#include "engine/input/EventDispatcher.h"

namespace engine {

WidgetTouchListener::WidgetTouchListener(Node* owner, Handlers handlers)
    : owner_(owner), handlers_(std::move(handlers)) {
    registerListener();
}

void WidgetTouchListener::ensureRegistered() {
    // A detached listener cannot be registered again: make a new one.
    if (!listener_->isRegistered()) registerListener();
}

void WidgetTouchListener::registerListener() {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // Copied, not moved: the stored handlers must stay whole to fill the next listener.
    listener_->onTouchBegan = handlers_.began;
    listener_->onTouchMoved = handlers_.moved;
    listener_->onTouchEnded = handlers_.ended;
    listener_->onTouchCancelled = handlers_.cancelled;
    EventDispatcher::instance().addListener(listener_, owner_);
}

}  // namespace engine

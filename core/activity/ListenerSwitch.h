#pragma once
// Switches one listener off and on, with a timed switch-back: the style-A input lock.
// Until the listener exists (the first seconds of a style-A scene) every switch does nothing.

#include <memory>
#include <string>

#include "core/Seconds.h"
#include "engine/input/Listeners.h"

namespace engine {
class Node;
}

class ListenerSwitch {
public:
    // The owner carries the switch-back's clock, a child node named clockName.
    ListenerSwitch(engine::Node* owner, std::string clockName) : owner_(owner), clockName_(std::move(clockName)) {}

    void attach(std::shared_ptr<engine::EventListener> listener) { listener_ = std::move(listener); }
    engine::EventListener* listener() const { return listener_.get(); }

    void disable();
    void enable();
    // Off now; on again after seconds. A pending switch-back is replaced.
    void holdOff(Seconds seconds);
    // A switch-back is pending.
    bool isHeldOff() const;

private:
    // The switch-back is timed as an action on its own node, not as a timer: a hold and
    // a wait on the busy node of the same length, started together, then end in the
    // same tick, before the next touch. A timer would fire a tick earlier. Its own node,
    // so that the owner never reads as busy.
    engine::Node& switchBackClock();

    engine::Node* owner_;
    std::string clockName_;
    std::shared_ptr<engine::EventListener> listener_;
};

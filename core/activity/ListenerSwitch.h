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
    // The owner carries the switch-back timer under timerKey.
    ListenerSwitch(engine::Node* owner, std::string timerKey) : owner_(owner), timerKey_(std::move(timerKey)) {}

    void attach(std::shared_ptr<engine::EventListener> listener) { listener_ = std::move(listener); }
    engine::EventListener* listener() const { return listener_.get(); }

    void disable();
    void enable();
    // Off now; on again after seconds. A pending switch-back is replaced.
    void holdOff(Seconds seconds);

private:
    engine::Node* owner_;
    std::string timerKey_;
    std::shared_ptr<engine::EventListener> listener_;
};

#pragma once
// Routes touches and keys to listeners. The game follows one finger at a time:
// the first pointer down until it lifts or is cancelled; every other pointer is
// dropped. Input arrives between ticks.

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    static EventDispatcher& instance();

    // Listeners added during a dispatch join at the next event.
    void addListener(const std::shared_ptr<EventListener>& listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersFor(Node* node);

    // The global switch: off, no listener receives anything (fades turn it off).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touches at design-space points (the shells convert view pixels first).
    void touchBegan(int pointerId, Vec2 location, Vec2 viewLocation = {});
    void touchMoved(int pointerId, Vec2 location, Vec2 viewLocation = {});
    void touchEnded(int pointerId, Vec2 location, Vec2 viewLocation = {});
    void touchCancelled(int pointerId, Vec2 location, Vec2 viewLocation = {});
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // The finger being followed, if any.
    std::optional<int> activePointer() const;
    void clear();
    std::size_t listenerCount() const { return listeners_.size(); }
    // The registered listeners of one node, those joining at the next event included.
    std::vector<EventListener*> listenersFor(const Node* node) const;
    // The node of every registered listener (pending ones included), one entry per listener.
    std::vector<const Node*> listenerNodes() const;

private:
    enum class Phase { Moved, Ended, Cancelled };
    std::vector<EventListener*> listenersByPriority();
    void finishTouch(Phase phase, int pointerId, Vec2 location, Vec2 viewLocation);
    void mergePending();

    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::vector<std::shared_ptr<EventListener>> pending_;
    int dispatchDepth_ = 0;
    bool enabled_ = true;

    bool touchActive_ = false;
    Touch touch_;
    bool swallowedAtBegin_ = false;
    std::vector<std::weak_ptr<EventListener>> claimers_;
};

}  // namespace engine

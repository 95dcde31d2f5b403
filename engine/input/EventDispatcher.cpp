/*
 * Ranks the listeners on running nodes of the running scene, topmost first, and offers them
 * touches and keys. Listeners that accept a touch at its start become its claimers, and
 * finishTouch later sends its moves and its end to them without ranking again. While a dispatch
 * runs, additions wait in pending_ and removals leave a flagged entry in listeners_; mergePending
 * settles both when the outermost dispatch ends.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/app/Director.h"
#include "engine/nodes/NodeInternals.h"
#include "engine/nodes/Scene.h"

namespace engine {

namespace {

// A higher paintIndex means painted later, so nearer the top. The listener pointer does not own;
// the dispatcher's list has to keep it alive.
struct Ranked {
    float globalZ;
    std::size_t paintIndex;
    EventListener* listener;
};

// Paint order: children with negative z, then the node, then the rest.
void walkPaintOrder(Node* node, std::size_t& counter,
                    const std::unordered_map<Node*, std::vector<EventListener*>>& byNode,
                    std::vector<Ranked>& out) {
    // Relies on children being sorted by local z, since the first loop stops at the first child
    // that is not negative. With leaf children at z -1, 0 and 2, the first gets index 0, the node
    // 1, and the others 2 and 3.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        walkPaintOrder(children[i].get(), counter, byNode, out);
    std::size_t own = counter++;
    // The per-node count spares a map lookup for nodes without listeners, so each add and removal
    // has to keep it exact.
    if (node->internals().listenerCount > 0) {
        auto found = byNode.find(node);
        if (found != byNode.end())
            for (EventListener* listener : found->second) out.push_back({node->getGlobalZOrder(), own, listener});
    }
    for (; i < children.size(); ++i) walkPaintOrder(children[i].get(), counter, byNode, out);
}

}  // namespace

EventDispatcher& EventDispatcher::instance() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

void EventDispatcher::addListener(const std::shared_ptr<EventListener>& listener, Node* node) {
    // Removal leaves node_ set, so a listener can be attached only once: adding it again, even to
    // another node, does nothing.
    if (!listener || !node || listener->node_) return;
    listener->node_ = node;
    listener->removed_ = false;
    ++node->internals().listenerCount;
    if (dispatchDepth_ > 0)
        pending_.push_back(listener);
    else
        listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || listener->removed_ || !listener->node_) return;
    // The flag is set before erasing because isGone looks for it, and a running dispatch checks it
    // before calling a handler. Erasing from listeners_ has to wait until no dispatch runs, while
    // pending_ can shrink at once. The erase may drop the last reference, so the pointer is not
    // used afterwards.
    listener->removed_ = true;
    --listener->node_->internals().listenerCount;
    auto isGone = [](const std::shared_ptr<EventListener>& entry) { return entry->removed_; };
    if (dispatchDepth_ == 0) std::erase_if(listeners_, isGone);
    std::erase_if(pending_, isGone);
}

void EventDispatcher::removeListenersFor(Node* node) {
    // Entries already flagged are skipped, so the node's count drops once per listener.
    for (auto* list : {&listeners_, &pending_})
        for (auto& listener : *list)
            if (listener->node_ == node && !listener->removed_) {
                listener->removed_ = true;
                --node->internals().listenerCount;
            }
    auto isGone = [](const std::shared_ptr<EventListener>& entry) { return entry->removed_; };
    if (dispatchDepth_ == 0) std::erase_if(listeners_, isGone);
    std::erase_if(pending_, isGone);
}

void EventDispatcher::mergePending() {
    // A nested dispatch returns here with the depth still above zero and leaves the merge to the
    // outermost one.
    if (dispatchDepth_ > 0) return;
    std::erase_if(listeners_, [](const std::shared_ptr<EventListener>& entry) { return entry->removed_; });
    for (auto& listener : pending_)
        if (!listener->removed_) listeners_.push_back(listener);
    pending_.clear();
}

// The walk starts at the running scene, so a listener on a node outside that tree is left out even
// if its node is running.
std::vector<EventListener*> EventDispatcher::listenersByPriority() {
    std::vector<EventListener*> ordered;
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return ordered;
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    // Later-added listeners of one node are asked first, like later-added nodes.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        EventListener* listener = it->get();
        if (!listener->removed_ && listener->node_->isRunning()) byNode[listener->node_].push_back(listener);
    }
    if (byNode.empty()) return ordered;
    std::vector<Ranked> ranked;
    std::size_t counter = 0;
    walkPaintOrder(scene, counter, byNode, ranked);
    // Global z outranks paint order: index 0 at global z 1 comes before index 9 at global z 0.
    // Both keys tie only for listeners of one node, and the stable sort then keeps the
    // newest-first order built above.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        return a.paintIndex > b.paintIndex;
    });
    ordered.reserve(ranked.size());
    for (const auto& entry : ranked) ordered.push_back(entry.listener);
    return ordered;
}

namespace {

// A NaN or infinite point from a broken driver would spread into every position it touches.
bool finite(Vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

std::vector<EventListener*> EventDispatcher::listenersFor(const Node* node) const {
    std::vector<EventListener*> found;
    for (const auto* list : {&listeners_, &pending_})
        for (const auto& listener : *list)
            if (listener->getNode() == node && listener->isRegistered()) found.push_back(listener.get());
    return found;
}

std::vector<const Node*> EventDispatcher::listenerNodes() const {
    std::vector<const Node*> nodes;
    for (const auto* list : {&listeners_, &pending_})
        for (const auto& listener : *list)
            if (listener->isRegistered()) nodes.push_back(listener->getNode());
    return nodes;
}

void EventDispatcher::touchBegan(int pointerId, Vec2 location, Vec2 viewLocation) {
    // One finger at a time: a second pointer is dropped entirely.
    if (touchActive_) return;
    if (!finite(location) || !finite(viewLocation)) return;
    // Set before the enabled_ check, so a finger that lands while input is off still occupies the
    // single slot until it lifts, though it has no claimers.
    touchActive_ = true;
    touch_ = Touch{pointerId, location, location, location, viewLocation};
    claimers_.clear();
    swallowedAtBegin_ = false;
    if (!enabled_) return;

    ++dispatchDepth_;
    std::vector<EventListener*> ordered = listenersByPriority();
    // Hold every listener (and so its node's registration) for the whole dispatch.
    std::vector<std::shared_ptr<EventListener>> held(listeners_.begin(), listeners_.end());
    // A handler may detach its own node or another one; these references keep the ranked nodes
    // alive until the dispatch is over.
    std::vector<NodePtr> heldNodes;
    for (EventListener* listener : ordered) heldNodes.push_back(listener->getNode()->shared());

    std::vector<MultiTouchListener*> multi;
    // Multi-touch listeners are only collected in this loop and called after it. One that ranks
    // above a swallowing listener therefore still gets nothing.
    for (EventListener* listener : ordered) {
        if (listener->removed_ || !listener->isEnabled()) continue;
        if (auto* one = dynamic_cast<TouchListener*>(listener)) {
            if (!one->onTouchBegan) continue;
            if (!one->onTouchBegan(touch_)) continue;
            // The ranking holds raw pointers, so the matching shared pointer is looked up to store
            // a weak one. A claim does not keep a listener alive.
            for (auto& entry : held)
                if (entry.get() == one) claimers_.push_back(entry);
            if (one->isSwallowTouches()) {
                swallowedAtBegin_ = true;
                break;
            }
        } else if (auto* many = dynamic_cast<MultiTouchListener*>(listener)) {
            multi.push_back(many);
        }
    }
    if (!swallowedAtBegin_) {
        std::vector<Touch*> touches{&touch_};
        for (MultiTouchListener* many : multi)
            if (!many->removed_ && many->isEnabled() && many->onTouchesBegan) many->onTouchesBegan(touches);
    }
    --dispatchDepth_;
    mergePending();
}

void EventDispatcher::touchMoved(int pointerId, Vec2 location, Vec2 viewLocation) {
    finishTouch(Phase::Moved, pointerId, location, viewLocation);
}
void EventDispatcher::touchEnded(int pointerId, Vec2 location, Vec2 viewLocation) {
    finishTouch(Phase::Ended, pointerId, location, viewLocation);
}
void EventDispatcher::touchCancelled(int pointerId, Vec2 location, Vec2 viewLocation) {
    finishTouch(Phase::Cancelled, pointerId, location, viewLocation);
}

// Shared path for moves, ends and cancels. Pointers other than the followed one are ignored, and
// both Ended and Cancelled free the slot.
void EventDispatcher::finishTouch(Phase phase, int pointerId, Vec2 location, Vec2 viewLocation) {
    if (!touchActive_ || pointerId != touch_.id) return;
    if (!finite(location) || !finite(viewLocation)) {
        // A move is dropped; the touch still ends, where it was last seen.
        if (phase == Phase::Moved) return;
        location = touch_.location;
        viewLocation = touch_.viewLocation;
    }
    // The old location is saved before it is overwritten, which is what getDelta relies on: going
    // from (10, 10) to (14, 13) gives (4, 3).
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    touch_.viewLocation = viewLocation;
    bool lifts = phase != Phase::Moved;
    // Cleared before the enabled_ check, so a finger that lifts while input is off still makes
    // room for the next one. Handlers of the end already see no active pointer.
    if (lifts) touchActive_ = false;
    if (!enabled_) return;

    ++dispatchDepth_;
    // Handlers get a mutable reference to this copy, so what they change does not reach touch_ or
    // the next move.
    Touch touch = touch_;
    // Iterates over a copy because a handler may call clear(), which empties claimers_. A claimer
    // that has been destroyed, removed, disabled or whose node stopped running is skipped, even
    // for the end of the touch.
    for (auto& weak : std::vector<std::weak_ptr<EventListener>>(claimers_)) {
        auto listener = weak.lock();
        if (!listener || listener->removed_ || !listener->isEnabled() || !listener->getNode()->isRunning()) continue;
        NodePtr keepNode = listener->getNode()->shared();
        // Only touchBegan fills claimers_, and only with TouchListener objects, so no dynamic cast
        // is needed.
        auto* one = static_cast<TouchListener*>(listener.get());
        auto& handler = phase == Phase::Moved ? one->onTouchMoved
                        : phase == Phase::Ended ? one->onTouchEnded
                                                : one->onTouchCancelled;
        if (handler) handler(touch);
    }
    // The swallow decision made at the start holds for the whole touch. These listeners are called
    // in the order they were added, not by paint order.
    if (!swallowedAtBegin_) {
        std::vector<Touch*> touches{&touch};
        std::vector<std::shared_ptr<EventListener>> held(listeners_.begin(), listeners_.end());
        for (auto& listener : held) {
            auto* many = dynamic_cast<MultiTouchListener*>(listener.get());
            if (!many || many->removed_ || !many->isEnabled() || !many->getNode()->isRunning()) continue;
            auto& handler = phase == Phase::Moved ? many->onTouchesMoved
                            : phase == Phase::Ended ? many->onTouchesEnded
                                                    : many->onTouchesCancelled;
            if (handler) handler(touches);
        }
    }
    --dispatchDepth_;
    if (lifts) claimers_.clear();
    mergePending();
}

// Keys have no swallowing: the whole ranking is walked, and removed_ is tested before each call
// because an earlier handler may have removed a later listener.
void EventDispatcher::keyPressed(KeyCode key) {
    if (!enabled_) return;
    ++dispatchDepth_;
    for (EventListener* listener : listenersByPriority()) {
        auto* keyboard = dynamic_cast<KeyboardListener*>(listener);
        if (keyboard && !keyboard->removed_ && keyboard->isEnabled() && keyboard->onKeyPressed)
            keyboard->onKeyPressed(key);
    }
    --dispatchDepth_;
    mergePending();
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!enabled_) return;
    ++dispatchDepth_;
    // Keeps the raw pointers from the ranking valid if a handler empties listeners_ through
    // clear().
    std::vector<std::shared_ptr<EventListener>> held(listeners_.begin(), listeners_.end());
    for (EventListener* listener : listenersByPriority()) {
        auto* keyboard = dynamic_cast<KeyboardListener*>(listener);
        if (keyboard && !keyboard->removed_ && keyboard->isEnabled() && keyboard->onKeyReleased)
            keyboard->onKeyReleased(key);
    }
    --dispatchDepth_;
    mergePending();
}

std::optional<int> EventDispatcher::activePointer() const {
    if (!touchActive_) return std::nullopt;
    return touch_.id;
}

// Flags each listener as well as dropping it, so outside holders see it as unregistered and a
// running dispatch skips it. Input is switched back on, while dispatchDepth_ is left alone because
// a running dispatch still has to lower it.
void EventDispatcher::clear() {
    for (auto& listener : listeners_) {
        if (!listener->removed_ && listener->node_) --listener->node_->internals().listenerCount;
        listener->removed_ = true;
    }
    for (auto& listener : pending_) {
        if (!listener->removed_ && listener->node_) --listener->node_->internals().listenerCount;
        listener->removed_ = true;
    }
    listeners_.clear();
    pending_.clear();
    claimers_.clear();
    touchActive_ = false;
    enabled_ = true;
}

}  // namespace engine

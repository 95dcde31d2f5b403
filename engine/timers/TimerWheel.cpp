/*
 * Steps the per-tick updates and keyed timers of the nodes registered with it. The timers live in
 * each node's internals, while the wheel holds a list of owning pointers to nodes that have some.
 * schedule and setUpdate put a node on that list, tick walks it, and nodes with nothing left are
 * dropped only after the walk. Call-backs may therefore schedule and cancel freely while a tick is
 * under way.
 */
#include "engine/timers/TimerWheel.h"

#include <algorithm>

#include "engine/nodes/NodeInternals.h"

namespace engine {

namespace {
// Ten ticks of 0.1 add up to slightly less than 1.0 in doubles; this slack lets a 1.0 timer fire
// on the tenth tick, not the eleventh.
constexpr double kTimeEpsilon = 1e-9;
}

TimerWheel& TimerWheel::instance() {
    static TimerWheel wheel;
    return wheel;
}

// The flag keeps a node from being listed, and so stepped, twice. The shared pointer keeps it
// alive while listed.
void TimerWheel::track(Node* node) {
    auto& internals = node->internals();
    if (internals.inTimerRegistry) return;
    internals.inTimerRegistry = true;
    nodes_.push_back(node->shared());
}

void TimerWheel::schedule(Node* node, const std::string& key, double interval, bool once,
                          std::function<void(float)> callback) {
    auto& timers = node->internals().timers;
    // A negative interval becomes 0, which fires on every tick.
    interval = std::max(0.0, interval);
    for (auto& timer : timers) {
        if (timer.key == key && !timer.cancelled) {
            // Rescheduling a key changes it in place: never a second timer.
            timer.interval = interval;
            // The elapsed time is kept, so a timer 0.4 into its interval and rescheduled to 0.5
            // fires after another 0.1.
            timer.once = once;
            timer.callback = std::move(callback);
            return;
        }
    }
    Timer timer;
    timer.key = key;
    timer.interval = interval;
    timer.once = once;
    timer.callback = std::move(callback);
    // Scheduled during tick 7, a timer first counts in tick 8. Between ticks the index already
    // names the coming tick.
    timer.firstTick = ticking_ ? tickIndex_ + 1 : tickIndex_;
    timers.push_back(std::move(timer));
    track(node);
}

void TimerWheel::cancel(Node* node, const std::string& key) {
    auto& internals = node->internals();
    for (auto& timer : internals.timers)
        if (timer.key == key) timer.cancelled = true;
    // While stepNode walks the timers, erasing would shift its index, so they are only marked and
    // stepNode erases them afterwards.
    if (!internals.steppingTimers) std::erase_if(internals.timers, [](const Timer& t) { return t.cancelled; });
}

void TimerWheel::cancelAll(Node* node) {
    auto& internals = node->internals();
    for (auto& timer : internals.timers) timer.cancelled = true;
    if (!internals.steppingTimers) internals.timers.clear();
}

void TimerWheel::setUpdate(Node* node, bool enabled) {
    node->internals().updateScheduled = enabled;
    if (enabled) track(node);
}

void TimerWheel::stepNode(Node& node, double dt) {
    auto& internals = node.internals();
    internals.steppingTimers = true;
    // Runs before the timers, so a timer cancelled in update no longer fires this tick.
    if (internals.updateScheduled) node.update(static_cast<float>(dt));
    // Index loop: call-backs may schedule more timers on this node.
    for (std::size_t i = 0; i < internals.timers.size(); ++i) {
        if (internals.timers[i].cancelled || internals.timers[i].firstTick > tickIndex_) continue;
        Timer& timer = internals.timers[i];
        timer.elapsed += dt;
        if (timer.elapsed + kTimeEpsilon < timer.interval) continue;
        // The remainder carries over: 1.25 against an interval of 1.0 leaves 0.25, while 3.5
        // leaves 2.5 and is reset to 0.
        timer.elapsed -= timer.interval;
        // No catch-up bursts: a long tick fires once.
        if (timer.elapsed > timer.interval) timer.elapsed = 0;
        if (timer.once) timer.cancelled = true;
        auto callback = timer.callback;  // the call-back may reschedule or cancel its own key
        if (callback) callback(static_cast<float>(dt));
        // The call-back may have taken the node out of the running scene, where its timers must
        // not count.
        if (!node.isRunning()) break;
    }
    internals.steppingTimers = false;
    std::erase_if(internals.timers, [](const Timer& t) { return t.cancelled; });
}

void TimerWheel::tick(double dt) {
    ticking_ = true;
    // Fixed before the loop, so nodes added by call-backs wait for the next tick.
    std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = nodes_[i].get();
        if (node->isRunning()) stepNode(*node, dt);
    }
    ticking_ = false;
    ++tickIndex_;
    std::erase_if(nodes_, [](const NodePtr& node) {
        auto& internals = node->internals();
        if (!internals.timers.empty() || internals.updateScheduled) return false;
        internals.inTimerRegistry = false;
        return true;
    });
}

// Resets the flags as well, or track would later skip these nodes.
void TimerWheel::clear() {
    for (auto& node : nodes_) {
        node->internals().timers.clear();
        node->internals().updateScheduled = false;
        node->internals().inTimerRegistry = false;
    }
    nodes_.clear();
}

}  // namespace engine

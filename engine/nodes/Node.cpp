/*
 * Builds and walks a tree of shared nodes: a parent owns its children through shared pointers, and
 * a child points back with a plain one. Attaching goes through insertChild and removal through
 * detachChild, which keep parent_, children_ and the running state in step. Order is lazy: changes
 * set childrenDirty_, and the next getChildren sorts. Transforms are computed from the fields on
 * each call, and visit multiplies them down the tree while filling the draw list. Actions, timers
 * and listeners are handed to the engine's singletons.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionStepper.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/NodeInternals.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/timers/TimerWheel.h"

namespace engine {

namespace {
// The first stamp is 1, so 0 remains the mark of a node that was neither attached nor given a new
// z.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}  // namespace

namespace {
// Relaxed order is enough for this counter: no other data is published through it.
std::atomic<std::size_t> liveNodes{0};
}  // namespace

Node::Node() { liveNodes.fetch_add(1, std::memory_order_relaxed); }

std::size_t Node::liveCount() { return liveNodes.load(std::memory_order_relaxed); }

Node::~Node() {
    liveNodes.fetch_sub(1, std::memory_order_relaxed);
    // Children can outlive this node through other shared pointers, so their plain back pointers
    // must be cleared here.
    for (auto& child : children_) child->parent_ = nullptr;
    // A node dropped without clean-up must not leave a listener pointing at it.
    if (internals_.listenerCount > 0) EventDispatcher::instance().removeListenersFor(this);
}

std::shared_ptr<Node> Node::create() { return makeNode<Node>(); }

void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setPlacedByCorner(bool placedByCorner) { placedByCorner_ = placedByCorner; }

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    arrival_ = nextArrival();
    // The parent is only marked; the sort waits for its next getChildren, so many z changes in a
    // row cost one sort.
    if (parent_) parent_->childrenDirty_ = true;
}

// Moving a child from another parent detaches it without clean-up, so its actions and timers
// survive the move. Adding a node again to its present parent takes the same path and gives it a
// new arrival stamp. onEnter comes last, when the child is already linked and can look up its
// parent.
void Node::insertChild(const NodePtr& child, int localZ) {
    if (!child || child.get() == this) return;
    if (child->parent_) child->removeFromParentAndCleanup(false);
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

// Keeps the z the child already has; the null test is needed because that z is read before
// insertChild can reject a null.
void Node::addChild(const NodePtr& child) { addChild(child, child ? child->localZ_ : 0); }
void Node::addChild(const NodePtr& child, int localZ) { insertChild(child, localZ); }
void Node::addChild(const NodePtr& child, int localZ, int tag) {
    // Set before insertion, so an onEnter started by the insertion already sees the tag.
    if (child) child->tag_ = tag;
    insertChild(child, localZ);
}
void Node::addChild(const NodePtr& child, int localZ, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(child, localZ);
}

// Const because reading the children triggers it; children_ and childrenDirty_ are mutable for
// this reason. With (z, arrival) pairs (0, 5), (-1, 9), (0, 2) the result is (-1, 9), (0, 2), (0,
// 5).
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<NodePtr>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : getChildren())
        if (child->name_ == name) return child.get();
    return nullptr;
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Keep the child alive until we are done with it: it may be freed by the erase.
    NodePtr child = children_[index];
    // Exit runs before clean-up and before the unlinking, so onExit can still reach the parent. A
    // child that is not running gets no onExit.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Erasing keeps the remaining order, so childrenDirty_ need not be set.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Searches children_ directly, since finding a pointer does not need sorted order. A node that is
// not a direct child is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

// Works from the back, so an erase does not shift the other children.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (!parent_) return;
    parent_->removeChild(this, cleanup);
}

AffineTransform Node::nodeToParentTransform() const {
    float radians = rotation_ * kDegreesToRadians;
    // Clockwise on screen with y up: negate the usual counter-clockwise angle.
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // The anchor as a point in content units: anchor (0.5, 0.5) on a 100 x 40 node gives (50, 20).
    Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Placing by corner adds the pivot, which the last step subtracts again. At position (200,
    // 100) with pivot (50, 20), no rotation and scale 1, tx and ty are (200, 100) by corner and
    // (150, 80) otherwise.
    Vec2 translation = placedByCorner_ ? position_ + pivot : position_;
    AffineTransform transform;
    transform.a = cosine * scaleX_;
    // At 90 degrees and scale 1, a and d are about 0, b is -1 and c is 1, so the point (1, 0)
    // turns to (0, -1): clockwise with y up.
    transform.b = -sine * scaleX_;
    transform.c = sine * scaleY_;
    transform.d = cosine * scaleY_;
    transform.tx = translation.x - (transform.a * pivot.x + transform.c * pivot.y);
    transform.ty = translation.y - (transform.b * pivot.x + transform.d * pivot.y);
    return transform;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        transform = ancestor->nodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(const ActionPtr& action) {
    if (!action) return nullptr;
    ActionStepper::instance().add(this, action);
    return action.get();
}

void Node::stopAllActions() { ActionStepper::instance().stopAll(this); }
void Node::stopAction(Action* action) { ActionStepper::instance().stop(this, action); }

std::size_t Node::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& action : internals_.actions)
        if (!action->isFinished()) ++count;
    return count;
}

void Node::schedule(const std::string& key, double interval, std::function<void(float)> callback) {
    TimerWheel::instance().schedule(this, key, interval, false, std::move(callback));
}
void Node::scheduleOnce(const std::string& key, double delay, std::function<void(float)> callback) {
    TimerWheel::instance().schedule(this, key, delay, true, std::move(callback));
}
void Node::unschedule(const std::string& key) { TimerWheel::instance().cancel(this, key); }
// A cancelled timer may still be in the list, so a matching key is not enough.
bool Node::isScheduled(const std::string& key) const {
    for (const auto& timer : internals_.timers)
        if (timer.key == key && !timer.cancelled) return true;
    return false;
}
void Node::unscheduleAllTimers() { TimerWheel::instance().cancelAll(this); }
void Node::scheduleUpdate() { TimerWheel::instance().setUpdate(this, true); }
void Node::unscheduleUpdate() { TimerWheel::instance().setUpdate(this, false); }

void Node::onEnter() {
    // Set before the children are visited, so a child added during their onEnter is entered at
    // once by insertChild.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    auto children = getChildren();
    // The copy may hold children that a sibling has since removed, or removed and added again; the
    // two tests skip the former and avoid entering the latter twice.
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added while the subtree is leaving is not entered.
    running_ = false;
    auto children = getChildren();
    for (auto& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    unscheduleUpdate();
    if (internals_.listenerCount > 0) EventDispatcher::instance().removeListenersFor(this);
    // The copied shared pointers keep the children alive even if a clean-up removes one from the
    // tree.
    auto children = getChildren();
    for (auto& child : children) child->cleanup();
}

void Node::visit(DrawList& list, const AffineTransform& parentWorld) const {
    // An invisible node hides its whole subtree, because the children are reached only from here.
    if (!visible_) return;
    AffineTransform world = parentWorld * nodeToParentTransform();
    const auto& children = getChildren();
    std::size_t i = 0;
    // Sorted order puts negative z first, so one index splits the list: with z -2, -1, 0, 3 the
    // first two are drawn behind this node and the others in front.
    for (; i < children.size() && children[i]->localZ_ < 0; ++i) children[i]->visit(list, world);
    // Global z is the node's own: children do not inherit it.
    list.currentGlobalZ = globalZ_;
    draw(list, world);
    for (; i < children.size(); ++i) children[i]->visit(list, world);
}

// Climbs to the root; the cast gives null when that root is not a Scene. A scene asked for its own
// scene returns itself.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

}  // namespace engine

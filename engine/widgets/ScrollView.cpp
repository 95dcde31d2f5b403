/*
 * Scrolls an inner container sideways behind a clipping window. Children given to the view go into
 * that container, whose x is the whole scroll state: 0 shows the left end and minus the scroll
 * range the right end. Dragging and timed scrolling both write this x, and starting a drag stops a
 * timed scroll. A drag released past an end starts a short timed scroll back to it.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/widgets/WidgetHitTest.h"

namespace engine {

namespace {
constexpr double kBounceBackSeconds = 0.3;
// Past an end a drag moves the content at this fraction of the finger's speed.
constexpr float kOverscrollResistance = 0.5f;

// Cubic ease-out, fast at first and slow at the end: t = 0.5 already gives 1 - 0.125 = 0.875.
double easeOut(double t) {
    double rest = 1.0 - t;
    return 1.0 - rest * rest * rest;
}
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() { return makeNode<ScrollView>(); }

bool ScrollView::init() {
    inner_ = Node::create();
    // The base version is called by name because this class's addChild forwards to inner_, which
    // would add the container to itself.
    Node::addChild(inner_);
    listener_ = std::make_unique<WidgetTouchListener>(
        this, WidgetTouchListener::Handlers{[this](Touch& touch) { return touchBegan(touch); },
                                            [this](Touch& touch) {
                                                if (dragging_) dragBy(touch.getDelta().x);
                                            },
                                            [this](Touch&) { endDrag(); }, [this](Touch&) { endDrag(); }});
    return true;
}

void ScrollView::onEnter() {
    listener_->ensureRegistered();
    Node::onEnter();
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // inner_ is null until init() has run. Afterwards a new window size must pass through here, so
    // that the container still fills the window and its position is clamped again.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    // The container is never smaller than the window on either axis, so no gap can show beside it.
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    clampInner();
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }
float ScrollView::getScrollOffset() const { return inner_->getPositionX(); }

// A container 1000 wide in a window 300 wide gives 700, so x rests between -700 and 0.
float ScrollView::getScrollRange() const {
    return std::max(0.0f, inner_->getContentSize().width - getContentSize().width);
}

void ScrollView::clampInner() {
    // Top-aligned, as a strip taller than its window shows its upper part.
    float y = getContentSize().height - inner_->getContentSize().height;
    float x = std::clamp(inner_->getPositionX(), -getScrollRange(), 0.0f);
    inner_->setPosition(x, y);
}

bool ScrollView::containsWorldPoint(Vec2 worldPoint) const { return engine::containsWorldPoint(*this, worldPoint); }

void ScrollView::scrollToRightEnd(float seconds, bool decelerate) { scrollTo(-getScrollRange(), seconds, decelerate); }
void ScrollView::scrollToLeftEnd(float seconds, bool decelerate) { scrollTo(0, seconds, decelerate); }

// Only records the start, target and timing; update() does the moving. A call during another
// scroll replaces it, starting from the current position.
void ScrollView::scrollTo(float targetX, float seconds, bool decelerate) {
    autoScrolling_ = true;
    autoScrollStarted_ = false;
    autoScrollEases_ = decelerate;
    autoScrollFrom_ = inner_->getPositionX();
    autoScrollTo_ = targetX;
    autoScrollDuration_ = std::max(0.0f, seconds);
    autoScrollElapsed_ = 0;
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    // beginDrag() clears the flag but leaves the update scheduled, so it is taken off here on the
    // next step.
    if (!autoScrolling_) {
        unscheduleUpdate();
        return;
    }
    // The first step adds no time, so a long frame before it cannot swallow the start of the
    // scroll. A zero duration still lands on the target in that step.
    if (autoScrollStarted_) autoScrollElapsed_ += dt;
    autoScrollStarted_ = true;
    double t = autoScrollDuration_ > 0 ? std::min(1.0, autoScrollElapsed_ / autoScrollDuration_) : 1.0;
    if (t >= 1.0) {
        // Land exactly on the end, like a "to" action.
        inner_->setPositionX(autoScrollTo_);
        autoScrolling_ = false;
        unscheduleUpdate();
        return;
    }
    double eased = autoScrollEases_ ? easeOut(t) : t;
    inner_->setPositionX(static_cast<float>(autoScrollFrom_ + (autoScrollTo_ - autoScrollFrom_) * eased));
}

bool ScrollView::touchBegan(const Touch& touch) {
    if (!touchEnabled_ || !isShownWithAncestors(*this) || !containsWorldPoint(touch.getLocation())) return false;
    if (canDrag()) beginDrag();
    // The touch is claimed even when no drag begins; the move and end handlers then do nothing,
    // because dragging_ stays false.
    return true;
}

void ScrollView::beginDrag() {
    dragging_ = true;
    // The finger wins over a scroll in progress.
    autoScrolling_ = false;
}

// From x = -10 a move of 30 would reach 20. The 10 units up to the end count in full and the 20
// past it are halved, so x becomes 10.
void ScrollView::dragBy(float dx) {
    float x = inner_->getPositionX();
    float leftEnd = 0;
    float rightEnd = -getScrollRange();
    float next = x + dx;
    // Only the part of the move that lies past an end is slowed down.
    if (dx > 0 && next > leftEnd) {
        float from = std::max(x, leftEnd);
        next = from + (next - from) * kOverscrollResistance;
    } else if (dx < 0 && next < rightEnd) {
        float from = std::min(x, rightEnd);
        next = from + (next - from) * kOverscrollResistance;
    }
    // Without bounce the content stops dead at the ends.
    if (!bounce_) next = std::clamp(next, rightEnd, leftEnd);
    inner_->setPositionX(next);
}

void ScrollView::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    float x = inner_->getPositionX();
    // Inside the range the clamp changes nothing, so the content stays where the finger left it.
    float nearest = std::clamp(x, -getScrollRange(), 0.0f);
    if (x != nearest) scrollTo(nearest, static_cast<float>(kBounceBackSeconds), true);
}

// The child calls from here on go to the container, so callers never handle it and their children
// move with the scroll.
void ScrollView::addChild(const NodePtr& child) { inner_->addChild(child); }
void ScrollView::addChild(const NodePtr& child, int localZ) { inner_->addChild(child, localZ); }
void ScrollView::addChild(const NodePtr& child, int localZ, int tag) { inner_->addChild(child, localZ, tag); }
void ScrollView::addChild(const NodePtr& child, int localZ, const std::string& name) {
    inner_->addChild(child, localZ, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }
void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

void ScrollView::visit(DrawList& list, const AffineTransform& parentWorld) const {
    if (!isVisible()) return;
    AffineTransform world = parentWorld * nodeToParentTransform();
    Size size = getContentSize();
    DrawCommand push;
    push.kind = DrawCommand::Kind::PushScissor;
    // The scissor is given in world space, so the view's own transform has to be applied to the
    // window.
    push.scissor = world.applyToRect(Rect(0, 0, size.width, size.height));
    push.globalZ = getGlobalZOrder();
    list.add(std::move(push));
    // Takes the parent's transform because the base visit applies this node's own. It must stay
    // between push and pop, which bound the clipping to this subtree.
    Node::visit(list, parentWorld);
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopScissor;
    pop.globalZ = getGlobalZOrder();
    list.add(std::move(pop));
}

}  // namespace engine

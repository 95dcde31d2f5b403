/*
 * Turns touches into Began, Moved, Ended and Cancelled events for one handler and draws the
 * texture that fits the button's state. A press starts in touchBegan and finishes in touchEnded or
 * touchCancelled. Inside a scroll view it can turn into a drag halfway: the handler then gets
 * Cancelled, and later movement goes to the view. Two flags, pressing_ and handedOver_, carry this
 * state between the touch calls.
 */
#include "engine/widgets/Button.h"

#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/widgets/ImageCommand.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/WidgetHitTest.h"

namespace engine {

namespace {
TexturePtr textureOr(const std::string& fileName, const TexturePtr& fallback) {
    return fileName.empty() ? fallback : TextureCache::instance().get(fileName);
}
}  // namespace

std::shared_ptr<Button> Button::create(const std::string& normalImage, const std::string& pressedImage,
                                       const std::string& disabledImage) {
    auto button = makeNode<Button>();
    button->loadTextures(normalImage, pressedImage, disabledImage);
    return button;
}

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    // Only created here; onEnter registers it when the node enters a scene.
    listener_ = WidgetTouchListener::forMembers(this, &Button::touchBegan, &Button::touchMoved, &Button::touchEnded,
                                                 &Button::touchCancelled);
    return true;
}

void Button::onEnter() {
    listener_->ensureRegistered();
    Node::onEnter();
}

void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage) {
    normalName_ = normalImage;
    // Must be loaded first, because the pressed and disabled images fall back to it. It alone sets
    // the content size, which is zero without a normal image.
    normal_ = normalImage.empty() ? nullptr : TextureCache::instance().get(normalImage);
    pressed_ = textureOr(pressedImage, normal_);
    disabled_ = textureOr(disabledImage, normal_);
    setContentSize(normal_ ? normal_->size() : Size{});
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A press under way is not ended here; touchEnded sees the button disabled and sends
    // Cancelled.
    if (!enabled) highlighted_ = false;
}

void Button::setTouchEnabled(bool enabled) {
    // Checked when a touch starts, so a press under way still gets its end.
    touchEnabled_ = enabled;
}

// Finds the nearest scroll view above the button, the one that a sideways drag moves.
ScrollView* Button::enclosingScrollView() const {
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(ancestor)) return view;
    return nullptr;
}

// Unlike enclosingScrollView, this checks all scroll views above the button, as an outer one may
// clip what an inner one shows.
bool Button::hits(Vec2 worldPoint) const {
    if (!containsWorldPoint(*this, worldPoint)) return false;
    // Content clipped away by a scroll view cannot be touched.
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(ancestor); view && !view->containsWorldPoint(worldPoint))
            return false;
    return true;
}

void Button::send(TouchEventType type) {
    if (!handler_) return;
    // The handler may remove this button or swap its own handler.
    NodePtr keepAlive = shared();
    // A copy, so the running handler survives being replaced from within.
    TouchHandler handler = handler_;
    handler(this, type);
}

bool Button::touchBegan(const Touch& touch) {
    // Cleared before the checks, so a refused touch leaves no state from an earlier press.
    pressing_ = false;
    handedOver_ = false;
    if (!enabled_ || !touchEnabled_ || !isShownWithAncestors(*this) || !hits(touch.getLocation())) return false;
    pressing_ = true;
    highlighted_ = true;
    send(TouchEventType::Began);
    return true;
}

void Button::touchMoved(const Touch& touch) {
    if (!pressing_) return;
    ScrollView* view = enclosingScrollView();
    if (handedOver_) {
        // After the hand-over the handler hears nothing more; the view gets just the latest step.
        if (view) view->dragBy(touch.getDelta().x);
        return;
    }
    // Only sideways travel can scroll a horizontal strip.
    float travel = touch.getLocation().x - touch.getStartLocation().x;
    bool wandered = std::abs(travel) > ScrollView::kDragThreshold;
    if (view && view->canDrag() && wandered) {
        // The press has become a scroll: the button lets go, the strip follows the finger.
        handedOver_ = true;
        highlighted_ = false;
        view->beginDrag();
        // Passes the whole travel so the strip catches up with the finger: from x 100 to 130 it
        // moves 30, and a next step of 4 adds only 4.
        view->dragBy(travel);
        send(TouchEventType::Cancelled);
        return;
    }
    // Sliding off the button shows the normal image and sliding back shows the pressed one, with
    // the press still alive.
    highlighted_ = hits(touch.getLocation());
    send(TouchEventType::Moved);
}

// Clears the press and returns true if it had become a scroll. Callers then send nothing, since
// Cancelled went out at the hand-over.
bool Button::letGo() {
    pressing_ = false;
    highlighted_ = false;
    if (!handedOver_) return false;
    handedOver_ = false;
    if (ScrollView* view = enclosingScrollView()) view->endDrag();
    return true;
}

void Button::touchEnded(const Touch& touch) {
    // pressing_ is tested first, so letGo runs only for a press that was accepted.
    if (!pressing_ || letGo()) return;
    // Checked again at release because the button may have been disabled, hidden or moved since
    // the press began.
    bool inside = enabled_ && isShownWithAncestors(*this) && hits(touch.getLocation());
    send(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Button::touchCancelled() {
    if (!pressing_ || letGo()) return;
    send(TouchEventType::Cancelled);
}

void Button::draw(DrawList& list, const AffineTransform& world) const {
    // Disabled wins over highlighted.
    const TexturePtr& shown = !enabled_ ? disabled_ : highlighted_ ? pressed_ : normal_;
    if (!shown || !shown->pixels() || getOpacity() == 0) return;
    list.add(imageCommand(*this, shown->pixels(), world, list));
}

}  // namespace engine

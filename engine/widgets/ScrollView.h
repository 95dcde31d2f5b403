#pragma once
// A horizontal strip that shows a window (its content size) onto a wider inner
// container. Content outside the window is neither drawn nor touchable.
//
// Children added through the view's own addChild go into the inner container and
// live in its coordinates (a button at (x, view height / 2)); the view's
// getChildByTag/getChildByName/removeChild/removeAllChildren look there too. Called
// through a plain Node pointer, Node::addChild puts the child on the view frame itself.
//
// Scrolling to an end is driven by the view's own per-tick update, never by node
// actions, so it never makes the view (or anything else) busy.

#include <memory>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/widgets/WidgetTouchListener.h"

namespace engine {

class ScrollView : public Node {
public:
    enum class Direction { Horizontal };

    static std::shared_ptr<ScrollView> create();

    bool init() override;
    const char* kindName() const override { return "ScrollView"; }
    void onEnter() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The view (window) size. The inner container grows to at least this size.
    void setContentSize(Size size) override;
    // Clamped to at least the view size on each axis: an empty strip has nothing to scroll.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_.get(); }
    // The inner container's x: 0 at the left end, (view width - inner width) at the right end.
    float getScrollOffset() const;
    // How far the inner container can travel; 0 when it is no wider than the view.
    float getScrollRange() const;

    // Dragging past an end pulls with resistance and springs back on release.
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    // Stored for the game's sake; the strip draws no bar.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    // Off: the view never scrolls by touch and claims no touches; its buttons still work.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // Moves the inner container to an end over seconds; decelerate eases out.
    void scrollToRightEnd(float seconds, bool decelerate);
    void scrollToLeftEnd(float seconds, bool decelerate);
    bool isAutoScrolling() const { return autoScrolling_; }

    // True when the world point lies in the view's window (where content may be touched).
    bool containsWorldPoint(Vec2 worldPoint) const;

    // Children go into the inner container (see above).
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZ);
    void addChild(const NodePtr& child, int localZ, int tag);
    void addChild(const NodePtr& child, int localZ, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    void update(float dt) override;
    void visit(DrawList& list, const AffineTransform& parentWorld) const override;

private:
    friend class Button;  // a pressed button hands its touch over once it becomes a drag

    // Movement from the touch start beyond which a press becomes a scroll.
    static constexpr float kDragThreshold = 10;

    bool touchBegan(const Touch& touch);
    // The drag itself, shared by the view's own listener and the buttons inside it.
    bool canDrag() const { return touchEnabled_ && getScrollRange() > 0; }
    void beginDrag();
    void dragBy(float dx);
    void endDrag();

    void scrollTo(float targetX, float seconds, bool decelerate);
    void clampInner();

    std::shared_ptr<Node> inner_;
    std::unique_ptr<WidgetTouchListener> listener_;
    Direction direction_ = Direction::Horizontal;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool touchEnabled_ = true;
    bool dragging_ = false;

    bool autoScrolling_ = false;
    bool autoScrollStarted_ = false;  // the first update after a start adds no time, as with actions
    bool autoScrollEases_ = false;
    float autoScrollFrom_ = 0;
    float autoScrollTo_ = 0;
    double autoScrollDuration_ = 0;
    double autoScrollElapsed_ = 0;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine

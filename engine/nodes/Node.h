#pragma once
// The scene-graph node: geometry, visual state, children, and the handle through
// which actions, timers and listeners are attached to it.
//
// Nodes are shared: a parent holds its children, a running action or timer keeps
// its node alive while it steps, and scene code may keep plain pointers to its own
// children for the scene's life. Removing a node with clean-up stops its subtree's
// actions, timers and listeners at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/NodeBookkeeping.h"

namespace engine {

class Action;
class DrawList;
class Node;
class Scene;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

constexpr int kInvalidTag = -1;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create();
    // Nodes alive in the process now, attached or not: leak checks count them.
    static std::size_t liveCount();

    // Called once after construction by create(); false means the node is unusable.
    virtual bool init() { return true; }

    // --- geometry ---
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Fraction of the content size; the pivot of scale and rotation.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Uniform scale; meaningful when both axes agree.
    float getScale() const { return scaleX_; }

    // Degrees, clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Layers and scenes are placed by their bottom-left corner but still scale and
    // rotate about their anchor.
    void setPlacedByCorner(bool placedByCorner);
    bool isPlacedByCorner() const { return placedByCorner_; }

    // --- visual state ---
    // Exact 8-bit value: game code uses particular values as state marks.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- identity ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- ordering ---
    // Children are sorted by local z, then by arrival. Changing z re-stamps the
    // arrival (the node then draws above its new equals); setting the same z does nothing.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Draws (and takes touches) above everything of a lower global z, wherever it is in the tree.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    std::uint64_t getOrderOfArrival() const { return arrival_; }

    // --- tree ---
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZ);
    void addChild(const NodePtr& child, int localZ, int tag);
    void addChild(const NodePtr& child, int localZ, const std::string& name);
    // Removing a node that has no parent does nothing.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Sorted by local z, then arrival.
    const std::vector<NodePtr>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // First child in child order with that tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    NodePtr shared() { return shared_from_this(); }

    // --- transforms ---
    // translate(position) * rotate * scale * translate(-anchor * size)
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The axis-aligned box, in the parent's space, of (0, 0, width, height) after
    // anchor, scale and rotation. Children, visibility and flips do not change it.
    Rect getBoundingBox() const;

    // --- actions ---
    // The action counts as running at once, even before the node is in the running scene.
    Action* runAction(const ActionPtr& action);
    void stopAllActions();
    void stopAction(Action* action);
    // Actions that have not completed or been stopped.
    std::size_t getNumberOfRunningActions() const;
    bool isBusy() const { return getNumberOfRunningActions() > 0; }

    // --- timers (keyed; see engine/README.md) ---
    // Repeats every interval seconds (0 = every tick). Scheduling an existing key
    // changes its interval and call-back.
    void schedule(const std::string& key, double interval, std::function<void(float)> callback);
    // Fires once after delay seconds (0 = next tick).
    void scheduleOnce(const std::string& key, double delay, std::function<void(float)> callback);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllTimers();
    // Calls update(dt) every tick while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- life cycle ---
    // True while the node is part of the running scene: only then do its actions,
    // timers and listeners work.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its whole subtree.
    virtual void cleanup();

    // --- drawing ---
    // Appends what this node itself shows (not its children); world maps the
    // content rectangle to world units.
    virtual void draw(DrawList& list, const AffineTransform& world) const {
        (void)list;
        (void)world;
    }
    // Draws the node and its subtree in paint order. Nodes that clip their
    // children (scroll views, clipping nodes) override it.
    virtual void visit(DrawList& list, const AffineTransform& parentWorld) const;

    // Kind name for tests and tools ("Sprite", "Layer", ...).
    virtual const char* kindName() const { return "Node"; }
    // The scene that holds this node, or null.
    Scene* getScene() const;

    // Engine internals: action and timer bookkeeping lives with the node.
    using Internals = NodeBookkeeping;
    Internals& internals() { return internals_; }
    // Bumped whenever actions of this node are stopped, so a composite action
    // running a call-back can tell that its own runner was stopped under it.
    std::uint64_t actionGeneration() const { return actionGeneration_; }
    void bumpActionGeneration() { ++actionGeneration_; }

protected:
    void setContentSizeQuiet(Size size) { contentSize_ = size; }

private:
    void sortChildrenIfNeeded() const;
    void insertChild(const NodePtr& child, int localZ);
    void detachChild(std::size_t index, bool cleanup);

    // The fields every tick touches come first, to share a cache line.
    Vec2 position_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    bool running_ = false;
    bool visible_ = true;
    bool placedByCorner_ = false;
    std::uint64_t actionGeneration_ = 0;

    Vec2 anchor_{0, 0};
    Size contentSize_;
    Color3B color_;

    int tag_ = kInvalidTag;
    int localZ_ = 0;
    float globalZ_ = 0;
    std::uint64_t arrival_ = 0;
    std::string name_;

    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;

    Internals internals_;
};

// Builds a node of type T, runs its init and returns null only if init failed.
template <typename T, typename... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace engine

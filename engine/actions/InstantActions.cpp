// Zero-length steps: they run once, in the tick a sequence reaches them.
#include "engine/actions/ActionMemory.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine::actions {

namespace {

// Fires its effect once per start: further updates do nothing until onStart arms it again, which
// lets a repeat fire it on each pass.
class InstantAction : public Action {
public:
    explicit InstantAction(std::function<void(Node*)> effect) : Action(0), effect_(std::move(effect)) {}
    void onStart() override { fired_ = false; }
    void update(double) override {
        if (fired_) return;
        // Set before the call, so an update reached from inside the effect cannot fire it a second
        // time.
        fired_ = true;
        effect_(target_);
    }

private:
    std::function<void(Node*)> effect_;
    bool fired_ = false;
};

ActionPtr instant(std::function<void(Node*)> effect) { return makeAction<InstantAction>(std::move(effect)); }

}  // namespace

ActionPtr callFunc(std::function<void()> callback) {
    // An empty callback is accepted and makes a step that does nothing; calling an empty
    // std::function would throw.
    return instant([callback = std::move(callback)](Node*) {
        if (callback) callback();
    });
}
ActionPtr show() { return instant([](Node* node) { node->setVisible(true); }); }
ActionPtr hide() { return instant([](Node* node) { node->setVisible(false); }); }
ActionPtr place(Vec2 position) { return instant([position](Node* node) { node->setPosition(position); }); }
ActionPtr flipX(bool flipped) {
    return instant([flipped](Node* node) {
        // On a node that is not a Sprite the step has no effect.
        if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setFlippedX(flipped);
    });
}
ActionPtr flipY(bool flipped) {
    return instant([flipped](Node* node) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setFlippedY(flipped);
    });
}
// The parent may let go of the node while its action is still being stepped; the stepper's own
// reference holds the node until the tick is over.
ActionPtr removeSelf() { return instant([](Node* node) { node->removeFromParentAndCleanup(true); }); }

}  // namespace engine::actions
